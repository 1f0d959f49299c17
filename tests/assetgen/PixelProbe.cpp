/*
 * Turns single pixels into named hues or yes-or-no classes, and builds whole-picture measures on
 * top of them. The dominant colours come from a count of exact colours, shares from a predicate
 * the caller passes in, and the column scans from the red and ink tests. Nothing is kept between
 * calls, and the column scans expect an x inside the image.
 */
#include "PixelProbe.h"

#include <QColor>

#include <map>

std::ostream& operator<<(std::ostream& out, Hue hue) {
  switch (hue) {
  case Hue::Neutral: return out << "neutral";
  case Hue::Red: return out << "red";
  case Hue::Orange: return out << "orange";
  case Hue::Yellow: return out << "yellow";
  case Hue::Green: return out << "green";
  case Hue::Blue: return out << "blue";
  case Hue::Other: return out << "other";
  }
  // Reached only by a value outside the enumerators, for which nothing is printed.
  return out;
}

Hue hueOf(QRgb pixel) {
  const QColor colour(pixel);
  // Must come before the hue ranges: Qt gives greys a hue of -1, which would otherwise pass as
  // red.
  if (colour.hsvSaturation() < 50 || colour.value() < 40)
    return Hue::Neutral;
  const int hue = colour.hsvHue();
  // Red lies across the zero of the colour circle, so 350 and 10 both belong to it. The stretches
  // from 170 to 189 and from 250 to 344 match no range and end as Other.
  if (hue < 15 || hue >= 345)
    return Hue::Red;
  if (hue < 42)
    return Hue::Orange;
  if (hue < 70)
    return Hue::Yellow;
  if (hue < 170)
    return Hue::Green;
  if (hue >= 190 && hue < 250)
    return Hue::Blue;
  return Hue::Other;
}

namespace {

std::map<QRgb, int> colourCounts(const QImage& image) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ++counts[image.pixel(x, y) | 0xFF000000u];
  return counts;
}

// On a tie the lowest colour value wins, because the map is ordered and only a higher count
// replaces the best. An empty map gives 0.
QRgb mostFrequent(const std::map<QRgb, int>& counts) {
  QRgb best = 0;
  int bestCount = -1;
  for (const auto& [colour, count] : counts) {
    if (count > bestCount) {
      best = colour;
      bestCount = count;
    }
  }
  return best;
}

} // namespace

QRgb mostFrequentColour(const QImage& image) {
  return mostFrequent(colourCounts(image));
}

QRgb mostFrequentColourBesides(const QImage& image, QRgb ground) {
  auto counts = colourCounts(image);
  // The keys were stored with full alpha, so the ground needs the same mask to be found.
  counts.erase(ground | 0xFF000000u);
  return mostFrequent(counts);
}

double shareOf(const QImage& image, const std::function<bool(QRgb)>& counts) {
  int hits = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      hits += counts(image.pixel(x, y)) ? 1 : 0;
  return double(hits) / (image.width() * image.height());
}

bool isLiquidRed(QRgb pixel) {
  return qRed(pixel) >= 150 && qGreen(pixel) <= 90 && qBlue(pixel) <= 90;
}

bool isInk(QRgb pixel) {
  return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

std::vector<int> liquidRows(const QImage& image, int x) {
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y)
    if (isLiquidRed(image.pixel(x, y)))
      rows.push_back(y);
  return rows;
}

std::vector<double> inkRunCentres(const QImage& image, int x) {
  std::vector<double> centres;
  int runStart = -1;
  // Goes one row past the bottom, where ink is false, so that a run touching the lower edge is
  // closed too. Ink in rows 10 to 13 ends at y = 14 and gives (10 + 14 - 1) / 2 = 11.5.
  for (int y = 0; y <= image.height(); ++y) {
    const bool ink = y < image.height() && isInk(image.pixel(x, y));
    if (ink && runStart < 0)
      runStart = y;
    if (!ink && runStart >= 0) {
      centres.push_back((runStart + y - 1) / 2.0);
      runStart = -1;
    }
  }
  return centres;
}

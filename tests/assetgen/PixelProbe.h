#pragma once
// Reading pictures the way a person looks at them: colours by hue, ink runs,
// shares of pixels.
#include <QImage>
#include <QRgb>

#include <functional>
#include <ostream>
#include <vector>

enum class Hue { Neutral, Red, Orange, Yellow, Green, Blue, Other };

std::ostream& operator<<(std::ostream& out, Hue hue);

Hue hueOf(QRgb pixel);

QRgb mostFrequentColour(const QImage& image);
// The most frequent colour among the pixels that are not `ground`.
QRgb mostFrequentColourBesides(const QImage& image, QRgb ground);

double shareOf(const QImage& image, const std::function<bool(QRgb)>& counts);

bool isLiquidRed(QRgb pixel);
bool isInk(QRgb pixel);   // near-black marks and lettering

// Rows where column x is liquid red, top to bottom.
std::vector<int> liquidRows(const QImage& image, int x);
// Centre rows of the vertical runs of ink in column x, top to bottom.
std::vector<double> inkRunCentres(const QImage& image, int x);

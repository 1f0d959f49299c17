// The thermometer is read off its own picture: the scale marks are found as
// ink, the column as red, and the column must end on the mark of its degree.
#include "ExpectedAssets.h"
#include "GeneratorRun.h"
#include "PixelProbe.h"

#include <QImage>

#include <cmath>
#include <optional>

namespace {

class ThermometerTest : public GeneratedAssets {
protected:
  QImage thermometer(int tempC) const {
    const QImage image(pathOf(thermometerPath(tempC)));
    EXPECT_FALSE(image.isNull()) << tempC;
    return image;
  }

  // The tube's centre line: the column with the most liquid at 100 °C.
  int centreColumn() const {
    const QImage full = thermometer(100);
    int best = 0;
    std::size_t bestCount = 0;
    for (int x = 0; x < full.width(); ++x) {
      if (const std::size_t count = liquidRows(full, x).size(); count > bestCount) {
        best = x;
        bestCount = count;
      }
    }
    return best;
  }

  // Walking right from the tube, the first column that only the eleven long
  // marks (0, 10, … 100) cross; their rows from top (100) to bottom (0).
  std::optional<std::vector<double>> majorMarkRows(const QImage& image, int centreX) const {
    for (int x = centreX + 1; x < image.width(); ++x) {
      const std::vector<double> rows = inkRunCentres(image, x);
      if (rows.size() == 11)
        return rows;
    }
    return std::nullopt;
  }
};

TEST_F(ThermometerTest, ScaleHasElevenEvenlySpacedLabelledMarks) {
  const QImage image = thermometer(37);
  const auto marks = majorMarkRows(image, centreColumn());
  ASSERT_TRUE(marks.has_value()) << "no column crossed by exactly eleven marks";
  const double spacing = ((*marks)[10] - (*marks)[0]) / 10.0;
  EXPECT_GT(spacing, 25.0) << "the scale should use most of the picture's height";
  for (int i = 1; i <= 10; ++i)
    EXPECT_NEAR((*marks)[i] - (*marks)[i - 1], spacing, 1.0) << "between mark " << i - 1 << " and " << i;
}

TEST_F(ThermometerTest, ColumnEndsOnTheMarkOfItsTemperature) {
  const int centreX = centreColumn();
  const auto marks = majorMarkRows(thermometer(0), centreX);
  ASSERT_TRUE(marks.has_value());
  const double rowOf0 = marks->back();
  const double rowOf100 = marks->front();

  std::size_t previousLength = 0;
  for (int tempC = 0; tempC <= 100; ++tempC) {
    SCOPED_TRACE(tempC);
    const std::vector<int> liquid = liquidRows(thermometer(tempC), centreX);
    ASSERT_FALSE(liquid.empty());
    const double expectedTop = rowOf0 + (rowOf100 - rowOf0) * tempC / 100.0;
    // On the mark's row itself, through the JPEG too.
    EXPECT_NEAR(liquid.front(), expectedTop, 0.5);
    EXPECT_GT(liquid.size(), previousLength) << "the column must grow with every degree";
    previousLength = liquid.size();
  }
}

TEST_F(ThermometerTest, GroundIsLight) {
  for (const int tempC : {0, 50, 100}) {
    const QImage image = thermometer(tempC);
    const QColor ground(mostFrequentColour(image));
    EXPECT_GT(ground.lightness(), 220) << tempC;
    EXPECT_GT(shareOf(image, [](QRgb p) { return QColor(p).lightness() > 200; }), 0.6) << tempC;
  }
}

} // namespace

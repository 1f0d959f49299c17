#pragma once
// What a chart shows: its series with their points and its two axes. The
// program sets every axis range itself; nothing scales on its own.
#include <cstdint>
#include <string>
#include <vector>

namespace treberon {

enum class SeriesKind { Line, Area };  // an area is filled down to 0

struct ChartPoint {
  double x = 0;
  double y = 0;
  bool operator==(const ChartPoint&) const = default;
};

struct ChartSeries {
  std::string name;          // "Series1"
  std::string title;         // the legend text, blanks kept
  SeriesKind kind = SeriesKind::Line;
  std::uint32_t color = 0;   // 0xRRGGBB
  std::vector<ChartPoint> points;
};

enum class AxisLabels { None, Horizontal, Vertical };

struct ChartAxis {
  double min = 0;
  double max = 1;
  AxisLabels labels = AxisLabels::Horizontal;
  // Values are seconds of the civil clock, labelled in this format
  // ("hh:mm:ss"); empty: plain numbers.
  std::string timeFormat;
  // Follows each value ("70 °C"); empty: none.
  std::string unit;
};

struct ChartDecl {
  std::vector<ChartSeries> series;
  ChartAxis bottom;
  ChartAxis left;
  bool legend = true;
};

}  // namespace treberon

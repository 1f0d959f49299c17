#pragma once
// The chart data of a log range: the temperature lines, the four load
// strips drawn as steps, and the on-time sums of the loads.
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "core/ChartData.h"
#include "core/Controls.h"

namespace treberon {

// The four loads, in the order of their strips and log columns 2 to 5.
enum class LoggedLoad { Heizung, Ruehrwerk, Pumpe, Alarm };
inline constexpr int kLoggedLoads = 4;

// A table row read once as numbers; nothing where a cell cannot be read.
struct LogRow {
  std::optional<double> moment;                 // seconds, columns 0 and 1
  std::array<std::optional<double>, kLoggedLoads> loads;
  std::optional<double> actualTempC;            // column 6
  std::optional<double> targetTempC;            // column 7
};

std::vector<LogRow> readLogRows(const StringGrid& table);

struct LogCharts {
  // x(first row) .. x(last row); nothing when the first row has no moment.
  std::optional<std::pair<double, double>> timeRange;
  // Smallest plotted temperature − 2 .. largest + 2; nothing when none.
  std::optional<std::pair<double, double>> tempRange;
  std::vector<ChartPoint> actual;
  std::vector<ChartPoint> target;
  std::array<std::vector<ChartPoint>, kLoggedLoads> strips;
  // Seconds each load was on: the interval before a sample counts as on
  // when that sample is on.
  std::array<double, kLoggedLoads> onTimeSeconds{};
  double viewDurationSeconds = 0;
};

// Rows first .. end − 1. Each line stops at the first row whose moment or
// value cannot be read; what comes before it is drawn.
LogCharts chartLogRows(const std::vector<LogRow>& rows, int viewFirstRow, int viewEndRow);

}  // namespace treberon

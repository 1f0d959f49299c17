#pragma once
// The chart data of a log range: the temperature lines, the four load
// strips drawn as steps, and the on-time sums of the loads.
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "core/ChartData.h"
#include "core/Controls.h"

namespace treberon {

// The four loads, in the order of their strips and log columns 2 to 5.
enum class LoggedLoad { Heizung, Ruehrwerk, Pumpe, Alarm };
inline constexpr int kLoggedLoads = 4;

// A number of a log cell, or none. Held as a plain double (none: NaN, which
// no cell reads as) so that a row of them stays small on a long log.
class LogNumber {
 public:
  LogNumber() = default;
  // Implicit: it stands in for the optional number it holds.
  LogNumber(std::optional<double> value) : value_(value ? *value : kNone) {}
  explicit operator bool() const { return !std::isnan(value_); }
  double operator*() const { return value_; }
  operator std::optional<double>() const { return *this ? std::optional<double>(value_) : std::nullopt; }

 private:
  static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  double value_ = kNone;
};

// A table row read once as numbers; nothing where a cell cannot be read.
struct LogRow {
  LogNumber moment;                             // seconds, columns 0 and 1
  std::array<LogNumber, kLoggedLoads> loads;
  LogNumber actualTempC;                        // column 6
  LogNumber targetTempC;                        // column 7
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

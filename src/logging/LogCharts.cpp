#include "logging/LogCharts.h"

#include <algorithm>
#include <array>

#include "core/Numbers.h"
#include "logging/LogMoment.h"

namespace treberon {
namespace {

std::optional<double> number(std::string_view cell) {
  const auto value = numbers::parseReal(cell);
  if (!value) return std::nullopt;
  return static_cast<double>(*value);
}

// A strip holds the corners of its steps: a point on the level of the two
// before it, the clock going on, moves the last one on instead. The line
// and the area under it are the same; a week's strip holds its changes,
// not two points a row.
void addStripPoint(std::vector<ChartPoint>& strip, ChartPoint p) {
  const std::size_t n = strip.size();
  if (n >= 2 && strip[n - 1].y == p.y && strip[n - 2].y == p.y && strip[n - 2].x <= strip[n - 1].x &&
      strip[n - 1].x <= p.x) {
    strip[n - 1].x = p.x;
    return;
  }
  strip.push_back(p);
}

}  // namespace

std::vector<LogRow> readLogRows(const StringGrid& table) {
  std::vector<LogRow> rows(static_cast<std::size_t>(table.rowCount()));
  std::array<std::string_view, 8> cells;
  for (int r = 0; r < table.rowCount(); ++r) {
    LogRow& row = rows[static_cast<std::size_t>(r)];
    table.rowCells(r, cells.data(), static_cast<int>(cells.size()));
    row.moment = logMomentSeconds(cells[0], cells[1]);
    for (int load = 0; load < kLoggedLoads; ++load) {
      row.loads[static_cast<std::size_t>(load)] = number(cells[static_cast<std::size_t>(2 + load)]);
    }
    row.actualTempC = number(cells[6]);
    row.targetTempC = number(cells[7]);
  }
  return rows;
}

LogCharts chartLogRows(const std::vector<LogRow>& rows, int viewFirstRow, int viewEndRow) {
  LogCharts charts;
  const int count = static_cast<int>(rows.size());
  const int first = std::max(viewFirstRow, 0);
  const int last = std::min(viewEndRow - 1, count - 1);
  const auto moment = [&rows](int r) { return rows[static_cast<std::size_t>(r)].moment; };
  if (first > last || !moment(first)) return charts;

  // The time axis ends at the last row, or where the moments stop.
  const double start = *moment(first);
  double end = start;
  for (int r = first; r <= last && moment(r); ++r) end = *moment(r);
  if (moment(last)) end = *moment(last);
  charts.timeRange = {start, end};
  charts.viewDurationSeconds = end - start;

  // The loops below run over every shown row of a week's log at each step:
  // the numbers are read as they are held, without optionals in between.
  auto temperatures = [&](std::vector<ChartPoint>& line, LogNumber LogRow::*column) {
    line.reserve(static_cast<std::size_t>(last - first + 1));
    double low = 0;
    double high = 0;
    for (int r = first; r <= last; ++r) {
      const LogRow& row = rows[static_cast<std::size_t>(r)];
      const LogNumber value = row.*column;
      if (!row.moment || !value) break;
      const double v = *value;
      if (line.empty()) {
        low = v - 2;
        high = v + 2;
      } else {
        low = std::min(low, v - 2);
        high = std::max(high, v + 2);
      }
      line.push_back({*row.moment, v});
    }
    if (line.empty()) return;
    auto& range = charts.tempRange;
    range = range ? std::pair{std::min(range->first, low), std::max(range->second, high)} : std::pair{low, high};
  };
  temperatures(charts.actual, &LogRow::actualTempC);
  temperatures(charts.target, &LogRow::targetTempC);

  for (int load = 0; load < kLoggedLoads; ++load) {
    auto& strip = charts.strips[static_cast<std::size_t>(load)];
    double& onTime = charts.onTimeSeconds[static_cast<std::size_t>(load)];
    const auto index = static_cast<std::size_t>(load);
    for (int r = first; r <= last; ++r) {
      const LogRow& row = rows[static_cast<std::size_t>(r)];
      const LogNumber value = row.loads[index];
      if (!row.moment || !value) break;
      const double x = *row.moment;
      const double v = *value;
      // Each change of state is a vertical step at the sample that first shows it.
      if (r > 0) {
        const LogNumber before = rows[static_cast<std::size_t>(r - 1)].loads[index];
        if (before && *before != v) addStripPoint(strip, {x, *before});
      }
      addStripPoint(strip, {x, v});
      // A clock set back during the brew must not take on-time away.
      if (r > first && v > 0) onTime += std::max(0.0, x - *rows[static_cast<std::size_t>(r - 1)].moment);
    }
    strip.shrink_to_fit();
  }
  return charts;
}

}  // namespace treberon

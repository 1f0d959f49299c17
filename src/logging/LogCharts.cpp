/*
 * Turns the table's text into numbers and the numbers into chart data. Parsing and charting are
 * separate steps, so a zoom or scroll can chart the parsed rows again without reading a cell. Each
 * temperature and load is walked on its own over the shown rows, so an unreadable value ends only
 * its own line, while an unreadable moment ends them all.
 */
#include "logging/LogCharts.h"

#include <algorithm>

#include "core/Numbers.h"
#include "logging/LogMoment.h"

namespace treberon {
namespace {

std::optional<double> number(std::string_view cell) {
  const auto value = numbers::parseReal(cell);
  if (!value) return std::nullopt;
  return static_cast<double>(*value);
}

// Every row r in [first, last] that has a moment and a value, up to the
// first that lacks either.
template <typename Value, typename Add>
void forReadableRows(const std::vector<LogRow>& rows, int first, int last, Value value, Add add) {
  for (int r = first; r <= last; ++r) {
    const LogRow& row = rows[static_cast<std::size_t>(r)];
    const std::optional<double> v = value(row);
    // Stops rather than skips: a line drawn across the gap would show values nobody logged. The
    // on-time sums end here too.
    if (!row.moment || !v) break;
    add(r, *row.moment, *v);
  }
}

}  // namespace

std::vector<LogRow> readLogRows(const StringGrid& table) {
  std::vector<LogRow> rows(static_cast<std::size_t>(table.rowCount()));
  for (int r = 0; r < table.rowCount(); ++r) {
    LogRow& row = rows[static_cast<std::size_t>(r)];
    row.moment = logMomentSeconds(table.cell(0, r), table.cell(1, r));
    for (int load = 0; load < kLoggedLoads; ++load) row.loads[static_cast<std::size_t>(load)] = number(table.cell(2 + load, r));
    row.actualTempC = number(table.cell(6, r));
    row.targetTempC = number(table.cell(7, r));
  }
  return rows;
}

LogCharts chartLogRows(const std::vector<LogRow>& rows, int viewFirstRow, int viewEndRow) {
  LogCharts charts;
  const int count = static_cast<int>(rows.size());
  // The view's end is exclusive and may lie past the log: rows 0 to 10 of a log with 3 rows become
  // 0 to 2.
  const int first = std::max(viewFirstRow, 0);
  const int last = std::min(viewEndRow - 1, count - 1);
  const auto moment = [&rows](int r) { return rows[static_cast<std::size_t>(r)].moment; };
  if (first > last || !moment(first)) return charts;

  // The time axis ends at the last row, or where the moments stop.
  const double start = *moment(first);
  double end = start;
  // Moments 100, 130, none, 190 first give 130 here; the readable last row then moves the end to
  // 190. Without a moment in the last row it stays 130.
  for (int r = first; r <= last && moment(r); ++r) end = *moment(r);
  if (moment(last)) end = *moment(last);
  charts.timeRange = {start, end};
  charts.viewDurationSeconds = end - start;

  auto temperatures = [&](std::vector<ChartPoint>& line, LogNumber LogRow::*column) {
    auto& range = charts.tempRange;
    line.reserve(static_cast<std::size_t>(last - first + 1));
    forReadableRows(rows, first, last, [column](const LogRow& row) -> std::optional<double> { return row.*column; }, [&](int, double x, double v) {
      // Both temperature lines widen the same range: 63.5 and then 64 give 61.5 to 66.
      range = range ? std::pair{std::min(range->first, v - 2), std::max(range->second, v + 2)} : std::pair{v - 2, v + 2};
      line.push_back({x, v});
    });
  };
  temperatures(charts.actual, &LogRow::actualTempC);
  temperatures(charts.target, &LogRow::targetTempC);

  for (int load = 0; load < kLoggedLoads; ++load) {
    auto& strip = charts.strips[static_cast<std::size_t>(load)];
    double& onTime = charts.onTimeSeconds[static_cast<std::size_t>(load)];
    // At most two points per row, the step and the sample.
    strip.reserve(2 * static_cast<std::size_t>(last - first + 1));
    const auto value = [load](const LogRow& row) -> std::optional<double> { return row.loads[static_cast<std::size_t>(load)]; };
    forReadableRows(rows, first, last, value, [&](int r, double x, double v) {
      // Each change of state is a vertical step at the sample that first shows it.
      if (r > 0) {
        // At the left edge of a scrolled view this reads the row just before it, so a change there
        // still shows as a step.
        if (const auto before = value(rows[static_cast<std::size_t>(r - 1)])) strip.push_back({x, *before});
      }
      strip.push_back({x, v});
      // A clock set back during the brew must not take on-time away.
      if (r > first && v > 0) onTime += std::max(0.0, x - *moment(r - 1));
    });
  }
  return charts;
}

}  // namespace treberon

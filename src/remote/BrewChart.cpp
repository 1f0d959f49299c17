/*
 * Turns a brew log into the three parallel number series of a chart, as JSON text. json() decides
 * by path and file stamp whether the text it holds still fits, and otherwise reads the file and
 * passes the bytes to fromLog(). That parses line by line, then thins the points while writing
 * them out.
 */
#include "remote/BrewChart.h"

#include <vector>

#include "core/Numbers.h"
#include "core/Text.h"
#include "logging/LogMoment.h"
#include "logging/LogTable.h"

namespace treberon::remote {

std::string BrewChart::fromLog(std::string_view bytes) {
  struct Point { double t; Real temperature; Real target; };
  std::vector<Point> points;
  std::optional<double> first;
  text::forEachLine(bytes, [&](std::string_view line) {
    std::string_view cells[kLogColumns];
    int n = 0;
    forEachLogCell(line, [&](std::string_view cell) { cells[n++] = cell; });
    if (n < kLogColumns) return;
    const auto moment = logMomentSeconds(cells[0], cells[1]);
    const auto temperature = numbers::parseReal(cells[6]);
    const auto target = numbers::parseReal(cells[7]);
    // Nothing is pushed unless all three values parse, so the series stay equally long and the
    // zero of the time axis is a line that is charted itself.
    if (!moment || !temperature || !target) return;
    if (!first) first = *moment;
    points.push_back({*moment - *first, *temperature, *target});
  });
  // The division rounds up to keep within the limit: 1000 points give (1000 + 719) / 720 = 2, so
  // 500 are written.
  const std::size_t step = points.size() <= kMaxPoints ? 1 : (points.size() + kMaxPoints - 1) / kMaxPoints;
  std::string t, temperature, target;
  for (std::size_t i = 0; i < points.size(); i += step) {
    // The newest point always belongs to the chart.
    const Point& p = (i + step >= points.size()) ? points.back() : points[i];
    const char* comma = t.empty() ? "" : ",";
    t += comma + numbers::formatShortest(p.t);
    temperature += comma + numbers::formatShortest(static_cast<double>(p.temperature));
    target += comma + numbers::formatShortest(static_cast<double>(p.target));
  }
  const std::string start = first ? numbers::formatShortest(*first) : std::string("null");
  return "{\"start\":" + start + ",\"t\":[" + t + "],\"temperature\":[" + temperature + "],\"target\":[" + target + "]}";
}

const std::string& BrewChart::json(const std::string& path) {
  const auto stamp = path.empty() ? std::nullopt : fileio::stamp(path);
  // json_ is empty only before the first call, since fromLog() returns at least the braces and
  // keys. A file that stays absent compares equal too and is not tried again.
  if (json_.empty() || path != path_ || stamp != stamp_) {
    path_ = path;
    stamp_ = stamp;
    std::optional<std::string> bytes;
    // A file that is absent, not regular, too large or unreadable ends as an empty chart with a
    // null start.
    if (stamp && stamp->regular && stamp->size <= kMaxLogFileBytes) bytes = fileio::readAll(path);
    json_ = fromLog(bytes ? *bytes : std::string());
  }
  return json_;
}

}  // namespace treberon::remote

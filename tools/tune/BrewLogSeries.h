#pragma once
// A brew log as the kettle fit reads it: for every row the seconds since
// the first row, the heater's state and the reading.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace treberon::tune {

struct LogRow {
  double seconds = 0;  // since the first row
  bool heaterOn = false;
  double readingC = 0;
  double targetC = 0;
};

struct LogSeries {
  std::vector<LogRow> rows;
  double durationSeconds() const { return rows.empty() ? 0 : rows.back().seconds; }
};

struct LogReadResult {
  std::optional<LogSeries> series;
  std::string problem;  // German, when there is no series
};

// The rows of the log's bytes. A last line without its line end (a brew
// cut off by a crash) is left out; any other line that is no row of a brew
// log is refused, naming it.
LogReadResult parseBrewLog(std::string_view bytes);
LogReadResult readBrewLog(const std::filesystem::path& path);

// Why the series cannot carry a fit of the kettle (German), or nothing.
std::optional<std::string> whyNoFit(const LogSeries& series);

}  // namespace treberon::tune

/*
 * Reads a brew log into the time series that the kettle fit works on, and judges whether that
 * series can carry a fit. readBrewLog guards the size and loads the file, and parseBrewLog turns
 * the bytes into rows, refusing the whole log at the first bad line. A series that was read well
 * may still be too short or too flat: that is for whyNoFit to say, which fitKettle asks before it
 * calculates anything.
 */
#include "BrewLogSeries.h"

#include <algorithm>

#include "core/FileIo.h"
#include "core/Numbers.h"
#include "logging/LogMoment.h"
#include "logging/LogTable.h"

namespace treberon::tune {
namespace {

// Less than this cannot show how fast the kettle heats and how it loses heat.
constexpr double kShortestLogSeconds = 20 * 60;
// Needed as well as the duration: 20 minutes with a row every 30 seconds make only 41 rows and are
// refused.
constexpr std::size_t kFewestRows = 60;
// A heating phase must last long enough for the sensor's lag to show.
constexpr double kShortestHeatingSeconds = 120;
// Measured between the lowest and the highest reading, whichever came first.
constexpr double kSmallestRiseK = 2;

// "0" is off and "7" is on; "10", "-1" or a word gives nothing, which makes parseBrewLog refuse
// the row.
std::optional<bool> flag(std::string_view cell) {
  if (cell == "0") return false;
  if (cell == "1") return true;
  // A load switched on stores its relay number (1 … 9).
  const auto v = numbers::parseInt(cell);
  if (!v || *v < 0 || *v > 9) return std::nullopt;
  return *v != 0;
}

std::optional<double> number(std::string_view cell) {
  const auto v = numbers::parseReal(cell);
  if (!v) return std::nullopt;
  return static_cast<double>(*v);
}

std::string rowProblem(std::size_t lineNumber) {
  return "Zeile " + std::to_string(lineNumber) +
         " ist keine Zeile eines Brau-Logs (erwartet: Datum;Uhrzeit;Heizung;Rührwerk;Pumpe;Brauerruf;Ist-Temperatur;"
         "Soll-Temperatur;). Bitte ein Log aus dem Ordner log wählen.";
}

}  // namespace

LogReadResult parseBrewLog(std::string_view bytes) {
  if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    return {std::nullopt, "Die Log-Datei ist leer."};
  }
  LogSeries series;
  std::optional<double> first;
  double previous = 0;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    // The line being written when the brew was cut off.
    if (end == std::string_view::npos) break;
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    // Counted before empty lines are skipped, so that the number in a message is the line's number
    // in the file.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::vector<std::string_view> cells;
    forEachLogCell(line, [&cells](std::string_view cell) { cells.push_back(cell); });
    // The semicolons are counted besides the cells, because each column must end in one, the last
    // included. This check also has to come before the cells are picked by index below.
    if (cells.size() != static_cast<std::size_t>(kLogColumns) || line.back() != ';' ||
        std::count(line.begin(), line.end(), ';') != kLogColumns) {
      return {std::nullopt, rowProblem(lineNumber)};
    }
    const auto at = logMomentSeconds(cells[0], cells[1]);
    const auto heater = flag(cells[2]);
    const auto reading = number(cells[6]);
    const auto target = number(cells[7]);
    // The cells for stirrer, pump and brewer call are parsed only to prove that this is a log row;
    // their values are dropped. The reading must lie from -50 to 150, while the target need only
    // be a number.
    if (!at || !heater || !flag(cells[3]) || !flag(cells[4]) || !flag(cells[5]) || !reading || !target ||
        *reading < -50 || *reading > 150) {
      return {std::nullopt, rowProblem(lineNumber)};
    }
    if (!first) first = *at;
    const double seconds = *at - *first;
    // Equal times pass, only a step back is refused. So the seconds never fall from row to row,
    // and durationSeconds() can take the last row's as the length.
    if (seconds < previous) {
      return {std::nullopt, "Die Uhrzeit springt in Zeile " + std::to_string(lineNumber) +
                                " zurück; ein Brau-Log läuft in der Zeit nur vorwärts."};
    }
    previous = seconds;
    series.rows.push_back({seconds, *heater, *reading, *target});
  }
  // Reached, for example, by a log whose only line has no line end.
  if (series.rows.empty()) return {std::nullopt, "Die Log-Datei enthält keine vollständige Zeile."};
  return {std::move(series), {}};
}

LogReadResult readBrewLog(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // If the size cannot be found, this limit is skipped and the reading below decides.
  if (!ec && size > kMaxLogFileBytes) {
    return {std::nullopt, "Die Datei " + path.string() + " ist zu groß für ein Brau-Log."};
  }
  const auto bytes = fileio::readAll(path);
  if (!bytes) return {std::nullopt, "Die Log-Datei " + path.string() + " kann nicht gelesen werden."};
  return parseBrewLog(*bytes);
}

std::optional<std::string> whyNoFit(const LogSeries& series) {
  const auto& rows = series.rows;
  const double minutes = series.durationSeconds() / 60;
  // An empty series has a duration of 0 and ends here, so the search for the lowest and highest
  // reading further down always has rows.
  if (rows.size() < kFewestRows || series.durationSeconds() < kShortestLogSeconds) {
    return "Das Log ist zu kurz: " + std::to_string(rows.size()) + " Zeilen über " +
           numbers::formatFixed(minutes, 18, 0) + " Minuten. Nötig sind mindestens " +
           std::to_string(kFewestRows) + " Zeilen über " + numbers::formatFixed(kShortestLogSeconds / 60, 18, 0) +
           " Minuten mit einer Heizphase.";
  }
  double longestHeating = 0;
  // -1 means "not heating"; it cannot be mistaken for a time, as the rows count from 0.
  double heatingSince = -1;
  for (const LogRow& r : rows) {
    if (r.heaterOn && heatingSince < 0) heatingSince = r.seconds;
    if (!r.heaterOn) heatingSince = -1;
    // A phase reaches from its first row with the heater on to its last, not to the row that shows
    // it off. Rows at 0, 60 and 120 seconds, all on, give 120, which is just enough.
    if (heatingSince >= 0) longestHeating = std::max(longestHeating, r.seconds - heatingSince);
  }
  if (longestHeating < kShortestHeatingSeconds) {
    return "Das Log enthält keine Heizphase: die Heizung war nie mindestens " +
           numbers::formatFixed(kShortestHeatingSeconds / 60, 18, 0) +
           " Minuten am Stück an. Ohne Heizphase lässt sich die Heizleistung nicht bestimmen.";
  }
  const auto [low, high] = std::minmax_element(rows.begin(), rows.end(), [](const LogRow& a, const LogRow& b) {
    return a.readingC < b.readingC;
  });
  if (high->readingC - low->readingC < kSmallestRiseK) {
    return "Die Temperatur ändert sich im Log kaum (" + numbers::formatFixed(low->readingC, 18, 2) + " bis " +
           numbers::formatFixed(high->readingC, 18, 2) + " °C): war der Fühler in der Maische?";
  }
  return std::nullopt;
}

}  // namespace treberon::tune

/*
 * Turns the chart points and on-time sums of a log into the text printed under its charts.
 * restsAsBrewed cuts the target line into rests and looks up in the actual line when each was
 * reached; addBrewReport then sets these as a table, followed by the on-times. The two name
 * functions work apart from that: one takes the recipe out of a log file name, the other builds
 * the document name from it.
 */
#include "logging/BrewReport.h"

#include <algorithm>
#include <cmath>

#include "core/Numbers.h"
#include "logging/OnTimeSummary.h"

namespace treberon {
namespace {

// The time of day of a civil clock moment.
std::string clockTime(double civilSeconds) { return formatDuration(std::floor(civilSeconds)); }

std::string minutes(double seconds) {
  return numbers::formatInt(static_cast<std::int64_t>(numbers::roundHalfEven(static_cast<Real>(seconds / 60)))) +
         " min";
}

}  // namespace

// Works in three passes: cut the target line into runs, search each run for the moment it was
// reached, drop the runs at 0. Targets 52, 52, 64, 64 at 0, 5, 10, 15 s give 52 from 0 for 10 s
// and 64 from 10 for 5 s.
std::vector<RestAsBrewed> restsAsBrewed(const std::vector<ChartPoint>& actual, const std::vector<ChartPoint>& target) {
  std::vector<RestAsBrewed> rests;
  for (std::size_t i = 0; i < target.size(); ++i) {
    const ChartPoint& p = target[i];
    // NaN is unequal to everything, itself included, so each such point would begin a rest of its
    // own.
    if (std::isnan(p.y)) continue;
    if (rests.empty() || rests.back().targetC != p.y) {
      if (!rests.empty()) rests.back().durationSeconds = p.x - rests.back().startSeconds;
      rests.push_back({.targetC = p.y, .startSeconds = p.x, .durationSeconds = 0, .reachedAtSeconds = std::nullopt});
    }
  }
  // No later target closes the last run, so it ends at the last point, even if that point is NaN.
  if (!rests.empty() && !target.empty()) rests.back().durationSeconds = target.back().x - rests.back().startSeconds;
  for (RestAsBrewed& rest : rests) {
    const double end = rest.startSeconds + rest.durationSeconds;
    const auto reached = std::find_if(actual.begin(), actual.end(), [&](const ChartPoint& a) {
      // Both ends count, and so does the limit itself: 63.5 reaches a target of 64.
      return a.x >= rest.startSeconds && a.x <= end && std::fabs(a.y - rest.targetC) <= kReachedWithinC;
    });
    if (reached != actual.end()) rest.reachedAtSeconds = reached->x;
  }
  // Runs at 0 go only now because they end the rest before them: 52, 0, 52 stays two rests, and
  // the pause adds to neither.
  std::erase_if(rests, [](const RestAsBrewed& r) { return r.targetC == 0; });
  return rests;
}

std::string recipeNameOfLog(const std::string& fileName) {
  std::string stem = fileName;
  if (const auto dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.erase(dot);
  constexpr std::size_t kStampDigits = 14;
  const auto stamp = stem.rfind('_');
  // The last underscore starts the stamp, so a recipe name may hold underscores itself. Position 4
  // or later keeps it apart from the one in "log_": "log_20122026100000" has no recipe part and is
  // returned whole.
  const bool named = stem.rfind("log_", 0) == 0 && stamp != std::string::npos && stamp >= 4 &&
                     stem.size() - stamp - 1 == kStampDigits &&
                     std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(stamp) + 1, stem.end(),
                                 [](char c) { return c >= '0' && c <= '9'; });
  return named ? stem.substr(4, stamp - 4) : stem;
}

std::string reportDocumentName(const std::string& recipeName, const std::string& firstDate) {
  std::string name = "Brauprotokoll " + (recipeName.empty() ? std::string("noname") : recipeName);
  // dd.mm.yyyy: sorted by date as yyyy-mm-dd.
  if (firstDate.size() == 10 && firstDate[2] == '.' && firstDate[5] == '.') {
    name += " " + firstDate.substr(6, 4) + "-" + firstDate.substr(3, 2) + "-" + firstDate.substr(0, 2);
  }
  // The cast matters where char is signed: bytes from 0x80 up, as in umlauts, would be negative
  // and be replaced like control characters.
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
        static_cast<unsigned char>(c) < 0x20) {
      c = '_';
    }
  }
  return name;
}

void addBrewReport(PrintedPage& page, const PrinterMetrics& p, const TextHeight& textHeight,
                   const BrewReport& report) {
  const int x = p.dpiX;
  const int left = x / 2 + p.physicalOffsetTop + x / 4;
  int top = 0;
  for (const PageText& t : page.texts) top = std::max(top, t.top + textHeight(t.font, t.text));
  const PageFont heading{.family = "Arial", .pointSize = 12, .bold = true, .underline = false};
  const PageFont body{.family = "Arial", .pointSize = 10, .bold = false, .underline = false};
  const PageFont columnHead{.family = "Arial", .pointSize = 10, .bold = true, .underline = false};
  // "Ü" reaches high and "y" low, so one measured height serves for each body line.
  const int line = textHeight(body, "Üy");
  top += line;
  const auto put = [&page](int at, int y, std::string text, const PageFont& font) {
    page.texts.push_back({at, y, std::move(text), font});
  };

  put(left, top, "Rezept: " + report.recipeName, heading);
  top += textHeight(heading, "Üy") + line / 2;

  // The rests in columns: number, target, duration, start, reached.
  const std::array<int, 5> column = {left, left + x * 3 / 4, left + x * 3 / 2, left + x * 9 / 4, left + x * 3};
  put(column[0], top, "Rast", columnHead);
  put(column[1], top, "Soll", columnHead);
  put(column[2], top, "Dauer", columnHead);
  put(column[3], top, "Beginn", columnHead);
  put(column[4], top, "Erreicht um", columnHead);
  top += line;
  int n = 0;
  for (const RestAsBrewed& r : report.rests) {
    put(column[0], top, numbers::formatInt(++n), body);
    put(column[1], top, numbers::formatFixed(static_cast<Real>(r.targetC), 4, 1) + " °C", body);
    put(column[2], top, minutes(r.durationSeconds), body);
    put(column[3], top, clockTime(r.startSeconds), body);
    put(column[4], top, r.reachedAtSeconds ? clockTime(*r.reachedAtSeconds) : "nicht erreicht", body);
    top += line;
  }
  if (report.rests.empty()) {
    put(column[0], top, "Keine Rast im gezeigten Bereich.", body);
    top += line;
  }
  top += line / 2;

  put(left, top, "Einschaltzeiten (hh:mm:ss)", columnHead);
  top += line;
  for (const auto& [load, seconds] : report.onTimes) {
    put(column[0], top, load + ":", body);
    put(column[2], top, formatDuration(seconds), body);
    top += line;
  }
  put(column[0], top, "Gesamt:", body);
  // This is the length of the shown range, not the sum of the loads, which may be on together.
  put(column[2], top, formatDuration(report.viewDurationSeconds), body);
}

}  // namespace treberon

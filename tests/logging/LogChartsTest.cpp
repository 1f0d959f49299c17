// The chart data of a log range: moments, steps, the temperature range and
// the on-time sums, also on logs with broken rows.
#include <gtest/gtest.h>

#include "LogFixture.h"
#include "logging/LogCharts.h"
#include "logging/LogMoment.h"
#include "logging/LogTable.h"

namespace treberon::testing {
namespace {

// Rows of a log as the viewer reads them.
std::vector<LogRow> rowsOf(const std::string& bytes) {
  // The rows go through a real grid on a small form, so the splitting and the reading are both
  // part of what the chart tests check. The form ends with this function, so the rows returned
  // must not depend on the table.
  FormDecl d;
  d.name = "F";
  ControlDecl grid;
  grid.kind = ControlKind::StringGrid;
  grid.name = "StringGrid1";
  d.controls.push_back(grid);
  Form form(d);
  auto& table = form.get<StringGrid>("StringGrid1");
  table.setRows(splitLogFile(bytes));
  return readLogRows(table);
}

TEST(LogMoment, DatesAndTimesAsTheLogWritesThemAndNothingElse) {
  // The sample logs start at 14:00:00; taking 14 hours off gives the midnight that the expected
  // values count from.
  const double base = momentAt(0) - 14 * 3600;  // 05.03.2016 00:00:00
  struct Case { const char* date; const char* time; std::optional<double> seconds; };
  // One-digit days, months and hours, a two-digit year, missing seconds and blanks around the text
  // are accepted. Days that the month does not have, a three-digit year, other separators,
  // trailing text and times beyond the clock give no value. 29.02.2016 is valid as 2016 is a leap
  // year, and lies five days before 05.03.
  const Case cases[] = {
      {"05.03.2016", "14:35:17", base + 14 * 3600 + 35 * 60 + 17},
      {"5.3.2016", "4:05:07", base + 4 * 3600 + 5 * 60 + 7},
      {"05.03.16", "14:35", base + 14 * 3600 + 35 * 60},
      {" 05.03.2016", "00:00:00 ", base},
      {"29.02.2016", "00:00:00", base - 5 * 86400},
      {"29.02.2015", "00:00:00", std::nullopt},
      {"31.04.2016", "00:00:00", std::nullopt},
      {"00.03.2016", "00:00:00", std::nullopt},
      {"05.13.2016", "00:00:00", std::nullopt},
      {"05.03.216", "00:00:00", std::nullopt},
      {"05-03-2016", "00:00:00", std::nullopt},
      {"05.03.2016x", "00:00:00", std::nullopt},
      {"05.03.2016", "24:00:00", std::nullopt},
      {"05.03.2016", "12:60:00", std::nullopt},
      {"05.03.2016", "12:00:61", std::nullopt},
      {"05.03.2016", "12", std::nullopt},
      {"05.03.2016", "12::00", std::nullopt},
      {"", "", std::nullopt},
      {"Heizung", "63.5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(logMomentSeconds(c.date, c.time), c.seconds) << c.date << " " << c.time;
}

TEST(LogCharts, StripsStepAtTheSampleThatFirstShowsTheChangeAndSumTheIntervalsBeforeOnSamples) {
  // Heater on at rows 10 to 12; stirrer logged as relay number 3 at row 20.
  const auto rows = rowsOf(logLines(30, [](int i) {
    SampleRow r;
    r.heater = i >= 10 && i <= 12 ? 1 : 0;
    r.stirrer = i == 20 ? 3 : 0;
    return r;
  }));
  // The end of the range is exclusive: rows 1 to 28 are charted, so the last point lies at 28 * 5
  // = 140 s.
  const LogCharts c = chartLogRows(rows, 1, 29);
  // The corners of the steps: row 0 gives the level into the first row;
  // rows 10 to 12 the step up at row 10's moment and down at row 13's.
  const std::vector<ChartPoint> heater{{momentAt(5), 0},  {momentAt(50), 0}, {momentAt(50), 1},
                                       {momentAt(65), 1}, {momentAt(65), 0}, {momentAt(140), 0}};
  EXPECT_EQ(c.strips[static_cast<std::size_t>(LoggedLoad::Heizung)], heater);
  const std::vector<ChartPoint> stirrer{{momentAt(5), 0},   {momentAt(100), 0}, {momentAt(100), 3},
                                        {momentAt(105), 3}, {momentAt(105), 0}, {momentAt(140), 0}};
  EXPECT_EQ(c.strips[static_cast<std::size_t>(LoggedLoad::Ruehrwerk)], stirrer);
  // Each on sample adds the interval that leads up to it: 45 to 50, 50 to 55 and 55 to 60 s for
  // rows 10, 11 and 12.
  EXPECT_EQ(c.onTimeSeconds[static_cast<std::size_t>(LoggedLoad::Heizung)], 15) << "x(12) - x(9)";
  EXPECT_EQ(c.onTimeSeconds[static_cast<std::size_t>(LoggedLoad::Ruehrwerk)], 5) << "any number above 0 is on";
  EXPECT_EQ(c.onTimeSeconds[static_cast<std::size_t>(LoggedLoad::Pumpe)], 0);
  // 28 charted rows have 27 intervals between them.
  EXPECT_EQ(c.viewDurationSeconds, 27 * 5);
  EXPECT_EQ(c.timeRange, (std::pair{momentAt(5), momentAt(140)}));
}

TEST(LogCharts, TheFirstShownRowCountsNoIntervalOfItsOwn) {
  const auto rows = rowsOf(logLines(10, [](int) { return SampleRow{.heater = 1}; }));
  // Row 2 is on as well, but the time between it and row 3 lies outside the view and must not be
  // counted.
  const LogCharts c = chartLogRows(rows, 3, 7);
  EXPECT_EQ(c.onTimeSeconds[0], 15) << "rows 4, 5, 6 each add 5 s";
  EXPECT_EQ(c.viewDurationSeconds, 15);
}

TEST(LogCharts, TheTemperatureRangeRunsFromTheLowestToTheHighestPlottedValueWithTwoDegreesMore) {
  // The outer rows hold 10 and 99 so that a range that wrongly took them in would show at once.
  const auto rows = rowsOf(logLines(6, [](int i) {
    const char* actual[] = {"10", "61.5", "58", "66.25", "60", "99"};
    const char* target[] = {"10", "63", "63", "72", "72", "99"};
    return SampleRow{.actual = actual[i], .target = target[i]};
  }));
  const LogCharts c = chartLogRows(rows, 1, 5);
  // The lowest value, 58, comes from the actual line and the highest, 72, from the target line:
  // both lines share one range. Two degrees on each side give 56 and 74.
  EXPECT_EQ(c.tempRange, (std::pair{56.0, 74.0})) << "rows 0 and 5 are not charted";
  EXPECT_EQ(c.actual.size(), 4u);
  EXPECT_EQ(c.target.back(), (ChartPoint{momentAt(20), 72}));
}

// Each drawn line ends by itself at its first unreadable value, but an unreadable moment ends all
// of them, since no point can be placed without it. The time range is found apart from the lines:
// it still reaches row 18 when row 8 is broken.
TEST(LogCharts, ALineStopsAtTheFirstRowItCannotRead) {
  struct Case {
    const char* what;
    std::function<std::string(int, const std::string&)> spoil;  // line i of a 20-line log
    std::size_t actual, target;                                // points drawn of rows 1..18
    std::optional<double> heaterEnd;                           // the moment of the heater's last point
    std::optional<std::pair<double, double>> time;
  };
  // Changes one line and passes the others through. The row and the change are captured by value
  // because the returned function outlives this call.
  const auto atRow = [](int row, std::function<std::string(const std::string&)> change) {
    return [row, change](int i, const std::string& line) { return i == row ? change(line) : line; };
  };
  // The spoilers cut at fixed offsets of a sample line: date and time with their semicolons take
  // 20 characters, so the heater digit is at 20 and the actual temperature starts at 28. A change
  // to the line format of logLines has to be followed here. With row 8 spoiled, rows 1 to 7
  // remain, which is 7 points ending at 7 * 5 = 35 s.
  const Case cases[] = {
      {"text in the actual temperature", atRow(8, [](const std::string& l) { return l.substr(0, 28) + "heiss;63;"; }),
       7, 18, momentAt(90), std::pair{momentAt(5), momentAt(90)}},
      {"text in the heater", atRow(8, [](const std::string& l) { return l.substr(0, 20) + "an" + l.substr(21); }),
       18, 18, momentAt(35), std::pair{momentAt(5), momentAt(90)}},
      {"a wrong date", atRow(8, [](const std::string& l) { return "32" + l.substr(2); }), 7, 7, momentAt(35),
       std::pair{momentAt(5), momentAt(90)}},
      {"a line cut short", atRow(8, [](const std::string& l) { return l.substr(0, 15); }), 7, 7, momentAt(35),
       std::pair{momentAt(5), momentAt(90)}},
      {"the last shown row broken", atRow(18, [](const std::string&) { return std::string("kaputt"); }), 17, 17,
       momentAt(85), std::pair{momentAt(5), momentAt(85)}},
      {"the first shown row broken", atRow(1, [](const std::string&) { return std::string(";;;;;;;;"); }), 0, 0, std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    std::string bytes;
    int i = 0;
    std::string all = logLines(20);
    for (std::size_t pos = 0; pos < all.size(); ++i) {
      // Relies on every line ending in CR LF. Without one, end would be npos, pos would wrap
      // around to 1 and the loop would not finish.
      const auto end = all.find("\r\n", pos);
      bytes += c.spoil(i, all.substr(pos, end - pos)) + "\r\n";
      pos = end + 2;
    }
    const LogCharts charts = chartLogRows(rowsOf(bytes), 1, 19);
    EXPECT_EQ(charts.actual.size(), c.actual) << c.what;
    EXPECT_EQ(charts.target.size(), c.target) << c.what;
    const auto& heater = charts.strips[0];
    // A strip without points has no last moment, so emptiness is checked before back().
    EXPECT_EQ(heater.empty() ? std::nullopt : std::optional<double>(heater.back().x), c.heaterEnd) << c.what;
    EXPECT_EQ(charts.timeRange, c.time) << c.what;
  }
}

TEST(LogCharts, ARangeOutsideTheTableChartsNothingAndACLockSetBackTakesNoOnTime) {
  const auto rows = rowsOf(logLines(3));
  EXPECT_FALSE(chartLogRows(rows, 1, 1).timeRange) << "a log of three lines charts one row";
  EXPECT_EQ(chartLogRows(rows, 1, 2).actual.size(), 1u);
  // Bounds past the table or below zero must give an empty result rather than read outside the
  // rows.
  EXPECT_TRUE(chartLogRows(rows, 5, 9).actual.empty());
  EXPECT_TRUE(chartLogRows(rows, -3, 0).actual.empty());
  EXPECT_TRUE(chartLogRows(rowsOf(""), 1, 0).actual.empty());

  // The clock jumps back an hour between the second and the third line.
  const std::string back = "05.03.2016;14:00:00;1;0;0;0;60;63;\r\n05.03.2016;14:00:10;1;0;0;0;60;63;\r\n"
                           "05.03.2016;13:00:10;1;0;0;0;60;63;\r\n05.03.2016;13:00:15;1;0;0;0;60;63;\r\n"
                           "05.03.2016;13:00:20;1;0;0;0;60;63;\r\n";
  // Rows 1 to 3 are charted. The step from 14:00:10 to 13:00:10 would add -3600 s and is left out;
  // only the 5 s up to 13:00:15 remain.
  EXPECT_EQ(chartLogRows(rowsOf(back), 1, 4).onTimeSeconds[0], 5);
}

}  // namespace
}  // namespace treberon::testing

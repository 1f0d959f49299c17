// Logs that cannot carry a fit get a German message that says what is
// missing; a last line cut off by a crash is left out, not refused.
#include <gtest/gtest.h>

#include <string>

#include "KettleFit.h"
#include "core/FileIo.h"
#include "TuneFixture.h"

namespace treberon::tune {
namespace {

// Feeds empty, cut, foreign and unusable brew logs through parseBrewLog and, where that yields a
// series, through fitKettle, then looks for part of the German message the refusal must carry. The
// inputs are short literals or variants of the shipped example log, which has to be present and
// readable. Two further tests look at the rows that parsing yields.
std::string exampleLog() { return *fileio::readAll(std::string(TREBERON_SHIPPED_DIR) + "/log/Test-Log.log"); }

// The example log with every row's cell `column` (0 … 7) replaced.
std::string withColumn(int column, const std::string& value) {
  std::string out;
  const std::string log = exampleLog();
  // Each row must end in '\n', the last one too: otherwise find gives npos, end + 1 wraps to 0 and
  // the walk starts again from the top.
  for (std::size_t start = 0; start < log.size();) {
    const std::size_t end = log.find('\n', start);
    std::string line = log.substr(start, end - start + 1);
    start = end + 1;
    std::size_t from = 0;
    // Steps over one ';' per column. In "05.03.2016;09:12:05;1;…" column 2 moves from 0 to 11 to
    // 20, the first byte of the heater's cell.
    for (int c = 0; c < column; ++c) from = line.find(';', from) + 1;
    line.replace(from, line.find(';', from) - from, value);
    out += line;
  }
  return out;
}

struct BadLog {
  const char* name;
  std::string bytes;
  const char* says;  // part of the message
};

class BadLogs : public ::testing::TestWithParam<BadLog> {};

TEST_P(BadLogs, GetTheMessageOfWhatIsMissing) {
  const BadLog& c = GetParam();
  const LogReadResult read = parseBrewLog(c.bytes);
  // Either stage may refuse the log. A refusal by the parser becomes an outcome without a fit, so
  // the checks below read one problem text for both.
  const FitOutcome fit = read.series ? fitKettle(*read.series) : FitOutcome{std::nullopt, read.problem};
  ASSERT_FALSE(fit.fit);
  EXPECT_NE(fit.problem.find(c.says), std::string::npos) << fit.problem;
}

// CutAfterTenMinutes keeps 4817 bytes, about 120 rows of some 40 bytes, 5 s apart. The names
// become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Logs, BadLogs,
    ::testing::Values(
        BadLog{"Empty", "", "leer"}, BadLog{"OnlyLineEnds", "\r\n\r\n", "leer"},
        BadLog{"OneRow", "05.03.2016;09:12:05;1;1;0;0;17.86;57;\r\n", "zu kurz"},
        BadLog{"CutAfterTenMinutes", exampleLog().substr(0, 120 * 40 + 17), "zu kurz"},
        BadLog{"OnlyAPartialLine", "05.03.2016;09:12:05;1;1;0", "keine vollständige Zeile"},
        BadLog{"OtherColumns", "Zeit,Temperatur,Heizung\r\n09:12:05,17.86,1\r\n", "Zeile 1 ist keine Zeile"},
        BadLog{"ATemperatureFile", "21.12.26 06:01:49;0;54.73\r\n21.12.26 06:01:50;0;54.75\r\n", "Zeile 1"},
        BadLog{"NineColumns", "05.03.2016;09:12:05;1;1;0;0;17.86;57;3;\r\n", "Zeile 1"},
        BadLog{"TimeRunsBack", "05.03.2016;09:12:05;1;1;0;0;17.86;57;\r\n05.03.2016;09:12:00;1;1;0;0;17.9;57;\r\n",
               "zurück"},
        BadLog{"NoHeatingPhase", withColumn(2, "0"), "keine Heizphase"},
        BadLog{"ReadingNeverChanges", withColumn(6, "17.86"), "ändert sich im Log kaum"},
        BadLog{"ANumberThatIsNone", withColumn(6, "warm"), "Zeile 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogRows, ALastLineCutOffByACrashIsLeftOut) {
  const std::string whole = exampleLog();
  const LogReadResult full = parseBrewLog(whole);
  // Ten bytes reach past the line end into the cells: a last row ending in "17.86;57;\r\n" would
  // stop after the "1" of its reading.
  const LogReadResult cut = parseBrewLog(whole.substr(0, whole.size() - 10));
  ASSERT_TRUE(full.series && cut.series) << cut.problem;
  EXPECT_EQ(cut.series->rows.size() + 1, full.series->rows.size());
}

TEST(LogRows, TimesRunOnAcrossMidnightAndRelayNumbersCountAsOn) {
  const LogReadResult r = parseBrewLog(
      "05.03.2016;23:59:55;3;0;0;0;60.5;63;\r\n06.03.2016;00:00:00;0;0;0;0;60.7;63;\r\n");
  ASSERT_TRUE(r.series) << r.problem;
  ASSERT_EQ(r.series->rows.size(), 2u);
  // 23:59:55 to 00:00:00 on the next date is 5 s; the clock time alone would seem to run back.
  EXPECT_EQ(r.series->rows[1].seconds, 5);
  EXPECT_TRUE(r.series->rows[0].heaterOn);
  EXPECT_FALSE(r.series->rows[1].heaterOn);
  EXPECT_DOUBLE_EQ(r.series->rows[1].readingC, 60.7);
}

}  // namespace
}  // namespace treberon::tune

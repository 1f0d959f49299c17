// The brew log as a brew writes it: name, the eight fields, the interval,
// one file per brew, and what happens when it cannot be written.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "LogFixture.h"
#include "logging/LogFile.h"
#include "logging/LogLine.h"

namespace treberon::testing {
namespace {

// Fixes recipe and clock because the file name is made from both: Weizen at 14:30:12 on 5 March
// 2016 gives log_Weizen_05032016143012.log. Virtual time then decides when lines are written.
class BrewLogTest : public LogTest {
 protected:
  BrewLogTest() {
    s().RecipeName = "Weizen";
    fx.scheduler.setWallClock({.year = 2016, .month = 3, .day = 5, .hour = 14, .minute = 30, .second = 12});
  }
  std::filesystem::path weizenLog() const { return logFolder() / "log_Weizen_05032016143012.log"; }
  Timer& logTimer() { return logging().brewLog().LogTimer(); }
};

TEST_F(BrewLogTest, AFreshStartWritesOneLinePerIntervalAndNoneAtTheStart) {
  // The states as the brew leaves them, kept still by the tick and the brewer call.
  fx.program->Timer1().setEnabled(false);
  fx.program->brewerCall().MessageTimer().setEnabled(false);
  ASSERT_TRUE(logging().openBrewLog());
  EXPECT_EQ(logging().brewLog().BrewLogPath(), weizenLog().string());
  EXPECT_TRUE(fileLines(weizenLog()).empty()) << "no line at the moment of Start";

  s().HeaterState = 3;  // on through relay 3
  // The states are numbers but the log holds only 0 or 1: stirrer 2 and pump 4 both become 1.
  // After date and time the fields run heater, stirrer, pump, brewer call, actual and target.
  s().StirrerState = 2;
  s().ActualTemp = 63.5;
  s().TargetTemp = 64;
  // The first line falls due one interval after opening, at 14:30:17, and takes the values as they
  // stand at that moment.
  seconds(5);
  s().HeaterState = 0;
  s().PumpState = 4;
  s().BrewerCallPending = true;
  s().ActualTemp = 72;
  s().TargetTemp = 72;
  seconds(5);
  s().ActualTemp = -1.5;
  s().BrewerCallPending = false;
  // One second short of the third interval, so the new values must not be in the file yet.
  seconds(4);
  EXPECT_EQ(fileLines(weizenLog()), (std::vector<std::string>{"05.03.2016;14:30:17;1;1;0;0;63.5;64;",
                                                              "05.03.2016;14:30:22;0;1;1;1;72;72;"}));
  seconds(1);
  EXPECT_EQ(fileLines(weizenLog()).back(), "05.03.2016;14:30:27;0;1;1;0;-1.5;72;");
}

TEST_F(BrewLogTest, TheIntervalFollowsTheLoggingChoice) {
  struct Case { const char* item; int secondsPerLine; };
  for (const Case c : {Case{"5 Sekunden", 5}, Case{"30 Sekunden", 30}, Case{"1 Minute", 60}, Case{"5 Minuten", 300}}) {
    auto& choice = f().get<ComboBox>("ComboBox33");
    // The entry is found by its text and selected by its position, so the test does not depend on
    // the order of the list.
    choice.select(static_cast<int>(std::find(choice.items().begin(), choice.items().end(), c.item) - choice.items().begin()));
    ASSERT_TRUE(logging().openBrewLog());
    // For 5 seconds this is 14 seconds with two lines; the next second completes 15 and brings the
    // third.
    seconds(3 * c.secondsPerLine - 1);
    EXPECT_EQ(fileLines(weizenLog()).size(), 2u) << c.item;
    seconds(1);
    EXPECT_EQ(fileLines(weizenLog()).size(), 3u) << c.item;
    logging().endBrewLog();
    // The same second gives the same file name, so the next opening empties the file and the count
    // starts at zero again.
    fx.scheduler.setWallClock({.year = 2016, .month = 3, .day = 5, .hour = 14, .minute = 30, .second = 12});
  }
  EXPECT_EQ(BrewLog::intervalMs("10 Sekunden"), 5000u) << "any other text";
  EXPECT_EQ(BrewLog::intervalMs(""), 5000u);
}

TEST_F(BrewLogTest, EveryBrewGetsItsOwnFileAndASecondStartInTheSameSecondEmptiesIt) {
  ASSERT_TRUE(logging().openBrewLog());
  seconds(10);
  // Closing ends the file but leaves the timer running, unlike endBrewLog(), which stops both.
  // Ticks without an open file write nothing.
  logging().closeBrewLog();  // between two brews of a queue
  EXPECT_TRUE(logTimer().enabled());
  seconds(10);
  EXPECT_EQ(fileLines(weizenLog()).size(), 2u) << "a closed log gets no more lines";

  s().RecipeName = "Pils";
  ASSERT_TRUE(logging().openBrewLog());
  seconds(5);
  logging().endBrewLog();
  // The clock has moved on by twice ten seconds from 14:30:12, hence 143032 in the name. Five more
  // seconds bring the single line.
  EXPECT_EQ(fileLines(logFolder() / "log_Pils_05032016143032.log").size(), 1u);
  EXPECT_EQ(fileLines(weizenLog()).size(), 2u);

  s().RecipeName = "Weizen";
  // Setting the clock back forces the name of the first log to occur twice.
  fx.scheduler.setWallClock({.year = 2016, .month = 3, .day = 5, .hour = 14, .minute = 30, .second = 12});
  ASSERT_TRUE(logging().openBrewLog());
  EXPECT_TRUE(fileLines(weizenLog()).empty()) << "the same name: the first file is emptied";
}

TEST_F(BrewLogTest, TheEndStopsTheTimersAndClosesTheFile) {
  ASSERT_TRUE(logging().openBrewLog());
  // The button is enabled by hand so that its click can start the viewer's update timer. Its
  // caption names the next action: "Aus" while updating, "Ein" afterwards.
  f().get<Button>("Button23").setEnabled(true);
  f().get<Button>("Button23").click();
  ASSERT_TRUE(viewer().LogUpdateTimer().enabled());
  ASSERT_EQ(f().get<Button>("Button23").caption(), "AutoUpdate Aus");
  seconds(5);
  // Ending the log also stops the viewer's automatic update and resets its button, not just the
  // log timer.
  logging().endBrewLog();
  EXPECT_FALSE(logTimer().enabled());
  EXPECT_FALSE(viewer().LogUpdateTimer().enabled());
  EXPECT_EQ(f().get<Button>("Button23").caption(), "AutoUpdate Ein");
  EXPECT_FALSE(logging().brewLog().isOpen());
  logging().endBrewLog();  // nothing open: closes nothing
  EXPECT_EQ(fileLines(weizenLog()).size(), 1u);
}

TEST_F(BrewLogTest, WithLoggingOffABrewWritesNoFile) {
  f().get<CheckBox>("CheckBox32").setChecked(false);
  // The result is false both with logging off and after a failure. Only the failure shows a
  // warning.
  EXPECT_FALSE(logging().openBrewLog());
  seconds(60);
  EXPECT_FALSE(logTimer().enabled());
  EXPECT_TRUE(std::filesystem::is_empty(logFolder()));
}

TEST_F(BrewLogTest, ALogThatCannotBeCreatedIsReportedAndTheBrewGoesOnWithout) {
  // Without its folder the file cannot be created, which provokes the failure.
  std::filesystem::remove_all(logFolder());
  // Earlier notices would spoil the count of exactly one below.
  fx.notice.clear();
  EXPECT_FALSE(logging().openBrewLog());
  ASSERT_EQ(fx.notice.shown().size(), 1u);
  EXPECT_EQ(fx.notice.shown()[0].message, "Die Log-Datei\r" + weizenLog().string() +
                                              "\rkann nicht angelegt werden.\r\rDer Brauvorgang läuft ohne Log-Datei.");
  EXPECT_EQ(fx.notice.shown()[0].title, "Warnung");
  EXPECT_FALSE(logTimer().enabled());
  // The path stays empty after a failed opening, so no file is named that does not exist.
  EXPECT_EQ(logging().brewLog().BrewLogPath(), "");
  seconds(30);
  EXPECT_FALSE(std::filesystem::exists(logFolder())) << "the writer does not create the folder";
}

TEST_F(BrewLogTest, ABrewStartedAndStoppedByTheSequencerLeavesItsClosedLog) {
  f().get<CheckBox>("Rastwahl1").setChecked(true);
  // A rest of 60 minutes outlasts the two minutes of this test, so the brew ends by the stop
  // button alone.
  f().get<Edit>("Solltempwahl1").setText("20");
  f().get<Edit>("Solldauerwahl1").setText("60");
  f().get<BitBtn>("BitBtn1").click();
  ASSERT_EQ(s().processState, ProcessState::Running);
  seconds(60);
  f().get<BitBtn>("BitBtn2").click();  // a pause does not stop the log
  seconds(60);
  f().get<BitBtn>("BitBtn3").click();
  EXPECT_FALSE(logTimer().enabled());
  EXPECT_FALSE(logging().brewLog().isOpen());
  const auto lines = fileLines(logging().brewLog().BrewLogPath());
  // 120 seconds at 5 seconds per line make 24, which includes the paused minute.
  EXPECT_EQ(lines.size(), 24u);
  // Each of the eight fields ends in a semicolon, the last one too. The path is still known after
  // the file was closed.
  for (const auto& line : lines) EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 8) << line;
}

// Fifteen digits hide the noise of binary fractions: 21.1 * 1.1 is written as 23.21, and
// 99.99999999999999, which has sixteen, rounds to 100. Minus zero loses its sign.
TEST(LogLine, NumbersInTheShortestFormWithAtMost15Digits) {
  struct Case { Real value; const char* text; };
  for (const Case c : {Case{72, "72"}, Case{21.5L, "21.5"}, Case{63.25L, "63.25"}, Case{-1.5L, "-1.5"},
                       Case{0, "0"}, Case{-0.0L, "0"}, Case{1.0L / 3, "0.333333333333333"},
                       Case{21.1L * 1.1L, "23.21"}, Case{100, "100"}, Case{99.99999999999999L, "100"}}) {
    EXPECT_EQ(formatLogNumber(c.value), c.text) << static_cast<double>(c.value);
  }
}

TEST(LogLine, TheEightFieldsAndTheFileName) {
  const LocalDateTime at{.year = 2016, .month = 3, .day = 5, .hour = 14, .minute = 35, .second = 17};
  EXPECT_EQ(formatLogLine({at, true, true, false, false, 63.5L, 64}), "05.03.2016;14:35:17;1;1;0;0;63.5;64;");
  // Every field as the date and time texts give it, also at the ends of their ranges.
  const LocalDateTime moments[] = {{.year = 2027, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 59},
                                   {.year = 999, .month = 1, .day = 1, .hour = 0, .minute = 0, .second = 0},
                                   {.year = 12345, .month = 10, .day = 9, .hour = 100, .minute = 7, .second = 60}};
  // The expected text comes from the date and time functions themselves, so this checks that the
  // line agrees with them, even for an hour of 100 or a second of 60.
  for (const auto& m : moments) {
    EXPECT_EQ(formatLogLine({m, false, true, true, true, -2.25L, 0}),
              formatLogDate(m) + ";" + formatLogTime(m) + ";0;1;1;1;-2.25;0;");
  }
  EXPECT_EQ(brewLogFileName("Weizen", {.year = 2016, .month = 3, .day = 5, .hour = 14, .minute = 30, .second = 12}),
            "log_Weizen_05032016143012.log");
  EXPECT_EQ(brewLogFileName("noname", {.year = 2017, .month = 11, .day = 25, .hour = 9, .minute = 5, .second = 7}),
            "log_noname_25112017090507.log");
}

TEST(LogFileOnAFullDisk, ALineThatFailsHalfWayIsTakenBackAndTheFileStaysOpen) {
  const fakes::TempDir dir;
  const auto path = dir / "log.log";
  const std::string line = "05.03.2016;14:35:17;1;1;0;0;63.5;64;\r\n";
  LogFile file;
  ASSERT_TRUE(file.create(path));
  // A disk that is full after one and a half lines.
  std::signal(SIGXFSZ, SIG_IGN);
  // SIGXFSZ is ignored above because a write beyond the limit would otherwise end the test
  // process; ignored, the write simply fails. The old limit is kept to be restored.
  rlimit before{};
  ::getrlimit(RLIMIT_FSIZE, &before);
  rlimit full = before;
  // The line has 38 bytes, so the limit is 57: the first line fits and the second breaks off after
  // 19. Only the soft limit is lowered, which allows raising it again.
  full.rlim_cur = line.size() + line.size() / 2;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
  // The results are stored and checked later, because the limit holds for the whole process and
  // would also hit output that the checks write to a file.
  const bool first = file.append(line);
  const bool second = file.append(line);
  ::setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_TRUE(file.isOpen()) << "the next tick tries again";
  // The half line must be gone by now, or this one would be appended to its remains.
  EXPECT_TRUE(file.append(line));
  EXPECT_EQ(dir.read("log.log"), line + line) << "no half line between them";
}

}  // namespace
}  // namespace treberon::testing

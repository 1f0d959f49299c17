// The on-time summary behind the clock button in the temperature chart.
#include "LogFixture.h"
#include "logging/OnTimeSummary.h"

namespace treberon::testing {
namespace {

// Fractions of a second are cut off, not rounded: 59.9 gives 00:00:59. The hours wrap at a day, so
// 90000 s, which is 25 h, shows as 01:00:00.
TEST(OnTimeSummary, DurationsShowAsTimesOfDay) {
  struct Case { double seconds; const char* text; };
  for (const Case c : {Case{0, "00:00:00"}, Case{5400, "01:30:00"}, Case{59.9, "00:00:59"}, Case{3599, "00:59:59"},
                       Case{90000, "01:00:00"}, Case{86399, "23:59:59"}}) {
    EXPECT_EQ(formatDuration(c.seconds), c.text) << c.seconds;
  }
}

// The total is passed in on its own and is no sum of the loads: 9000 s shows as 02:30:00 although
// the loads add up to 6065 s.
TEST(OnTimeSummary, TheTextNamesTheFourthLoadByItsRole) {
  EXPECT_EQ(onTimeSummaryText({5400, 600, 65, 0}, 9000, "Pumpe"),
            "Einschaltzeiten (hh:mm:ss):\r\rHeizung: \t\t01:30:00\rRührwerk: \t\t00:10:00\rPumpe:    \t\t00:01:05\r"
            "Alarm:      \t\t00:00:00\r\rGesamt:     \t\t02:30:00");
  EXPECT_NE(onTimeSummaryText({}, 0, "Kühlung").find("\rKühlung:    \t\t00:00:00\r"), std::string::npos);
}

class OnTimeSummaryButton : public LogTest {};

TEST_F(OnTimeSummaryButton, ShowsTheSumsOfTheShownRangeInTheNoticeWindow) {
  // Heater on for 1 h 30 min of a 2-hour log at one line a minute.
  loadLog("brew.log", logLines(122, [](int i) { return SampleRow{.heater = i > 1 && i <= 91 ? 1 : 0}; }, 60));
  s().Relais4Role = "Pumpe";
  // Drops any notice from loading the log, so the count below covers the click alone.
  fx.notice.clear();
  f().get<BitBtn>("SpeedButton1").click();
  ASSERT_EQ(fx.notice.shown().size(), 1u);
  const NoticeLayout& shown = fx.notice.shown()[0];
  EXPECT_EQ(shown.message, "Einschaltzeiten (hh:mm:ss):\r\rHeizung: \t\t01:30:00\rRührwerk: \t\t00:00:00\r"
                           "Pumpe:    \t\t00:00:00\rAlarm:      \t\t00:00:00\r\rGesamt:     \t\t01:59:00");
  EXPECT_EQ(shown.title, "Informationen");
  EXPECT_EQ(shown.left, f().left() + 300);
  EXPECT_EQ(shown.top, f().top() + 180);

  // The whole range 1 to 121 is 120 wide. Zooming in takes a quarter, 30, off each end and leaves
  // 31 to 91 with the end excluded. Those 60 rows span 59 one-minute gaps, hence 00:59:00.
  f().get<Button>("Button24").click();  // rows 31 .. 90
  fx.notice.clear();
  f().get<BitBtn>("SpeedButton1").click();
  EXPECT_NE(fx.notice.shown()[0].message.find("Heizung: \t\t00:59:00\r"), std::string::npos);
  EXPECT_NE(fx.notice.shown()[0].message.find("Gesamt:     \t\t00:59:00"), std::string::npos);
}

}  // namespace
}  // namespace treberon::testing

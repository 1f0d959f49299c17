// The countdown of the scheduled start: the label and the start moment for
// targets ahead, in the past and far away, and the picker texts.
#include <gtest/gtest.h>

#include "process/StartCountdown.h"

namespace treberon {
namespace {

// One target and what the countdown must make of it. The label reads days:hours:minutes:seconds,
// and due says that the start must happen now.
struct CountdownCase {
  const char* what;
  LocalDateTime target;
  const char* label;
  bool due;
};

TEST(StartCountdown, LabelAndStartMomentFollowTheTarget) {
  const LocalDateTime now{2026, 12, 21, 8, 0, 0, 0};
  // A past date with its time still ahead counts to that time today, so 1999 at 23:59:59 gives
  // 15:59:59. With both past, or in the very second, the start is due. Five years ahead are 5 ×
  // 365 + 1 = 1826 days, as 2028 is a leap year.
  const CountdownCase cases[] = {
      {"today, ahead", {2026, 12, 21, 9, 30, 15, 0}, "0:01:30:15", false},
      {"date past, time still ahead today", {2026, 12, 10, 9, 0, 0, 0}, "0:01:00:00", false},
      {"date and time both past", {2026, 12, 10, 7, 0, 0, 0}, "0:00:00:00", true},
      {"today, this very second", {2026, 12, 21, 8, 0, 0, 0}, "0:00:00:00", true},
      {"two days and three hours", {2026, 12, 23, 11, 0, 0, 0}, "2:03:00:00", false},
      {"years ahead", {2031, 12, 21, 8, 0, 1, 0}, "1826:00:00:01", false},
      {"years past", {1999, 1, 1, 23, 59, 59, 0}, "0:15:59:59", false},
  };
  for (const auto& c : cases) {
    const CountdownStep step = countdownStep(now, c.target);
    EXPECT_EQ(step.label, c.label) << c.what;
    EXPECT_EQ(step.due, c.due) << c.what;
  }
}

TEST(StartCountdown, PickerTextsAreCheckedAndWrittenBack) {
  EXPECT_EQ(parsePickerDate("29.02.2028"), (LocalDateTime{2028, 2, 29, 0, 0, 0, 0}));
  // Missing seconds count as 0, and a time alone carries the fixed date 1 January 2000. A date
  // alone carries midnight.
  EXPECT_EQ(parsePickerTime("06:30"), (LocalDateTime{2000, 1, 1, 6, 30, 0, 0}));
  EXPECT_EQ(parsePickerTime("23:59:59"), (LocalDateTime{2000, 1, 1, 23, 59, 59, 0}));
  // Wrong in form or absent from the calendar: 2027 is no leap year and April has 30 days.
  for (const char* bad : {"", "29.02.2027", "31.04.2026", "1.13.2026", "12.2026", "01.01.2026.5", "aa.01.2026",
                          "01.01.99999", "01..2026"}) {
    EXPECT_FALSE(parsePickerDate(bad)) << bad;
  }
  for (const char* bad : {"", "24:00", "12:60", "12", "12:00:00:00", "-1:00", "1 2:00"}) {
    EXPECT_FALSE(parsePickerTime(bad)) << bad;
  }
  // One-digit values show that days, months and times are padded to two digits.
  const LocalDateTime t{2026, 3, 5, 7, 8, 9, 0};
  EXPECT_EQ(formatPickerDate(t), "05.03.2026");
  EXPECT_EQ(formatPickerTime(t), "07:08:09");
}

}  // namespace
}  // namespace treberon

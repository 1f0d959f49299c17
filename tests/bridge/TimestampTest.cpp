/*
 * Turns fixed moments into text for given locales and compares them with strings written out by
 * hand, then checks that the system source gives what formatTimestamp gives for the current time
 * and the system locale. The first test needs no clock, while the second reads it before and after
 * the source does.
 */
#include <gtest/gtest.h>

#include "Timestamp.h"

namespace fuehlwerk {
namespace {

TEST(Timestamp, ShortDateAndLongTimeAsOnAWindowsSystem) {
  struct Case {
    QLocale locale;
    QDateTime when;
    const char* expected;
  };
  const QDate day(2016, 3, 15);
  // The last two rows lie one millisecond apart: 00:00:00.000 gives the date alone, 00:00:00.001
  // already shows 00:00:00. The test is therefore on the whole time, not on the seconds printed.
  const Case cases[] = {
      {QLocale(QLocale::German, QLocale::Germany), QDateTime(day, QTime(14, 5, 30)), "15.03.2016 14:05:30"},
      {QLocale(QLocale::German, QLocale::Germany), QDateTime(QDate(2016, 1, 2), QTime(7, 0, 1)), "02.01.2016 07:00:01"},
      {QLocale(QLocale::English, QLocale::UnitedKingdom), QDateTime(day, QTime(14, 5, 30)), "15/03/2016 14:05:30"},
      {QLocale(QLocale::English, QLocale::UnitedStates), QDateTime(day, QTime(14, 5, 30)), "3/15/2016 2:05:30 PM"},
      // At exactly midnight the time is left out.
      {QLocale(QLocale::German, QLocale::Germany), QDateTime(day, QTime(0, 0, 0)), "15.03.2016"},
      {QLocale(QLocale::German, QLocale::Germany), QDateTime(day, QTime(0, 0, 0, 1)), "15.03.2016 00:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatTimestamp(c.when, c.locale), QString::fromLatin1(c.expected)) << c.expected;
  }
}

TEST(Timestamp, SystemSourceFormatsTheCurrentTimeInTheSystemLocale) {
  SystemTimestampSource source;
  const QString before = formatTimestamp(QDateTime::currentDateTime(), QLocale::system());
  const QString text = source.currentTimestampText();
  const QString after = formatTimestamp(QDateTime::currentDateTime(), QLocale::system());
  // Either side, so a second turning over in between cannot fail this.
  EXPECT_TRUE(text == before || text == after) << text.toStdString();
}

}  // namespace
}  // namespace fuehlwerk

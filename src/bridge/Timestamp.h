#pragma once
// Date and time at the start of a temperature line.
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace fuehlwerk {

// What the window needs of the clock: the current date and time as line text.
class TimestampSource {
 public:
  virtual ~TimestampSource() = default;
  virtual QString currentTimestampText() = 0;
};

// The locale's short date and long time separated by a blank, read as a
// Windows system has them: a four-digit year and no time zone (German:
// "15.03.2016 14:05:30"). At exactly midnight the time is left out.
QString formatTimestamp(const QDateTime& when, const QLocale& locale);

class SystemTimestampSource final : public TimestampSource {
 public:
  QString currentTimestampText() override;
};

}  // namespace fuehlwerk

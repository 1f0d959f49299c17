#pragma once
// Local civil date and time, as the wall clock shows it.
#include <cstdint>
#include <string>

namespace treberon {

struct LocalDateTime {
  int year = 2000;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  // Milliseconds since 1970-01-01 00:00 of the same civil time (no zone).
  std::int64_t toCivilMs() const;
  static LocalDateTime fromCivilMs(std::int64_t civilMs);
  // 1 = Sunday ... 7 = Saturday.
  int dayOfWeek() const;

  bool operator==(const LocalDateTime&) const = default;
};

}  // namespace treberon

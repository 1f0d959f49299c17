/*
 * Builds the German on-time text for the notice window: each load's seconds go through one
 * duration formatter, and the total line shows the length of the viewed range, not the sum of the
 * loads.
 */
#include "logging/OnTimeSummary.h"

#include <cmath>
#include <cstdint>

#include "core/Numbers.h"

namespace treberon {
namespace {

std::string twoDigits(std::int64_t value) {
  std::string s = numbers::formatInt(value);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string formatDuration(double seconds) {
  constexpr std::int64_t kDay = 86400;
  // The sign and any fraction are dropped, so -90061.7 becomes 90061; the remainder by a day is
  // 3661, shown as 01:01:01.
  const auto whole = static_cast<std::int64_t>(std::floor(std::fabs(seconds)));
  const std::int64_t ofDay = whole % kDay;
  return twoDigits(ofDay / 3600) + ":" + twoDigits(ofDay / 60 % 60) + ":" + twoDigits(ofDay % 60);
}

std::string onTimeSummaryText(const std::array<double, kLoggedLoads>& on, double viewDurationSeconds,
                              const std::string& relais4Role) {
  const auto at = [&on](LoggedLoad load) { return formatDuration(on[static_cast<std::size_t>(load)]); };
  return "Einschaltzeiten (hh:mm:ss):\r\rHeizung: \t\t" + at(LoggedLoad::Heizung) + "\r" + "Rührwerk: \t\t" +
         at(LoggedLoad::Ruehrwerk) + "\r" + relais4Role + ":    \t\t" + at(LoggedLoad::Pumpe) + "\r" + "Alarm:      \t\t" +
         at(LoggedLoad::Alarm) + "\r" + "\r" + "Gesamt:     \t\t" + formatDuration(viewDurationSeconds);
}

}  // namespace treberon

/*
 * Reads the date and time cells of a row strictly: both go through the same digit splitter, then
 * through range checks, and only a real calendar moment becomes seconds. Anything else yields
 * nothing, which ends the chart lines at that row.
 */
#include "logging/LogMoment.h"

#include <array>

#include "core/DateTime.h"

namespace treberon {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Splits "a<sep>b<sep>c" into whole numbers of 1 to maxDigits[i] digits.
template <std::size_t N>
bool numberFields(std::string_view s, char separator, const std::array<int, N>& maxDigits, std::size_t required,
                  std::array<int, N>& out, std::array<int, N>& digits) {
  std::size_t field = 0;
  out.fill(0);
  digits.fill(0);
  for (char c : s) {
    if (c == separator) {
      // Refuses an empty field and a separator too many; the second check also keeps the index
      // inside the arrays.
      if (digits[field] == 0 || ++field == N) return false;
    } else if (c >= '0' && c <= '9') {
      // The digit limit keeps the sum below from overflowing.
      if (++digits[field] > maxDigits[field]) return false;
      out[field] = out[field] * 10 + (c - '0');
    } else {
      return false;
    }
  }
  // "14:35" ends in field 1, which is enough where two fields are required; the seconds keep their
  // 0. "14:35:" fails, as its last field has no digit.
  return digits[field] > 0 && field + 1 >= required;
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int month, int year) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<double> logMomentSeconds(std::string_view date, std::string_view time) {
  std::array<int, 3> d{}, dDigits{};
  if (!numberFields<3>(trimmed(date), '.', {2, 2, 4}, 3, d, dDigits)) return std::nullopt;
  if (dDigits[2] != 2 && dDigits[2] != 4) return std::nullopt;
  const int year = dDigits[2] == 2 ? 2000 + d[2] : d[2];
  // The month is checked first because daysIn uses it as an index.
  if (d[1] < 1 || d[1] > 12 || d[0] < 1 || d[0] > daysIn(d[1], year)) return std::nullopt;

  std::array<int, 3> t{}, tDigits{};
  if (!numberFields<3>(trimmed(time), ':', {2, 2, 2}, 2, t, tDigits)) return std::nullopt;
  if (t[0] > 23 || t[1] > 59 || t[2] > 59) return std::nullopt;

  const LocalDateTime at{.year = year, .month = d[1], .day = d[0], .hour = t[0], .minute = t[1], .second = t[2]};
  return static_cast<double>(at.toCivilMs() / 1000);
}

}  // namespace treberon

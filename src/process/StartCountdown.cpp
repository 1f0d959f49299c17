/*
 * Turns the present moment and the target into a countdown step, and converts the picker texts to
 * and from dates and times. Both parsers split their text with the same strict digit splitter and
 * then check the ranges; nothing here keeps state between calls.
 */
#include "process/StartCountdown.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/Numbers.h"

namespace treberon {
namespace {

constexpr std::int64_t kDaySeconds = 86400;

// Whole numbers separated by `separator`, each of one to `maxDigits` digits.
std::optional<std::vector<int>> fields(const std::string& text, char separator, std::size_t maxDigits) {
  std::vector<int> out;
  std::size_t start = 0;
  for (;;) {
    // Without another separator the field runs to the end of the text; a trailing separator leaves
    // an empty last field, which is refused.
    const std::size_t end = std::min(text.find(separator, start), text.size());
    const std::string part = text.substr(start, end - start);
    if (part.empty() || part.size() > maxDigits) return std::nullopt;
    for (char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    out.push_back(static_cast<int>(*numbers::parseInt(part)));
    if (end == text.size()) return out;
    start = end + 1;
  }
}

}  // namespace

CountdownStep countdownStep(const LocalDateTime& now, const LocalDateTime& target) {
  const LocalDateTime todayAtTime{now.year, now.month, now.day, target.hour, target.minute, target.second, 0};
  // The later moment wins: a target of 1 May 08:00, seen on 3 May at 07:00, starts that day at
  // 08:00; seen at 09:00 it is due.
  const std::int64_t startMs = std::max(target.toCivilMs(), todayAtTime.toCivilMs());
  const std::int64_t nowMs = now.toCivilMs();
  CountdownStep step;
  step.due = nowMs >= startMs;
  // Fractions are dropped, so during the last 999 ms the label shows zero while due is still
  // false.
  const std::int64_t left = step.due ? 0 : (startMs - nowMs) / 1000;
  const std::int64_t rest = left % kDaySeconds;
  char text[48];
  // 93784 seconds give "1:02:03:04".
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld:%02lld", static_cast<long long>(left / kDaySeconds),
                static_cast<long long>(rest / 3600), static_cast<long long>((rest / 60) % 60),
                static_cast<long long>(rest % 60));
  step.label = text;
  return step;
}

std::optional<LocalDateTime> parsePickerDate(const std::string& text) {
  const auto f = fields(text, '.', 4);
  // The count is tested before the fields are read by index; a two-digit year is refused.
  if (!f || f->size() != 3 || (*f)[2] < 1900 || (*f)[2] > 9999) return std::nullopt;
  const LocalDateTime t{(*f)[2], (*f)[1], (*f)[0], 0, 0, 0, 0};
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31) return std::nullopt;
  // A day the month does not have (31.02.) comes back as another date.
  if (LocalDateTime::fromCivilMs(t.toCivilMs()) != t) return std::nullopt;
  return t;
}

std::optional<LocalDateTime> parsePickerTime(const std::string& text) {
  const auto f = fields(text, ':', 2);
  if (!f || f->size() < 2 || f->size() > 3) return std::nullopt;
  LocalDateTime t;
  t.hour = (*f)[0];
  t.minute = (*f)[1];
  t.second = f->size() == 3 ? (*f)[2] : 0;
  // Upper limits are enough, since the splitter lets no minus sign through.
  if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}

std::string formatPickerDate(const LocalDateTime& t) {
  char text[24];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", t.day, t.month, t.year);
  return text;
}

std::string formatPickerTime(const LocalDateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

}  // namespace treberon

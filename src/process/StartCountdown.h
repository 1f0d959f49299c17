#pragma once
// The countdown of the scheduled start: when the brew starts and what the
// label shows until then, and the texts of the date and time pickers.
#include <optional>
#include <string>

#include "core/DateTime.h"

namespace treberon {

struct CountdownStep {
  std::string label;  // days + ":" + hh:mm:ss still to go
  bool due = false;   // the start moment has come
};

// `target` is the chosen date at the chosen time of day. A date in the past
// with the time still ahead today starts at that time today; a date and
// time both past start at once. The label counts whole seconds down to the
// moment the start will come, never below zero.
CountdownStep countdownStep(const LocalDateTime& now, const LocalDateTime& target);

// "dd.mm.yyyy" and "hh:mm:ss" (seconds may be left out); nothing for a text
// that is no valid date or time.
std::optional<LocalDateTime> parsePickerDate(const std::string& text);
std::optional<LocalDateTime> parsePickerTime(const std::string& text);
std::string formatPickerDate(const LocalDateTime& t);
std::string formatPickerTime(const LocalDateTime& t);

}  // namespace treberon

#pragma once
// The range checks of whole-number fields, run when a field is left.
#include <string>

#include "core/Controls.h"
#include "core/NoticeWindow.h"

namespace treberon {

inline constexpr const char* kInvalidInput = "Unerlaubte Eingabe!";
// Where "Unerlaubte Eingabe!" opens, from the main window's top left corner.

// A text that is not a whole number, or one outside min … max, becomes the
// fallback text and the brewer is told once. Returns true when the text was
// kept.
bool ValidateIntegerField(Edit& edit, long long min, long long max, const std::string& fallback,
                          NoticeWindow& notice);

// Keeps a whole-number field between two others: "fail" (just put there by
// ValidateIntegerField) silently becomes the middle of the neighbours, a
// value below the lower or above the upper neighbour becomes the middle
// with the message.
void ValidateBetweenNeighbours(Edit& edit, const Edit& lower, const Edit& upper, NoticeWindow& notice);

// The exit check of a pulse temperature: 0 … 99, then between its
// neighbours.
void validatePulseTemperature(Edit& edit, const Edit& lower, const Edit& upper, NoticeWindow& notice);

}  // namespace treberon

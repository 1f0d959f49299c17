/*
 * Compares a parsed reading with the one stored before it. The store starts at 0, so a first 20.0
 * is refused and a second 20.0 accepted.
 */
#include "links/ReadingCheck.h"

#include <cmath>

namespace treberon {

bool ReadingCheck::accept(const std::string& text) {
  const auto value = numbers::parseReal(text);
  if (!value || !std::isfinite(*value)) return false;
  const Real previous = ArduinoLastValue_;
  ArduinoLastValue_ = *value;
  const Real d = ArduinoLastValue_ - previous;
  return ArduinoLastValue_ >= 0 && ArduinoLastValue_ < 110 && d >= -5 && d <= 5;
}

}  // namespace treberon

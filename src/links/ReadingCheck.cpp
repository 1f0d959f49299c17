#include "links/ReadingCheck.h"

#include <cmath>
#include <cstdlib>

namespace treberon {

bool ReadingCheck::accept(const std::string& text) {
  const auto value = numbers::parseReal(text);
  return value && accept(*value);
}

bool ReadingCheck::shortedLine(Real value) const {
  return value == 0 && !(lastBelieved_ && std::llabs(tenths(*lastBelieved_)) <= kMaxJumpTenths);
}

bool ReadingCheck::accept(Real value) {
  if (!std::isfinite(value) || shortedLine(value)) return false;
  const std::optional<Real> previous = previous_;
  previous_ = value;
  if (!inRange(value)) return false;
  if (previous) {
    // In whole tenths of a degree, as the readings are given: in binary
    // floating point 34.9 - 29.9 lies just above 5 and 39.9 - 34.9 just
    // below, and a step of exactly 5 K would be judged both ways.
    const std::int64_t d = tenths(value) - tenths(*previous);
    if (d < -kMaxJumpTenths || d > kMaxJumpTenths) return false;
  }
  lastBelieved_ = value;
  return true;
}

std::int64_t ReadingCheck::tenths(Real value) { return numbers::roundHalfEven(value * 10); }

}  // namespace treberon

#include "links/ReadingCheck.h"

#include <cmath>

namespace treberon {

bool ReadingCheck::accept(const std::string& text) {
  const auto value = numbers::parseReal(text);
  return value && accept(*value);
}

bool ReadingCheck::shortedLine(Real value) const {
  return value == 0 && !(lastBelieved_ && std::fabs(*lastBelieved_) <= kMaxJumpK);
}

bool ReadingCheck::accept(Real value) {
  if (!std::isfinite(value) || shortedLine(value)) return false;
  const std::optional<Real> previous = previous_;
  previous_ = value;
  if (!inRange(value)) return false;
  if (previous) {
    const Real d = value - *previous;
    if (d < -kMaxJumpK || d > kMaxJumpK) return false;
  }
  lastBelieved_ = value;
  return true;
}

}  // namespace treberon

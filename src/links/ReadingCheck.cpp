#include "links/ReadingCheck.h"

#include <cmath>

namespace treberon {

bool ReadingCheck::accept(const std::string& text) {
  const auto value = numbers::parseReal(text);
  return value && accept(*value);
}

bool ReadingCheck::accept(Real value) {
  if (!std::isfinite(value)) return false;
  const std::optional<Real> previous = previous_;
  previous_ = value;
  if (!inRange(value)) return false;
  if (!previous) return true;
  const Real d = value - *previous;
  return d >= -kMaxJumpK && d <= kMaxJumpK;
}

}  // namespace treberon

/*
 * Reads the scale factor from its field anew on each call, with 1.0 as the fallback.
 */
#include "core/WindowScale.h"

#include "core/Numbers.h"

namespace treberon {

double windowScale(const Form& mainWindow) {
  const Control* field = mainWindow.find("Edit95");
  if (field == nullptr) return 1.0;
  const auto x = numbers::parseReal(field->text());
  if (!x) return 1.0;
  const auto scale = static_cast<double>(*x);
  // Out-of-range numbers are not clamped: 1.7 gives 1.0, not 1.6.
  return scale >= kMinWindowScale && scale <= kMaxWindowScale ? scale : 1.0;
}

}  // namespace treberon

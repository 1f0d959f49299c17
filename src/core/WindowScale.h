#pragma once
// The window scale factor the brewer sets in Edit95 ("Fensterskalierung")
// of the main window: every window and dialog of the program is drawn at
// its declared size times this factor.
#include "core/Form.h"

namespace treberon {

inline constexpr double kMinWindowScale = 0.6;
inline constexpr double kMaxWindowScale = 1.6;

// The field's number from 0.6 to 1.6 as it reads now; 1.0 for any other text.
double windowScale(const Form& mainWindow);

}  // namespace treberon

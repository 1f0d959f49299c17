#pragma once
// When a rest's time starts to count. The mode is held as the text of the
// rest's mode button; the button shows a picture for it.
#include <optional>
#include <string>
#include <string_view>

#include "core/Controls.h"

namespace treberon {

enum class RestStartMode {
  AboveTarget,  // "Bei Rasttemperaturüberschreitung"
  Independent,  // "Temperaturunabhängig"
  BelowTarget,  // "Bei Rasttemperaturunterschreitung"
};

const char* restStartModeText(RestStartMode mode);
// Nothing for a text outside the three.
std::optional<RestStartMode> parseRestStartMode(std::string_view text);

// The picture of a mode text, relative to the program folder; any other
// text shows the clock.
const char* restStartModePicture(std::string_view text);

// Fire → ice → clock → fire; any other text starts the cycle at fire.
std::string nextRestStartModeText(std::string_view text);

// The mode text of a new rest and of an empty recipe line.
inline constexpr const char* kDefaultRestStartModeText = "Bei Rasttemperaturüberschreitung";

// Loads the picture of the button's mode.
void ShowRestStartMode(BitBtn& button);
// The click of a mode button: the next mode, then its picture.
void NextRestStartMode(BitBtn& button);
// Gives the button a mode text and its picture.
void setRestStartMode(BitBtn& button, const std::string& modeText);

}  // namespace treberon

#pragma once
// When a rest's time starts to count. On screen and in the recipe file the
// mode is the text of the rest's mode button (with a picture for it); the
// brew works on the enum.
#include <optional>
#include <string>
#include <string_view>

#include "core/Controls.h"
#include "core/RestStartModeText.h"

namespace treberon {

// Nothing for a text outside the three (compared exactly).
std::optional<RestStartMode> parseRestStartMode(std::string_view text);

// The default start mode as the setup file keeps it: 1 above, 2 below,
// 0 (and any other number) independent.
RestStartMode restStartModeOfNumber(int number);
int restStartModeNumber(RestStartMode mode);

// The picture of a mode text, relative to the program folder; any other
// text shows the clock.
const char* restStartModePicture(std::string_view text);

// Fire → ice → clock → fire; any other text starts the cycle at fire.
std::string nextRestStartModeText(std::string_view text);

// The mode text of a new rest and of an empty recipe line.
inline constexpr const char* kDefaultRestStartModeText = restStartModeText(RestStartMode::AboveTarget);

// Loads the picture of the button's mode.
void ShowRestStartMode(BitBtn& button);
// The click of a mode button: the next mode, then its picture.
void NextRestStartMode(BitBtn& button);
// Gives the button a mode text and its picture.
void setRestStartMode(BitBtn& button, const std::string& modeText);

}  // namespace treberon

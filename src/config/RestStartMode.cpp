/*
 * Converts a rest's start mode between button text, enum, setup number and picture. The button's
 * text is the only place the mode is held here: a click reads it, works out the following text and
 * writes that back, then the picture is chosen from it.
 */
#include "config/RestStartMode.h"

namespace treberon {

std::optional<RestStartMode> parseRestStartMode(std::string_view text) {
  for (RestStartMode mode : {RestStartMode::AboveTarget, RestStartMode::Independent, RestStartMode::BelowTarget}) {
    if (text == restStartModeText(mode)) return mode;
  }
  return std::nullopt;
}

// Not every number survives a round trip: 7 gives Independent, which restStartModeNumber turns
// into 0.
RestStartMode restStartModeOfNumber(int number) {
  return number == 1 ? RestStartMode::AboveTarget : number == 2 ? RestStartMode::BelowTarget : RestStartMode::Independent;
}

int restStartModeNumber(RestStartMode mode) {
  switch (mode) {
    case RestStartMode::AboveTarget: return 1;
    case RestStartMode::Independent: return 0;
    case RestStartMode::BelowTarget: return 2;
  }
  return 0;
}

const char* restStartModePicture(std::string_view text) {
  const auto mode = parseRestStartMode(text);
  if (!mode) return "Graphics/Uhr.bmp";
  switch (*mode) {
    case RestStartMode::AboveTarget: return "Graphics/Feuer.bmp";
    case RestStartMode::Independent: return "Graphics/Uhr.bmp";
    case RestStartMode::BelowTarget: return "Graphics/Eis.bmp";
  }
  return "Graphics/Uhr.bmp";
}

// An unknown text shows the clock picture, yet its next step is AboveTarget, just as after
// Independent.
std::string nextRestStartModeText(std::string_view text) {
  const auto mode = parseRestStartMode(text);
  if (!mode) return restStartModeText(RestStartMode::AboveTarget);
  switch (*mode) {
    case RestStartMode::AboveTarget: return restStartModeText(RestStartMode::BelowTarget);
    case RestStartMode::BelowTarget: return restStartModeText(RestStartMode::Independent);
    case RestStartMode::Independent: return restStartModeText(RestStartMode::AboveTarget);
  }
  return restStartModeText(RestStartMode::AboveTarget);
}

void ShowRestStartMode(BitBtn& button) { button.setPicture(restStartModePicture(button.text())); }

void NextRestStartMode(BitBtn& button) { setRestStartMode(button, nextRestStartModeText(button.text())); }

// The text must be set first, since ShowRestStartMode reads it back to choose the picture;
// reversed, the button would show the previous mode's picture.
void setRestStartMode(BitBtn& button, const std::string& modeText) {
  button.setText(modeText);
  ShowRestStartMode(button);
}

}  // namespace treberon

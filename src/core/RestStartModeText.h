#pragma once
// When a rest's time starts to count, and the one place of its three texts:
// the window declaration, the setup and recipe files and the brew all take
// them from here.
namespace treberon {

enum class RestStartMode {
  AboveTarget,  // counts once the reading reaches the target
  Independent,  // counts at once
  BelowTarget,  // counts once the reading falls to the target
};

constexpr const char* restStartModeText(RestStartMode mode) {
  switch (mode) {
    case RestStartMode::AboveTarget: return "Bei Rasttemperaturüberschreitung";
    case RestStartMode::Independent: return "Temperaturunabhängig";
    case RestStartMode::BelowTarget: return "Bei Rasttemperaturunterschreitung";
  }
  return "";
}

}  // namespace treberon

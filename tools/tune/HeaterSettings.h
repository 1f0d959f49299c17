#pragma once
// The heater's settings that suit a kettle: the band below the target, the
// gradient limit, the holding hysteresis and the pulse times of the five
// stages, by the main window's controls and the SetupFile's keys.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/Form.h"

namespace treberon::tune {

inline constexpr int kStages = 5;

struct HeaterSettings {
  double bandK = 2.0;              // ComboBox13 "Taktungstemperatur"
  double gradientKPerMin = 1.0;    // ComboBox25 "Überschwingungsdämpfung"
  double hysteresisK = 2.0;        // ComboBox26 "Schalthysterese Heizung"
  std::array<int, kStages> pulseOnS{5, 5, 5, 5, 5};
  std::array<int, kStages> pulseOffS{5, 5, 5, 5, 5};
  std::array<int, kStages - 1> stageLimitsC{60, 70, 80, 90};  // kept as the brewer set them

  bool operator==(const HeaterSettings&) const = default;
};

// Each field's range, as its list offers it.
inline constexpr double kBandMaxK = 99.9;
inline constexpr double kGradientMinKPerMin = 0.1;
inline constexpr double kGradientMaxKPerMin = 3.0;
inline constexpr double kHysteresisMaxK = 3.0;
inline constexpr int kPulseMaxS = 100;

// A value as its list shows it ("2.0", "5").
struct SettingValue {
  int setupLine = 0;         // 1 … 112
  std::string control;       // "ComboBox13"
  std::string label;         // German, for the listing
  std::string text;
};
std::vector<SettingValue> settingValues(const HeaterSettings& s);

// The settings as the form shows them; nothing when a field holds no value
// of its range.
std::optional<HeaterSettings> readHeaterSettings(const Form& form1);
// Puts the settings into the controls, as a brewer's choice would.
void applyHeaterSettings(Form& form1, const HeaterSettings& s);

// Into each field's range and onto its list's steps.
HeaterSettings clampToRanges(HeaterSettings s);

// The stage (0 … 4) whose pulses act at a target.
int stageIndexFor(double targetC, const HeaterSettings& s);

}  // namespace treberon::tune

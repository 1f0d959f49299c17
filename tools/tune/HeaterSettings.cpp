/*
 * Carries the heater's settings between the main window's controls and a HeaterSettings, and lists
 * them with their SetupFile lines. settingValues is the one table of control, line and text, and
 * applyHeaterSettings walks it to pick each value from its list. Picking works by equal text, so
 * calculated values should go through clampToRanges first, which rounds them to tenths. The stage
 * limits are only read from the form, never listed or written back.
 */
#include "HeaterSettings.h"

#include <algorithm>
#include <cmath>

#include "actuators/PulseStage.h"
#include "core/Numbers.h"

namespace treberon::tune {
namespace {

// These four tables are read with the same stage index, so their order must stay in step. The
// control numbers follow no even pattern: the last stage has ComboBox24 for on and ComboBox23 for
// off.
constexpr std::array<const char*, kStages> kOnLists{"ComboBox14", "ComboBox17", "ComboBox19", "ComboBox21", "ComboBox24"};
constexpr std::array<const char*, kStages> kOffLists{"ComboBox15", "ComboBox18", "ComboBox20", "ComboBox22", "ComboBox23"};
constexpr std::array<int, kStages> kOnLines{28, 30, 32, 34, 36};
constexpr std::array<int, kStages> kOffLines{29, 31, 33, 35, 37};

std::string tenths(double v) { return numbers::formatFixed(v, 18, 1); }

double onTenths(double v, double low, double high) { return std::clamp(std::round(v * 10) / 10, low, high); }

// `i` counts from 0, the label from 1. The last stage has no limit of its own and is named by its
// upper end.
std::string stageName(std::size_t i) {
  return i + 1 < kStages ? "Stufe " + std::to_string(i + 1) : std::string("bis 100 °C");
}

std::optional<double> decimal(const Form& form, const char* name, double low, double high) {
  const auto v = numbers::parseReal(form.get<ComboBox>(name).text());
  if (!v || *v < low || *v > high) return std::nullopt;
  return static_cast<double>(*v);
}

std::optional<int> whole(const std::string& text, int low, int high) {
  const auto v = numbers::parseInt(text);
  if (!v || *v < low || *v > high) return std::nullopt;
  return static_cast<int>(*v);
}

}  // namespace

// Gives 13 entries: three single values, then an on and an off pulse for each of the five stages.
// The texts must be written just as the lists show them, "2.0" and not "2", or applyHeaterSettings
// will not find them.
std::vector<SettingValue> settingValues(const HeaterSettings& s) {
  std::vector<SettingValue> out{{27, "ComboBox13", "Puls- / Gradientbereich (K)", tenths(s.bandK)},
                                {38, "ComboBox25", "Zulässiger Gradient (K / min.)", tenths(s.gradientKPerMin)},
                                {39, "ComboBox26", "Heizungshysterese (K)", tenths(s.hysteresisK)}};
  for (std::size_t i = 0; i < kStages; ++i) {
    out.push_back({kOnLines[i], kOnLists[i], "Einschaltpuls " + stageName(i) + " (s)", std::to_string(s.pulseOnS[i])});
    out.push_back({kOffLines[i], kOffLists[i], "Ausschaltpuls " + stageName(i) + " (s)", std::to_string(s.pulseOffS[i])});
  }
  return out;
}

// All or nothing: one field that is no number or is out of its range gives no settings, so a
// caller never gets defaults mixed in with the brewer's values.
std::optional<HeaterSettings> readHeaterSettings(const Form& form1) {
  HeaterSettings s;
  const auto band = decimal(form1, "ComboBox13", 0, kBandMaxK);
  const auto gradient = decimal(form1, "ComboBox25", kGradientMinKPerMin, kGradientMaxKPerMin);
  const auto hysteresis = decimal(form1, "ComboBox26", 0, kHysteresisMaxK);
  if (!band || !gradient || !hysteresis) return std::nullopt;
  s.bandK = *band;
  s.gradientKPerMin = *gradient;
  s.hysteresisK = *hysteresis;
  for (std::size_t i = 0; i < kStages; ++i) {
    const auto on = whole(form1.get<ComboBox>(kOnLists[i]).text(), 0, kPulseMaxS);
    const auto off = whole(form1.get<ComboBox>(kOffLists[i]).text(), 0, kPulseMaxS);
    if (!on || !off) return std::nullopt;
    s.pulseOnS[i] = *on;
    s.pulseOffS[i] = *off;
  }
  // Four limits part the five stages, hence one entry fewer than the pulse tables.
  const std::array<const char*, kStages - 1> limits{"Edit83", "Edit84", "Edit85", "Edit86"};
  for (std::size_t i = 0; i < limits.size(); ++i) {
    const auto limit = whole(form1.get<Edit>(limits[i]).text(), 0, 100);
    if (!limit) return std::nullopt;
    s.stageLimitsC[i] = *limit;
  }
  return s;
}

void applyHeaterSettings(Form& form1, const HeaterSettings& s) {
  for (const SettingValue& v : settingValues(s)) {
    ComboBox& list = form1.get<ComboBox>(v.control);
    const auto& items = list.items();
    // A text that the list does not hold leaves that control as it was; the other settings are
    // still applied.
    const auto it = std::find(items.begin(), items.end(), v.text);
    // A pick from the list, as the brewer makes it: its change handler runs.
    if (it != items.end()) list.select(static_cast<int>(it - items.begin()));
  }
}

HeaterSettings clampToRanges(HeaterSettings s) {
  s.bandK = onTenths(s.bandK, 0, kBandMaxK);
  s.gradientKPerMin = onTenths(s.gradientKPerMin, kGradientMinKPerMin, kGradientMaxKPerMin);
  s.hysteresisK = onTenths(s.hysteresisK, 0, kHysteresisMaxK);
  // Pulses are whole seconds and need no rounding. The stage limits pass through unchanged.
  for (auto* list : {&s.pulseOnS, &s.pulseOffS}) {
    for (int& v : *list) v = std::clamp(v, 0, kPulseMaxS);
  }
  return s;
}

int stageIndexFor(double targetC, const HeaterSettings& s) {
  // stageFor counts the stages from 1, the pulse arrays from 0.
  return PulseStage::stageFor(static_cast<Real>(targetC), s.stageLimitsC) - 1;
}

}  // namespace treberon::tune

#pragma once
// The controls of each load on the main window, and what its toggle says:
// a toggle offers the other kind of control, "Manuell" while the load is
// under automatic control, "Auto" while it is under manual control.
#include "core/Controls.h"
#include "relays/LoadStates.h"

namespace treberon {

inline constexpr const char* kOffersManual = "Manuell";
inline constexpr const char* kOffersAutomatic = "Auto";

struct LoadControlNames {
  const char* manualSwitch;  // Button9, Button8, Button10, Button11
  const char* toggle;        // Button13 .. Button16
  const char* lptRelays;     // ComboBox9 .. ComboBox12
  const char* picture;       // Image2, Image3, Image4, Image6
};

constexpr LoadControlNames loadControlNames(Actuator load) {
  switch (load) {
    case Actuator::Heater: return {"Button9", "Button13", "ComboBox9", "Image2"};
    case Actuator::Stirrer: return {"Button8", "Button14", "ComboBox10", "Image3"};
    case Actuator::Fourth: return {"Button10", "Button15", "ComboBox11", "Image4"};
    case Actuator::Alarm: return {"Button11", "Button16", "ComboBox12", "Image6"};
  }
  return {"", "", "", ""};
}

// The automatic controls switch a load only while this holds.
inline bool underAutomaticControl(const Button& toggle) { return toggle.caption() == kOffersManual; }

}  // namespace treberon

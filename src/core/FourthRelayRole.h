#pragma once
// The role of the fourth relay. Its text (`Relais4Role`) is kept as the
// setup file holds it, whatever it reads; what the program does with the
// relay follows from the role derived here: only "Kühlung" makes it the
// cooler, any other text a pump.
#include <string_view>

namespace treberon {

enum class FourthRelayRole { Cooling, Pump };

inline constexpr const char* kCoolingRoleText = "Kühlung";
inline constexpr const char* kPumpRoleText = "Pumpe";

constexpr FourthRelayRole fourthRelayRole(std::string_view roleText) {
  return roleText == kCoolingRoleText ? FourthRelayRole::Cooling : FourthRelayRole::Pump;
}

constexpr const char* roleText(FourthRelayRole role) {
  switch (role) {
    case FourthRelayRole::Cooling: return kCoolingRoleText;
    case FourthRelayRole::Pump: return kPumpRoleText;
  }
  return kPumpRoleText;
}

}  // namespace treberon

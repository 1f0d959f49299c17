/*
 * Turns a load and the role of the fourth one into German display texts, picture paths and a
 * reference to its state word. Captions and hints build on actuatorName, while file names and the
 * first word of a hint have word tables of their own.
 */
#include "actuators/ActuatorTexts.h"

#include <algorithm>

namespace treberon {
namespace {

// The word in the picture file names.
std::string pictureWord(Actuator load, const std::string& role) {
  switch (load) {
    case Actuator::Heater: return "Feuer";
    case Actuator::Stirrer: return "Ruehrwerk";
    // The role goes into the file name unchanged, so "Kühlung" keeps its umlaut, unlike
    // "Ruehrwerk".
    case Actuator::Fourth: return role;
    case Actuator::Alarm: return "Alarm";
  }
  return role;
}

// The first word of the picture hint, as German joins it to "Anzeige".
std::string displayWord(Actuator load, const std::string& role) {
  switch (load) {
    case Actuator::Heater: return "Heizungs";
    case Actuator::Stirrer: return "Rührwerks";
    // "Pumpe" joins with an n, other roles with an s: "Kühlung" gives "Kühlungs-Anzeige".
    case Actuator::Fourth: return role == "Pumpe" ? "Pumpen" : role + "s";
    case Actuator::Alarm: return "Alarm";
  }
  return role;
}

}  // namespace

std::string actuatorName(Actuator load, const std::string& role) {
  switch (load) {
    case Actuator::Heater: return "Heizung";
    case Actuator::Stirrer: return "Rührwerk";
    case Actuator::Fourth: return role;
    case Actuator::Alarm: return "Alarm";
  }
  return role;
}

std::string onCaption(Actuator load, const std::string& role) { return actuatorName(load, role) + " Ein"; }

std::string offCaption(Actuator load, const std::string& role) { return actuatorName(load, role) + " Aus"; }

std::string statusPicture(Actuator load, const std::string& role, bool on) {
  return "Graphics/" + pictureWord(load, role) + (on ? "-ein.bmp" : "-aus.bmp");
}

std::string statusHint(Actuator load, const std::string& role) {
  const std::string name = actuatorName(load, role);
  return displayWord(load, role) + "-Anzeige:\r\nGrün: " + name + " ist eingeschaltet\r\nOrange: " + name +
         " ist ausgeschaltet";
}

int& actuatorState(SharedState& state, Actuator load) {
  switch (load) {
    case Actuator::Heater: return state.HeaterState;
    case Actuator::Stirrer: return state.StirrerState;
    // The fourth load uses PumpState whatever its role, cooling included.
    case Actuator::Fourth: return state.PumpState;
    case Actuator::Alarm: return state.AlarmState;
  }
  return state.AlarmState;
}

// Index 2 gives 3; an index of -1 gives 0, which max lifts to 1.
int onState(const ComboBox& lptRelays) { return std::max(lptRelays.itemIndex() + 1, 1); }

}  // namespace treberon

#pragma once
// What the program shows of each of the four loads: the name in the switch
// captions, the status pictures and their hints, and the state word. The
// fourth load is named by its role ("Kühlung" or "Pumpe").
#include <string>

#include "core/Controls.h"
#include "core/SharedState.h"
#include "relays/LoadStates.h"

namespace treberon {

// "Heizung", "Rührwerk", the role, "Alarm".
std::string actuatorName(Actuator load, const std::string& role);
// The switch captions: name + " Ein" offers to switch on, name + " Aus" to switch off.
std::string onCaption(Actuator load, const std::string& role);
std::string offCaption(Actuator load, const std::string& role);
// "Graphics/Feuer-ein.bmp" …, relative to the program folder.
std::string statusPicture(Actuator load, const std::string& role, bool on);
// "Heizungs-Anzeige:\r\nGrün: Heizung ist eingeschaltet\r\nOrange: Heizung ist ausgeschaltet" …
std::string statusHint(Actuator load, const std::string& role);

// HeaterState, StirrerState, PumpState, AlarmState.
int& actuatorState(SharedState& state, Actuator load);

// The state word of a load switched on: its LPT relay list's item index + 1.
// Never 0, so a list without a selection cannot make "on" read as off.
int onState(const ComboBox& lptRelays);

}  // namespace treberon

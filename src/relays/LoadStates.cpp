/*
 * Copies the four loads from the shared state and reduces each to on or off.
 */
#include "relays/LoadStates.h"

namespace treberon {

bool LoadStates::on(Actuator load) const {
  switch (load) {
    case Actuator::Heater: return heater != 0;
    case Actuator::Stirrer: return stirrer != 0;
    case Actuator::Fourth: return pump != 0;
    case Actuator::Alarm: return alarm != 0;
  }
  return false;
}

LoadStates LoadStates::of(const SharedState& state) {
  // Filled by position, so the order must stay that of the struct's members.
  return {state.HeaterState, state.StirrerState, state.PumpState, state.AlarmState};
}

}  // namespace treberon

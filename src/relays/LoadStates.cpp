#include "relays/LoadStates.h"

namespace treberon {

bool LoadStates::on(Load load) const {
  switch (load) {
    case Load::Heater: return heater != 0;
    case Load::Stirrer: return stirrer != 0;
    case Load::Fourth: return pump != 0;
    case Load::Alarm: return alarm != 0;
  }
  return false;
}

LoadStates LoadStates::of(const SharedState& state) {
  return {state.HeaterState, state.StirrerState, state.PumpState, state.AlarmState};
}

}  // namespace treberon

#include "actuators/CoolingControl.h"

#include "actuators/HoldingHysteresis.h"

namespace treberon {

CoolingControl::CoolingControl(Form& form1, SharedState& state, const WorkingCopies& copies,
                               const ReadingGate& reading, const ControllerTimers& gate, Timer& tickTimer,
                               Timer& ein, Timer& aus, RelayWriter& relays)
    : state_(state),
      tickTimer_(tickTimer),
      ein_(ein),
      aus_(aus),
      copies_(copies),
      reading_(reading),
      hysteresis_(form1.get<CheckBox>("CheckBox37")),
      load_(form1, state, gate, Actuator::Fourth, relays),
      // A relay that is not the cooler (any more) is never switched on as one.
      pair_(
          ein, aus,
          [this] {
            if (state_.fourthRelay() == FourthRelayRole::Cooling) load_.switchOn();
          },
          [this] { load_.switchOff(); }) {
  tickTimer.setOnTimer([this] { TimerKSetTimer(); });
}

void CoolingControl::retire() {
  for (Timer* t : {&tickTimer_, &ein_, &aus_}) t->setEnabled(false);
  release();
}

void CoolingControl::enterOnce(const ModeEntry& entry) {
  if (!pair_.marks(entry)) pair_.enter(entry);
}

void CoolingControl::TimerKSetTimer() {
  CoolDeviation_ = state_.ActualTemp - state_.TargetTemp;
  if (pair_.marks(kReachedEntry) && holdingHysteresisApplies(hysteresis_, state_)) {
    CoolDeviation_ -= copies_.SchalthystereseKuehlung;
  }
  // While the reading is dead or refused, or the brewer forces the heater
  // either way, the cooler stays off.
  if (!reading_.readingUsable() || state_.HeaterOverride != 0) {
    pair_.enter(kHeldOffEntry);
    return;
  }
  enterOnce(CoolDeviation_ > 0 ? kOnEntry : kReachedEntry);
}

}  // namespace treberon

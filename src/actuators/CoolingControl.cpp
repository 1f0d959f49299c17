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
          [this] { load_.switchOff(write_); }) {}

void CoolingControl::retire() {
  for (Timer* t : {&tickTimer_, &ein_, &aus_}) t->setEnabled(false);
  release();
}

void CoolingControl::enter(CoolerMode mode) {
  mode_ = mode;
  switch (mode) {
    case CoolerMode::Cooling: pair_.enter(kOnEntry); return;
    case CoolerMode::Reached: pair_.enter(kReachedEntry); return;
    case CoolerMode::None:
    case CoolerMode::ForcedOff: pair_.enter(kHeldOffEntry); return;
  }
}

void CoolingControl::TimerKSetTimer() {
  CoolDeviation_ = state_.ActualTemp - state_.TargetTemp;
  if (mode() == CoolerMode::Reached && holdingHysteresisApplies(hysteresis_, state_)) {
    CoolDeviation_ -= copies_.SchalthystereseKuehlung;
  }
  // While the reading is dead or refused, or the brewer forces the heater
  // either way, the cooler stays off.
  if (!reading_.readingUsable() || state_.HeaterOverride != 0) {
    // Held off by the brewer's forced heater: written every tick, as that is.
    if (state_.HeaterOverride != 0) write_ = SwitchedLoad::Write::Always;
    enter(CoolerMode::ForcedOff);
    write_ = SwitchedLoad::Write::OnChange;
    return;
  }
  const CoolerMode wanted = CoolDeviation_ > 0 ? CoolerMode::Cooling : CoolerMode::Reached;
  if (mode() != wanted) enter(wanted);
}

}  // namespace treberon

#include "actuators/HeaterControl.h"

#include "actuators/HoldingHysteresis.h"

namespace treberon {

HeaterControl::HeaterControl(Form& form1, SharedState& state, const WorkingCopies& copies, const Gradient& gradient,
                             const ReadingGate& reading, const ControllerTimers& gate, Timer& ein, Timer& aus,
                             RelayWriter& relays)
    : state_(state),
      copies_(copies),
      gradient_(gradient),
      reading_(reading),
      pulsed_(form1.get<CheckBox>("CheckBox34")),
      gradientOn_(form1.get<CheckBox>("CheckBox36")),
      hysteresis_(form1.get<CheckBox>("CheckBox37")),
      load_(form1, state, gate, Actuator::Heater, relays),
      pair_(ein, aus, [this] { load_.switchOn(write_); }, [this] { load_.switchOff(write_); }) {}

ModeEntry HeaterControl::entryFor(HeaterMode mode) const {
  switch (mode) {
    case HeaterMode::FullHeating:
    case HeaterMode::ForcedOn: return kOnEntry;
    case HeaterMode::None:
    case HeaterMode::GradientPause:
    case HeaterMode::ForcedOff: return kHeldOffEntry;
    case HeaterMode::Reached: return kReachedEntry;
    case HeaterMode::Pulsing: {
      const int on = copies_.HeaterPulseOnSeconds;
      const int off = copies_.HeaterPulseOffSeconds;
      // No pause: the heater stays on.
      if (off <= 0) return {modeinterval::kZeroPulse, modeinterval::kHold, true};
      // No pulse: the heater stays off in the band, as the brewer asked.
      if (on <= 0) return {modeinterval::kHold, modeinterval::kZeroPulse, false};
      return {static_cast<std::uint32_t>(off) * 1000, static_cast<std::uint32_t>(on) * 1000, true};
    }
  }
  return kHeldOffEntry;
}

// Modes that set the pair up alike count as held: full heating and forced
// on; a gradient pause, forced off and pulsing without an on-pulse. Pulsing
// is held only with the off-pulse it was entered with, so a new off-pulse
// takes effect at the next tick and a new on-pulse alone waits.
bool HeaterControl::holds(HeaterMode mode) const {
  return this->mode() != HeaterMode::None && mode != HeaterMode::None && entered_.einMs == entryFor(mode).einMs;
}

void HeaterControl::enter(HeaterMode mode) {
  mode_ = mode;
  entered_ = entryFor(mode);
  pair_.enter(entered_);
}

HeaterMode HeaterControl::wantedMode() const {
  // Far below the target the gradient is ignored. With a Taktungstemperatur of 2, a deviation of
  // 2.1 heats fully, while exactly 2.0 already belongs to the band.
  if (HeatDeviation_ > copies_.Taktungstemperatur) return HeaterMode::FullHeating;
  // A gradient equal to the limit already pauses the heater.
  if (HeatDeviation_ > 0 && gradient_.TempGradient() < GradientLimit_) {
    return pulsed_.checked() ? HeaterMode::Pulsing : HeaterMode::FullHeating;
  }
  if (HeatDeviation_ > 0) return HeaterMode::GradientPause;
  return HeaterMode::Reached;
}

void HeaterControl::TimerHSetTimer() {
  HeatDeviation_ = state_.TargetTemp - state_.ActualTemp;
  if (mode() == HeaterMode::Reached && holdingHysteresisApplies(hysteresis_, state_)) {
    HeatDeviation_ -= copies_.SchalthystereseHeizung;
  }
  GradientLimit_ = gradientOn_.checked() ? static_cast<Real>(copies_.Ueberschwingungsdaempfung) : kNoGradientLimit;
  // A dead or refused reading holds the heater off, whatever anyone asked.
  if (!reading_.readingUsable()) {
    if (!holds(HeaterMode::ForcedOff)) enter(HeaterMode::ForcedOff);
    return;
  }
  // The brewer's choice in the rest-end message is repeated every tick.
  if (state_.HeaterOverride == 1 || state_.HeaterOverride == 2) {
    write_ = SwitchedLoad::Write::Always;
    enter(state_.HeaterOverride == 1 ? HeaterMode::ForcedOff : HeaterMode::ForcedOn);
    write_ = SwitchedLoad::Write::OnChange;
    return;
  }
  const HeaterMode mode = wantedMode();
  if (!holds(mode)) enter(mode);
}

void HeaterControl::switchOffAndForgetMode() {
  TimerHAusTimer();
  mode_ = HeaterMode::None;
}

}  // namespace treberon

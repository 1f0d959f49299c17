#include "actuators/HeaterControl.h"

#include "actuators/HoldingHysteresis.h"

namespace treberon {

HeaterControl::HeaterControl(Form& form1, SharedState& state, const WorkingCopies& copies, const Gradient& gradient,
                             const ReadingGate& reading, const ControllerTimers& gate, Timer& tickTimer,
                             Timer& ein, Timer& aus, RelayWriter& relays)
    : state_(state),
      copies_(copies),
      gradient_(gradient),
      reading_(reading),
      pulsed_(form1.get<CheckBox>("CheckBox34")),
      gradientOn_(form1.get<CheckBox>("CheckBox36")),
      hysteresis_(form1.get<CheckBox>("CheckBox37")),
      load_(form1, state, gate, Actuator::Heater, relays),
      pair_(ein, aus, [this] { load_.switchOn(); }, [this] { load_.switchOff(); }) {
  tickTimer.setOnTimer([this] { TimerHSetTimer(); });
}

ModeEntry HeaterControl::entryFor(HeaterMode mode) const {
  switch (mode) {
    case HeaterMode::FullHeating:
    case HeaterMode::ForcedOn: return kOnEntry;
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

bool HeaterControl::holds(HeaterMode mode) const { return modeEntered_ && pair_.marks(entryFor(mode)); }

void HeaterControl::enter(HeaterMode mode) {
  modeEntered_ = true;
  pair_.enter(entryFor(mode));
}

HeaterMode HeaterControl::wantedMode() const {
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
  if (holds(HeaterMode::Reached) && holdingHysteresisApplies(hysteresis_, state_)) {
    HeatDeviation_ -= copies_.SchalthystereseHeizung;
  }
  GradientLimit_ = gradientOn_.checked() ? static_cast<Real>(copies_.Ueberschwingungsdaempfung) : kNoGradientLimit;
  // A dead or refused reading holds the heater off, whatever anyone asked.
  if (!reading_.readingUsable()) {
    if (!holds(HeaterMode::ForcedOff)) enter(HeaterMode::ForcedOff);
    return;
  }
  // The brewer's choice in the rest-end message is repeated every tick.
  if (state_.HeaterOverride == 1) {
    enter(HeaterMode::ForcedOff);
    return;
  }
  if (state_.HeaterOverride == 2) {
    enter(HeaterMode::ForcedOn);
    return;
  }
  const HeaterMode mode = wantedMode();
  if (!holds(mode)) enter(mode);
}

void HeaterControl::switchOffAndForgetMode() {
  TimerHAusTimer();
  modeEntered_ = false;
}

}  // namespace treberon

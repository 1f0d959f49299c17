#include "actuators/ManualOperation.h"

#include "actuators/ActuatorTexts.h"

namespace treberon {

ManualOperation::Load ManualOperation::controlsOf(Form& form1, Actuator which) {
  const LoadControlNames names = loadControlNames(which);
  return {which, form1.get<Button>(names.manualSwitch), form1.get<Button>(names.toggle),
          form1.get<ComboBox>(names.lptRelays), form1.get<Image>(names.picture)};
}

ManualOperation::ManualOperation(Form& form1, SharedState& state, ControllerTimers& timers, AutomaticTicks& automatic,
                                 RelayWriter& relays)
    : state_(state),
      timers_(timers),
      automatic_(automatic),
      relays_(relays),
      // In the order of actuatorIndex.
      loads_{{controlsOf(form1, Actuator::Heater), controlsOf(form1, Actuator::Stirrer),
              controlsOf(form1, Actuator::Fourth), controlsOf(form1, Actuator::Alarm)}} {
  load(Actuator::Stirrer).manualSwitch.onClick = [this] { Button8Click(); };
  load(Actuator::Heater).manualSwitch.onClick = [this] { Button9Click(); };
  load(Actuator::Fourth).manualSwitch.onClick = [this] { Button10Click(); };
  load(Actuator::Alarm).manualSwitch.onClick = [this] { Button11Click(); };
  load(Actuator::Heater).toggle.onClick = [this] { Button13Click(); };
  load(Actuator::Stirrer).toggle.onClick = [this] { Button14Click(); };
  load(Actuator::Fourth).toggle.onClick = [this] { Button15Click(); };
  load(Actuator::Alarm).toggle.onClick = [this] { Button16Click(); };
  for (Actuator a : kActuators) showState(a);
}

bool ManualOperation::automatic(Actuator which) const { return underAutomaticControl(load(which).toggle); }

bool ManualOperation::lockedDuringBrew(Actuator which) const {
  switch (which) {
    case Actuator::Heater:
    case Actuator::Stirrer:
    case Actuator::Alarm: return true;
    // The pump has no automatic control; it stays in the brewer's hand.
    case Actuator::Fourth: return state_.fourthRelay() == FourthRelayRole::Cooling;
  }
  return true;
}

void ManualOperation::showState(Actuator which) {
  Load& l = load(which);
  const std::string& role = state_.Relais4Role;
  const bool on = actuatorState(state_, which) != 0;
  l.manualSwitch.setCaption(on ? offCaption(which, role) : onCaption(which, role));
  l.picture.setPicture(statusPicture(which, role, on));
  l.picture.setHint(statusHint(which, role));
}

void ManualOperation::switchClick(Actuator which) {
  Load& l = load(which);
  int& s = actuatorState(state_, which);
  s = l.manualSwitch.caption() == onCaption(which, state_.Relais4Role) ? onState(l.lptRelays) : 0;
  showState(which);
  relays_.UpdateRelays();
}

void ManualOperation::switchOffByHand(Actuator which) {
  load(which).manualSwitch.setCaption(offCaption(which, state_.Relais4Role));
  switchClick(which);
}

void ManualOperation::toggleClick(Actuator which) {
  Load& l = load(which);
  if (l.toggle.caption() == kOffersManual) {
    l.toggle.setCaption(kOffersAutomatic);
    l.manualSwitch.setEnabled(true);
    switchOffByHand(which);
    return;
  }
  l.toggle.setCaption(kOffersManual);
  l.manualSwitch.setEnabled(state_.processState == ProcessState::Stopped || !lockedDuringBrew(which));
  switchOffByHand(which);
  resumeAutomaticControl(which);
}

void ManualOperation::resumeAutomaticControl(Actuator which) {
  // A paused brew keeps heater and cooling off; their timers are restored
  // at the resume, and the pause has made them forget their modes. A
  // running one enters its mode afresh at once.
  const bool running = state_.processState == ProcessState::Running;
  switch (which) {
    case Actuator::Heater:
      if (running) automatic_.heaterControlTick();
      break;
    case Actuator::Stirrer:
      timers_.TimerRAus.setEnabled(false);
      timers_.TimerREin.setEnabled(false);
      if (state_.processState != ProcessState::Stopped) automatic_.stirrerTick();
      break;
    case Actuator::Fourth:
      // No cooling tick for a pump: it would switch the pump on above the
      // target, and nothing would switch it off again.
      if (running && state_.fourthRelay() == FourthRelayRole::Cooling) automatic_.coolingControlTick();
      break;
    case Actuator::Alarm: break;
  }
}

void ManualOperation::enableToggles(bool enabled) {
  for (Load& l : loads_) l.toggle.setEnabled(enabled);
}

void ManualOperation::returnAllToAutomatic() {
  for (Actuator a : kActuators) {  // Button13 .. Button16
    load(a).toggle.setCaption(kOffersAutomatic);
    toggleClick(a);
  }
}

void ManualOperation::lockSwitchesForBrew() {
  for (Load& l : loads_) {
    if (automatic(l.which) && lockedDuringBrew(l.which)) l.manualSwitch.setEnabled(false);
  }
}

void ManualOperation::releaseAfterBrew() {
  // Nothing taken by hand in this brew stays on or stays out of automatic
  // control for the next one, where its switch would be locked.
  for (Load& l : loads_) {
    if (!automatic(l.which)) {
      l.toggle.setCaption(kOffersManual);
      actuatorState(state_, l.which) = 0;
    }
    l.manualSwitch.setEnabled(true);
    showState(l.which);
  }
  enableToggles(false);
  relays_.UpdateRelays();
}

}  // namespace treberon

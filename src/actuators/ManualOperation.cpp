#include "actuators/ManualOperation.h"

#include "actuators/ActuatorTexts.h"

namespace treberon {

ManualOperation::ManualOperation(Form& form1, SharedState& state, ControllerTimers& timers)
    : state_(state),
      timers_(timers),
      // In the order of actuatorIndex.
      loads_{{{Actuator::Heater, form1.get<Button>("Button9"), form1.get<Button>("Button13"),
               form1.get<ComboBox>("ComboBox9"), form1.get<Image>("Image2")},
              {Actuator::Stirrer, form1.get<Button>("Button8"), form1.get<Button>("Button14"),
               form1.get<ComboBox>("ComboBox10"), form1.get<Image>("Image3")},
              {Actuator::Fourth, form1.get<Button>("Button10"), form1.get<Button>("Button15"),
               form1.get<ComboBox>("ComboBox11"), form1.get<Image>("Image4")},
              {Actuator::Alarm, form1.get<Button>("Button11"), form1.get<Button>("Button16"),
               form1.get<ComboBox>("ComboBox12"), form1.get<Image>("Image6")}}} {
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

bool ManualOperation::automatic(Actuator which) const { return load(which).toggle.caption() == kOffersManual; }

bool ManualOperation::lockedDuringBrew(Actuator which) const {
  switch (which) {
    case Actuator::Heater:
    case Actuator::Stirrer:
    case Actuator::Alarm: return true;
    // The pump has no automatic control; it stays in the brewer's hand.
    case Actuator::Fourth: return state_.Relais4Role == "Kühlung";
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
  run(links_.updateRelays);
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
      if (running) run(links_.heaterControlTick);
      break;
    case Actuator::Stirrer:
      timers_.TimerRAus.setEnabled(false);
      timers_.TimerREin.setEnabled(false);
      if (state_.processState != ProcessState::Stopped) run(links_.stirrerTick);
      break;
    case Actuator::Fourth:
      // No cooling tick for a pump: it would switch the pump on above the
      // target, and nothing would switch it off again.
      if (running && state_.Relais4Role == "Kühlung") run(links_.coolingControlTick);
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
  run(links_.updateRelays);
}

}  // namespace treberon

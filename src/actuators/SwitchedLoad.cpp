#include "actuators/SwitchedLoad.h"

#include "actuators/ActuatorTexts.h"
#include "actuators/LoadControls.h"

namespace treberon {

SwitchedLoad::SwitchedLoad(Form& form1, SharedState& state, const ControllerTimers& gate, Actuator load,
                           RelayWriter& relays)
    : state_(state),
      gate_(gate),
      load_(load),
      toggle_(form1.get<Button>(loadControlNames(load).toggle)),
      relayList_(form1.get<ComboBox>(loadControlNames(load).lptRelays)),
      image_(form1.get<Image>(loadControlNames(load).picture)),
      relays_(relays) {}

bool SwitchedLoad::automatic() const { return underAutomaticControl(toggle_); }

void SwitchedLoad::show(bool on) {
  actuatorState(state_, load_) = on ? onState(relayList_) : 0;
  image_.setPicture(statusPicture(load_, state_.Relais4Role, on));
  relays_.UpdateRelays();
}

void SwitchedLoad::switchOn() {
  if (!gate_.isOpen() || !automatic()) return;
  switchedOnByControl_ = true;
  show(true);
}

void SwitchedLoad::switchOff() {
  if (!automatic()) return;
  switchedOnByControl_ = false;
  show(false);
}

void SwitchedLoad::release() {
  // A load the brewer has taken over meanwhile is his: the end of the brew
  // hands it back separately.
  if (switchedOnByControl_ && automatic()) show(false);
  switchedOnByControl_ = false;
}

}  // namespace treberon

/*
 * Switches one load by setting its state word, showing the matching picture and having the relays
 * written. Switching on, switching off and release() all go through show(), and none of them
 * touches the load unless its toggle is on automatic.
 */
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

void SwitchedLoad::show(bool on, Write write) {
  int& word = actuatorState(state_, load_);
  const int before = word;
  word = on ? onState(relayList_) : 0;
  image_.setPicture(statusPicture(load_, state_.Relais4Role, on));
  if (word != before || write == Write::Always) relays_.UpdateRelays();
}

void SwitchedLoad::switchOn(Write write) {
  // The gate holds back switching on only; switching off still works while it is closed.
  if (!gate_.isOpen() || !automatic()) return;
  switchedOnByControl_ = true;
  show(true, write);
}

void SwitchedLoad::switchOff(Write write) {
  if (!automatic()) return;
  switchedOnByControl_ = false;
  show(false, write);
}

void SwitchedLoad::release() {
  // A load the brewer has taken over meanwhile is his: the end of the brew
  // hands it back separately.
  if (switchedOnByControl_ && automatic()) show(false, Write::OnChange);
  // Cleared for a load under manual control too, so that a later release() does not switch it off.
  switchedOnByControl_ = false;
}

}  // namespace treberon

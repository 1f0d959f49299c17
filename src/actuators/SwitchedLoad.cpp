#include "actuators/SwitchedLoad.h"

#include "actuators/ActuatorTexts.h"

namespace treberon {

SwitchedLoad::SwitchedLoad(Form& form1, SharedState& state, const ManualOperation& manual,
                           const ControllerTimers& gate, Actuator load, const char* relayList, const char* image,
                           std::function<void()> updateRelays)
    : state_(state),
      manual_(manual),
      gate_(gate),
      load_(load),
      relayList_(form1.get<ComboBox>(relayList)),
      image_(form1.get<Image>(image)),
      updateRelays_(std::move(updateRelays)) {}

void SwitchedLoad::show(bool on, Write write) {
  int& word = actuatorState(state_, load_);
  const int before = word;
  word = on ? onState(relayList_) : 0;
  image_.setPicture(statusPicture(load_, state_.Relais4Role, on));
  if ((word != before || write == Write::Always) && updateRelays_) updateRelays_();
}

void SwitchedLoad::switchOn(Write write) {
  if (!gate_.isOpen() || !manual_.automatic(load_)) return;
  switchedOnByControl_ = true;
  show(true, write);
}

void SwitchedLoad::switchOff(Write write) {
  if (!manual_.automatic(load_)) return;
  switchedOnByControl_ = false;
  show(false, write);
}

void SwitchedLoad::release() {
  // A load the brewer has taken over meanwhile is his: the end of the brew
  // hands it back separately.
  if (switchedOnByControl_ && manual_.automatic(load_)) show(false, Write::OnChange);
  switchedOnByControl_ = false;
}

}  // namespace treberon

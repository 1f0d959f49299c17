#include "actuators/SwitchedLoad.h"

#include "actuators/ActuatorTexts.h"

namespace treberon {

SwitchedLoad::SwitchedLoad(Form& form1, SharedState& state, const ManualOperation& manual, Actuator load,
                           const char* relayList, const char* image, std::function<void()> updateRelays)
    : state_(state),
      manual_(manual),
      load_(load),
      relayList_(form1.get<ComboBox>(relayList)),
      image_(form1.get<Image>(image)),
      updateRelays_(std::move(updateRelays)) {}

void SwitchedLoad::show(bool on) {
  actuatorState(state_, load_) = on ? onState(relayList_) : 0;
  image_.setPicture(statusPicture(load_, state_.Relais4Role, on));
  if (updateRelays_) updateRelays_();
}

void SwitchedLoad::switchOn() {
  if (manual_.automatic(load_)) show(true);
}

void SwitchedLoad::switchOff() {
  if (manual_.automatic(load_)) show(false);
}

}  // namespace treberon

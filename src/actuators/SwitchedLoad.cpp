#include "actuators/SwitchedLoad.h"

#include <algorithm>

namespace treberon {

SwitchedLoad::SwitchedLoad(Form& form1, int& state, Names names, std::function<void()> updateRelays)
    : state_(state),
      relayList_(form1.get<ComboBox>(names.relayList)),
      toggle_(form1.find(names.toggle)),
      image_(form1.get<Image>(names.image)),
      names_(names),
      updateRelays_(std::move(updateRelays)) {}

bool SwitchedLoad::automatic() const { return toggle_ == nullptr || toggle_->caption() == "Manuell"; }

int SwitchedLoad::relayNumber() const {
  // A list with nothing selected (a damaged setup file) must not turn "on"
  // into the off state 0.
  return std::max(1, relayList_.itemIndex() + 1);
}

void SwitchedLoad::switchOn() {
  if (!automatic()) return;
  state_ = relayNumber();
  image_.setPicture(names_.onPicture);
  if (updateRelays_) updateRelays_();
}

void SwitchedLoad::switchOff() {
  if (!automatic()) return;
  state_ = 0;
  image_.setPicture(names_.offPicture);
  if (updateRelays_) updateRelays_();
}

}  // namespace treberon

#pragma once
// One load as the automatic control switches it: its state word holds the
// load's LPT relay number while on, its status picture follows, and a load
// the brewer has taken over by its toggle is left alone.
#include "actuators/ControllerTimers.h"
#include "core/Form.h"
#include "core/SharedState.h"
#include "relays/LoadStates.h"
#include "relays/RelayWriter.h"

namespace treberon {

class SwitchedLoad {
 public:
  SwitchedLoad(Form& form1, SharedState& state, const ControllerTimers& gate, Actuator load, RelayWriter& relays);

  // Both do nothing to a load under manual control.
  void switchOn();
  void switchOff();
  // The end of a brew: a load this control switched on goes off, whatever
  // its role or the rules that keep it on have become meanwhile.
  void release();

 private:
  void show(bool on);

  bool automatic() const;

  SharedState& state_;
  const ControllerTimers& gate_;
  Actuator load_;
  const Button& toggle_;
  const ComboBox& relayList_;
  Image& image_;
  RelayWriter& relays_;
  bool switchedOnByControl_ = false;
};

}  // namespace treberon

#pragma once
// One load as the automatic control switches it: its state word holds the
// load's LPT relay number while on, its status picture follows, and a load
// the brewer has taken over by its toggle is left alone. The relays are
// written when the state word changes.
#include "actuators/ControllerTimers.h"
#include "core/Form.h"
#include "core/SharedState.h"
#include "relays/LoadStates.h"
#include "relays/RelayWriter.h"

namespace treberon {

class SwitchedLoad {
 public:
  // When a switch writes the relays: on a change of the state word, or
  // always (what the brewer forces in the rest-end message is written
  // every control tick).
  enum class Write { OnChange, Always };

  SwitchedLoad(Form& form1, SharedState& state, const ControllerTimers& gate, Actuator load, RelayWriter& relays);

  // Both do nothing to a load under manual control.
  void switchOn(Write write = Write::OnChange);
  void switchOff(Write write = Write::OnChange);
  // The end of a brew: a load this control switched on goes off, whatever
  // its role or the rules that keep it on have become meanwhile.
  void release();

 private:
  void show(bool on, Write write);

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

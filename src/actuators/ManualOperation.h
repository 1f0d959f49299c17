#pragma once
// Switching the four loads by hand: outside a brew with the four switches
// Button8..Button11, during a brew by taking single loads out of automatic
// control with their toggles Button13..Button16. Every switching ends in
// UpdateRelays.
#include <array>
#include <functional>

#include "actuators/ControllerTimers.h"
#include "core/Form.h"
#include "core/SharedState.h"
#include "relays/LoadStates.h"

namespace treberon {

class ManualOperation {
 public:
  // What returning a load to automatic control runs at once.
  struct Links {
    // The mode entered afresh, then TimerHSetTimer (TimerKSetTimer).
    std::function<void()> heaterControlTick;
    std::function<void()> coolingControlTick;
    std::function<void()> stirrerTick;         // TimerRSetTimer
    std::function<void()> updateRelays;
  };

  // A toggle offers the other kind of control: "Manuell" while the load is
  // under automatic control, "Auto" while it is under manual control.
  static constexpr const char* kOffersManual = "Manuell";
  static constexpr const char* kOffersAutomatic = "Auto";

  ManualOperation(Form& form1, SharedState& state, ControllerTimers& timers);
  ManualOperation(const ManualOperation&) = delete;
  ManualOperation& operator=(const ManualOperation&) = delete;

  void setLinks(Links links) { links_ = std::move(links); }

  void Button8Click() { switchClick(Actuator::Stirrer); }
  void Button9Click() { switchClick(Actuator::Heater); }
  void Button10Click() { switchClick(Actuator::Fourth); }
  void Button11Click() { switchClick(Actuator::Alarm); }
  void Button13Click() { toggleClick(Actuator::Heater); }
  void Button14Click() { toggleClick(Actuator::Stirrer); }
  void Button15Click() { toggleClick(Actuator::Fourth); }
  void Button16Click() { toggleClick(Actuator::Alarm); }

  // The automatic controls switch a load only while this holds.
  bool automatic(Actuator load) const;
  // The switch caption, the status picture and its hint follow the load's
  // state and the role of the fourth relay.
  void showState(Actuator load);
  void enableToggles(bool enabled);
  // Every toggle to "Auto" and clicked: all four loads back to automatic
  // control, each switched off first.
  void returnAllToAutomatic();
  // Start or resume of a brew: the switches of the loads under automatic
  // control are locked, except the pump's.
  void lockSwitchesForBrew();
  // End of a brew: loads under manual control are switched off and return
  // to automatic control; all switches are free and tell the true state.
  void releaseAfterBrew();

 private:
  struct Load {
    Actuator which;
    Button& manualSwitch;
    Button& toggle;
    ComboBox& lptRelays;
    Image& picture;
  };

  Load& load(Actuator which) { return loads_[static_cast<std::size_t>(actuatorIndex(which))]; }
  const Load& load(Actuator which) const { return loads_[static_cast<std::size_t>(actuatorIndex(which))]; }
  bool lockedDuringBrew(Actuator which) const;
  void switchClick(Actuator which);
  void switchOffByHand(Actuator which);
  void toggleClick(Actuator which);
  void resumeAutomaticControl(Actuator which);
  void run(const std::function<void()>& f) const {
    if (f) f();
  }

  SharedState& state_;
  ControllerTimers& timers_;
  Links links_;
  std::array<Load, 4> loads_;
};

}  // namespace treberon

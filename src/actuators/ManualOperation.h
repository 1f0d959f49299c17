#pragma once
// Switching the four loads by hand: outside a brew with the four switches
// Button8..Button11, during a brew by taking single loads out of automatic
// control with their toggles Button13..Button16. Every switching ends in
// UpdateRelays.
#include <array>

#include "actuators/ControllerTimers.h"
#include "actuators/LoadControls.h"
#include "core/Form.h"
#include "core/SharedState.h"
#include "relays/LoadStates.h"
#include "relays/RelayWriter.h"

namespace treberon {

// What returning a load to automatic control runs at once: the control
// ticks of the automatic control.
class AutomaticTicks {
 public:
  // The mode entered afresh, then TimerHSetTimer (TimerKSetTimer).
  virtual void heaterControlTick() = 0;
  virtual void coolingControlTick() = 0;
  virtual void stirrerTick() = 0;         // TimerRSetTimer

 protected:
  ~AutomaticTicks() = default;
};

class ManualOperation {
 public:
  static constexpr const char* kOffersManual = treberon::kOffersManual;
  static constexpr const char* kOffersAutomatic = treberon::kOffersAutomatic;

  ManualOperation(Form& form1, SharedState& state, ControllerTimers& timers, AutomaticTicks& automatic,
                  RelayWriter& relays);
  ManualOperation(const ManualOperation&) = delete;
  ManualOperation& operator=(const ManualOperation&) = delete;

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

  static Load controlsOf(Form& form1, Actuator which);
  Load& load(Actuator which) { return loads_[static_cast<std::size_t>(actuatorIndex(which))]; }
  const Load& load(Actuator which) const { return loads_[static_cast<std::size_t>(actuatorIndex(which))]; }
  bool lockedDuringBrew(Actuator which) const;
  void switchClick(Actuator which);
  void switchOffByHand(Actuator which);
  void toggleClick(Actuator which);
  void resumeAutomaticControl(Actuator which);

  SharedState& state_;
  ControllerTimers& timers_;
  AutomaticTicks& automatic_;
  RelayWriter& relays_;
  std::array<Load, 4> loads_;
};

}  // namespace treberon

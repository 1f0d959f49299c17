#pragma once
// The alarm load and its three modes ("Alarm pulsen", "Alarm still",
// "Alarm aktiv"), switched on and off by TimerAEin and TimerAAus.
#include <functional>
#include <string>

#include "actuators/ControllerTimers.h"
#include "core/Form.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "process/AlarmSoundPort.h"
#include "relays/RelayWriter.h"

namespace treberon {

class AlarmControl {
 public:
  static constexpr const char* kPulsed = "Alarm pulsen";
  static constexpr const char* kSilent = "Alarm still";
  static constexpr const char* kActive = "Alarm aktiv";

  // Its timers run only while the gate of the automatic control is open,
  // and outside a brew nothing can switch the alarm on.
  AlarmControl(Scheduler& scheduler, Form& form1, SharedState& state, AlarmSoundPort& sound,
               ControllerTimers& gate, RelayWriter& relays);

  void TimerAEinTimer();  // alarm on
  void TimerAAusTimer();  // alarm off
  // Off, and both timers stopped: the alarm stays off.
  void off() {
    TimerAAusTimer();
    stopTimers();
  }
  void Button1Click();    // the next mode
  // Sets a mode by its caption; a text that is none of the three gives
  // "Alarm pulsen", so a mode always stands.
  void setMode(const std::string& caption);
  const std::string& mode() const;
  static std::string nextMode(const std::string& mode);
  // Both alarm timers off: the alarm stays as it is.
  void stopTimers();

  Timer& TimerAEin() { return timerAEin_; }
  Timer& TimerAAus() { return timerAAus_; }

 private:
  bool automatic() const;
  int relayNumber() const;

  Form& form_;
  SharedState& state_;
  AlarmSoundPort& sound_;
  const ControllerTimers& gate_;
  RelayWriter& relays_;
  Button& modeButton_;
  Image& picture_;
  Timer timerAEin_;
  Timer timerAAus_;
};

}  // namespace treberon

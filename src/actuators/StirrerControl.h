#pragma once
// The stirrer during a brew: each rest runs it in its own rhythm of on- and
// off-time (RWEinWahl, RWAusWahl, in the unit of ComboBox32), each phase
// 0.1 s longer than set. Coupled to the heater the rhythm runs only while
// the heater heats, with a switch-on and a switch-off delay; "durchgehend
// AN" keeps the stirrer on while the heater heats.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "actuators/SwitchedLoad.h"
#include "actuators/SwitchingPair.h"
#include "config/RestRow.h"
#include "core/Form.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"

namespace treberon {

class StirrerControl {
 public:
  // The seconds of the delay lists' items, by item index.
  static constexpr std::array<int, 7> kDelaySeconds = {0, 5, 10, 30, 60, 120, 300};
  static constexpr std::uint32_t kPhaseExtraMs = 100;

  StirrerControl(Form& form1, SharedState& state, const ControllerTimers& gate, Timer& tickTimer, Timer& ein,
                 Timer& aus, RelayWriter& relays);

  void TimerRSetTimer();  // the stirrer tick
  void TimerREinTimer() { pair_.EinTimer(); }
  void TimerRAusTimer() { pair_.AusTimer(); }

  // The brew lets go of the stirrer (end of the programme, stop): switched
  // off, and the next brew counts the heater's ticks afresh, so that its
  // switch-on delay acts from its first heating.
  void switchOffAndForgetCoupling();
  // The end of a brew: off if this control switched it on, also while a
  // heater taken by hand keeps heating ("durchgehend AN" ends with the brew).
  void release() { load_.release(); }

  // A phase of `time` units of `unitSeconds` each, plus 0.1 s; a phase too
  // long for a timer runs as long as a timer can.
  static std::uint32_t phaseMs(int time, int unitSeconds);

  int CouplingOnTicks() const { return CouplingOnTicks_; }
  int CouplingOffTicks() const { return CouplingOffTicks_; }

 private:
  bool heaterOn() const { return state_.HeaterState != 0; }
  bool keptOnWhileHeating() const { return continuous_.checked() && heaterOn(); }
  void switchOff();
  int unitSeconds() const;
  static int delaySeconds(const ComboBox& list);
  static void refreshNumericCopy(Edit& time);
  void endRhythm();
  bool rhythmRuns() { return pair_.ein().enabled() || pair_.aus().enabled(); }

  SharedState& state_;
  std::vector<RestRow> rests_;  // rest n at index n - 1
  const ComboBox& unit_;        // ComboBox32 "Rührzeit-Einheit:"
  const CheckBox& coupled_;     // CheckBox42 "Rührwerk an Heizung koppeln"
  const CheckBox& continuous_;  // CheckBox43 "Rührwerk durchgehend AN in Heizphasen"
  const ComboBox& onDelay_;     // ComboBox45 "Einschaltverzögert:"
  const ComboBox& offDelay_;    // ComboBox1 "Ausschaltverzögert:"
  SwitchedLoad load_;
  SwitchingPair pair_;
  int CouplingOnTicks_ = 0;
  int CouplingOffTicks_ = 0;
};

}  // namespace treberon

#pragma once
// The heater during a brew: full heating far below the target, pulsing or a
// gradient pause in the band below it, and a hysteresis once the rest's
// temperature has been reached. The mode is held beside the switching
// timers TimerHEin and TimerHAus, which run its rhythm; the control tick
// enters a mode only when it changes, so a pulse rhythm runs undisturbed.
#include <functional>

#include "actuators/Gradient.h"
#include "actuators/SwitchedLoad.h"
#include "actuators/SwitchingPair.h"
#include "config/WorkingCopies.h"
#include "core/Form.h"
#include "core/ReadingGate.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"

namespace treberon {

// None: no mode entered yet (after Start, a pause, a return to automatic
// control); the next control tick enters its mode afresh.
enum class HeaterMode { None, FullHeating, Pulsing, GradientPause, Reached, ForcedOff, ForcedOn };

class HeaterControl {
 public:
  // Without the gradient limit ("Heizung Gradient" not ticked).
  static constexpr Real kNoGradientLimit = 999.9L;

  // The heater acts only while `reading` is usable; without it, it is held off.
  HeaterControl(Form& form1, SharedState& state, const WorkingCopies& copies, const Gradient& gradient,
                const ReadingGate& reading, const ControllerTimers& gate, Timer& ein, Timer& aus,
                RelayWriter& relays);

  void TimerHSetTimer();  // the control tick, on the reading just taken
  void TimerHEinTimer() { pair_.EinTimer(); }
  void TimerHAusTimer() { pair_.AusTimer(); }

  // The process holds the heater (pause, stop): switched off, and the next
  // control tick enters its mode afresh, whatever the intervals read then.
  void switchOffAndForgetMode();
  // The end of a brew: off if this control switched it on.
  void release() {
    load_.release();
    mode_ = HeaterMode::None;
  }
  // Back under automatic control during a brew: the mode is entered afresh
  // at once, whatever it was.
  void backUnderAutomaticControl() {
    mode_ = HeaterMode::None;
    TimerHSetTimer();
  }

  // The mode the heater is in: None also once a Start has re-armed the
  // switching timers.
  HeaterMode mode() const { return pair_.runsEntered() ? mode_ : HeaterMode::None; }

  Real HeatDeviation() const { return HeatDeviation_; }
  Real GradientLimit() const { return GradientLimit_; }

 private:
  // The timer intervals a mode gets with the present pulse times.
  ModeEntry entryFor(HeaterMode mode) const;
  HeaterMode wantedMode() const;
  bool holds(HeaterMode mode) const;
  void enter(HeaterMode mode);

  SharedState& state_;
  const WorkingCopies& copies_;
  const Gradient& gradient_;
  const ReadingGate& reading_;
  const CheckBox& pulsed_;      // CheckBox34 "Heizung gepulst"
  const CheckBox& gradientOn_;  // CheckBox36 "Heizung Gradient"
  const CheckBox& hysteresis_;  // CheckBox37 "Temperatur Hysterese"
  SwitchedLoad load_;
  SwitchingPair pair_;
  // Always while a forced mode is entered, which writes the relays every tick.
  SwitchedLoad::Write write_ = SwitchedLoad::Write::OnChange;
  HeaterMode mode_ = HeaterMode::None;
  ModeEntry entered_{};  // what entering mode_ did to the pair
  Real HeatDeviation_ = 0;
  Real GradientLimit_ = kNoGradientLimit;
};

}  // namespace treberon

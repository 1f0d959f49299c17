#pragma once
// The cooler on the fourth relay (role "Kühlung") during a brew: on while
// the mash is above the target, off once it is reached, with a hysteresis
// while the rest's temperature is held. Its mode is held beside the
// switching timers TimerKEin and TimerKAus, like the heater's.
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
enum class CoolerMode { None, Cooling, Reached, ForcedOff };

class CoolingControl {
 public:
  // The cooler acts only while `reading` is usable; without it, it is held off.
  CoolingControl(Form& form1, SharedState& state, const WorkingCopies& copies, const ReadingGate& reading,
                 const ControllerTimers& gate, Timer& tickTimer, Timer& ein, Timer& aus, RelayWriter& relays);

  void TimerKSetTimer();  // the control tick, on the reading just taken
  void TimerKEinTimer() { pair_.EinTimer(); }
  void TimerKAusTimer() { pair_.AusTimer(); }
  // The end of a brew, or the fourth relay no longer the cooler: off if this
  // control switched it on.
  void release() {
    load_.release();
    mode_ = CoolerMode::None;
  }
  // The fourth relay is no longer the cooler: the cooling lets go of it,
  // so a relay it switched on does not stay on as a pump.
  void retire();
  // The pause: off, and the next control tick enters its mode afresh.
  void switchOffAndForgetMode() {
    TimerKAusTimer();
    mode_ = CoolerMode::None;
  }
  // Back under automatic control during a brew: the mode is entered afresh
  // at once, whatever it was.
  void backUnderAutomaticControl() {
    mode_ = CoolerMode::None;
    TimerKSetTimer();
  }

  // The mode the cooler is in: None also once a Start has re-armed the
  // switching timers.
  CoolerMode mode() const { return pair_.runsEntered() ? mode_ : CoolerMode::None; }

  Real CoolDeviation() const { return CoolDeviation_; }

 private:
  void enter(CoolerMode mode);

  SharedState& state_;
  Timer& tickTimer_;
  Timer& ein_;
  Timer& aus_;
  const WorkingCopies& copies_;
  const ReadingGate& reading_;
  const CheckBox& hysteresis_;  // CheckBox37 "Temperatur Hysterese"
  SwitchedLoad load_;
  SwitchingPair pair_;
  SwitchedLoad::Write write_ = SwitchedLoad::Write::OnChange;
  CoolerMode mode_ = CoolerMode::None;
  Real CoolDeviation_ = 0;
};

}  // namespace treberon

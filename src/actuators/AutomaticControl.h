#pragma once
// The automatic control of heater, cooler and stirrer during a brew, with
// the gradient, the pulse stages and their settings fields. The sequencer
// arms the controller timers; these parts give them their handlers.
#include "actuators/ControlSettingsFields.h"
#include "actuators/ControllerTimers.h"
#include "actuators/CoolingControl.h"
#include "actuators/Gradient.h"
#include "actuators/HeaterControl.h"
#include "actuators/ManualOperation.h"
#include "actuators/PulseStage.h"
#include "actuators/StirrerControl.h"
#include "relays/RelayWriter.h"

namespace treberon {

struct AutomaticControl final : AutomaticTicks {
 private:
  ControllerTimers& timers_;  // first: the members below are built with it

 public:
  // Loads the brewer has taken over by their toggles are left alone.
  // Heater and cooler act only while `reading` is usable.
  AutomaticControl(Form& form1, SharedState& state, WorkingCopies& copies, NoticeWindow& notice,
                   const ReadingGate& reading, ControllerTimers& timers, RelayWriter& relays);

  // The control ticks of heater and cooler, while the brew runs them
  // (TimerHSet, TimerKSet): the temperature tick calls this right after it
  // has taken its reading, so a reading acts on the loads in its own tick.
  void controlTick() {
    if (timers_.TimerHSet.enabled()) heater.TimerHSetTimer();
    if (timers_.TimerKSet.enabled()) cooling.TimerKSetTimer();
  }

  // The brew has ended: every load this control switched on goes off.
  void releaseLoads() {
    heater.release();
    cooling.release();
    stirrer.release();
  }

  void heaterControlTick() override { heater.backUnderAutomaticControl(); }
  void coolingControlTick() override { cooling.backUnderAutomaticControl(); }
  void stirrerTick() override { stirrer.TimerRSetTimer(); }

  Gradient gradient;
  PulseStage pulseStage;
  HeaterControl heater;
  CoolingControl cooling;
  StirrerControl stirrer;
  ControlSettingsFields settingsFields;
};

}  // namespace treberon

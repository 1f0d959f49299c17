#pragma once
// The automatic control of heater, cooler and stirrer during a brew, with
// the gradient, the pulse stages and their settings fields. The sequencer
// arms the controller timers; these parts give them their handlers.
#include <functional>

#include "actuators/ControlSettingsFields.h"
#include "actuators/ControllerTimers.h"
#include "actuators/CoolingControl.h"
#include "actuators/Gradient.h"
#include "actuators/HeaterControl.h"
#include "actuators/ManualOperation.h"
#include "actuators/PulseStage.h"
#include "actuators/StirrerControl.h"

namespace treberon {

struct AutomaticControl {
  // Loads the brewer has taken over by their toggles (`manual`) are left alone.
  // Heater and cooler act only while `reading` is usable.
  AutomaticControl(Form& form1, SharedState& state, WorkingCopies& copies, NoticeWindow& notice,
                   const ReadingGate& reading, const ManualOperation& manual, ControllerTimers& timers, const std::function<void()>& updateRelays);

  // The brew has ended: every load this control switched on goes off.
  void releaseLoads() {
    heater.release();
    cooling.release();
    stirrer.release();
  }

  Gradient gradient;
  PulseStage pulseStage;
  HeaterControl heater;
  CoolingControl cooling;
  StirrerControl stirrer;
  ControlSettingsFields settingsFields;
};

}  // namespace treberon

/*
 * Passes each load command of a brew straight to the subsystem that switches that load, and keeps
 * no state of its own, so the process sequencer depends only on the BrewLoads interface.
 */
#pragma once
// The loads of a brew as the program's subsystems switch them.
#include "actuators/AutomaticControl.h"
#include "actuators/ManualOperation.h"
#include "process/AlarmControl.h"
#include "process/BrewLoads.h"

namespace treberon {

class ProgramBrewLoads final : public BrewLoads {
 public:
  ProgramBrewLoads(AutomaticControl& control, AlarmControl& alarm, ManualOperation& manual)
      : control_(control), alarm_(alarm), manual_(manual) {}

  void heaterOff() override { control_.heater.switchOffAndForgetMode(); }
  void coolerOff() override { control_.cooling.switchOffAndForgetMode(); }
  void stirrerOff() override { control_.stirrer.switchOffAndForgetCoupling(); }
  // Addresses the automatic control as a whole, where the three calls above each address one load.
  void releaseAutomaticLoads() override { control_.releaseLoads(); }
  void alarmOff() override { alarm_.off(); }
  void lockManualSwitches() override { manual_.lockSwitchesForBrew(); }
  void releaseManualSwitches() override { manual_.releaseAfterBrew(); }

 private:
  // Not owned: all three must exist before this object is built and stay alive while it is called.
  AutomaticControl& control_;
  AlarmControl& alarm_;
  ManualOperation& manual_;
};

}  // namespace treberon

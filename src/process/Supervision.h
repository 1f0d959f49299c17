#pragma once
// Two checks guard a running brew against hardware faults.
// HeaterSupervision (first step of every ProcessTick) compares the heater
// state with the temperature trend: falling while the heater is on suggests
// a failed heater, rising while it is off a relay stuck on. Its alarm pauses
// the brew, sounds the alarm, asks the brewer and resumes; "Abbrechen"
// switches that check off.
// A reading that is dead (no new one for a minute, from any source, with
// the sensor check on or off) cuts the brew: it pauses with the alarm
// sounding, nothing the brewer presses resumes it, and it goes on by itself
// when a usable reading comes. With the sensor check on, the watchdog's
// window tells the brewer at the cut and every minute after; its OK only
// acknowledges, "Abbrechen" switches the window off.
#include <string>

#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Numbers.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "links/TemperatureAcquisition.h"
#include "process/AlarmControl.h"
#include "process/ProcessSequencer.h"
#include "core/TemperatureSource.h"

namespace treberon {

class Supervision {
 public:
  static constexpr const char* kHeaterFailed = "Heizung scheint ausgefallen zu sein!";
  static constexpr const char* kHeaterStuckOn = "Heizung scheint durchgehend zu heizen!";
  static constexpr const char* kNoNewReading = "Seit min. 1 Minute kein neuer Temperaturmesswert!";
  static constexpr Real kFailureFallK = 2;
  static constexpr Real kStuckOnRiseK = 4;
  static constexpr std::uint32_t kWatchdogMs = 60000;
  static constexpr std::uint32_t kFeedCheckMs = 1000;

  // `messageTimer` is the brewer call check; no call opens over the
  // watchdog's window.
  Supervision(Scheduler& scheduler, Form& form1, SharedState& state, NoticeWindow& notice,
              ProcessSequencer& sequencer, AlarmControl& alarm, const TemperatureAcquisition& temperature,
              Timer& messageTimer);
  Supervision(const Supervision&) = delete;
  Supervision& operator=(const Supervision&) = delete;

  void HeaterSupervision();
  void SensorWatchdog();  // UeberwachungstimerTimer: the window again while the cut lasts
  void FeedCheck();       // every second: the cut and the resume

  // The brewer call check runs these around each of its ticks: the watchdog
  // stands still while a call window is open and starts a fresh period
  // after it.
  void holdWatchdog();
  void restartWatchdog();

  Timer& Ueberwachungstimer() { return ueberwachungstimer_; }

 private:
  void checkHeaterFailure();
  void checkHeaterStuckOn();
  void resetHeaterStreaks();
  bool watchdogWindowApplies() const;
  void alarmProcedure(const char* message, CheckBox& check);
  // Pauses a running brew for a dead reading, with the alarm; the
  // reading's return takes the brew up again.
  void cutForDeadReading();
  void holdUntilReadingReturns();
  void reportDeadReading();

  Scheduler& scheduler_;
  SharedState& state_;
  NoticeWindow& notice_;
  ProcessSequencer& sequencer_;
  AlarmControl& alarm_;
  const TemperatureAcquisition& temperature_;
  Timer& messageTimer_;
  CheckBox& heaterCheck_;  // CheckBox41 "Heizung überwachen"
  CheckBox& sensorCheck_;  // CheckBox33 "Sensor überwachen"
  const TemperatureSourceChoice source_;

  int HeaterOnTicks_ = 0;
  Real HeaterOnPeak_ = 0;
  int HeaterOffTicks_ = 0;
  Real HeaterOffLow_ = 0;
  bool watchdogHeld_ = false;
  bool feedCut_ = false;
  bool reporting_ = false;
  Timer ueberwachungstimer_;
  Timer feedCheck_;
};

}  // namespace treberon

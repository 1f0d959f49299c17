#pragma once
// Two plausibility checks guard a running brew against hardware faults.
// HeaterSupervision (first step of every ProcessTick) compares the heater
// state with the temperature trend: falling while the heater is on suggests
// a failed heater, rising while it is off a relay stuck on. SensorWatchdog
// (Ueberwachungstimer, every 60 s) notices a temperature file that gets no
// new lines. Each alarm pauses the brew, sounds the alarm, asks the brewer
// and resumes; "Abbrechen" switches that check off.
// A feed that falls silent for a minute cuts the heater even where the
// watchdog's window does not come (the sensor check unchecked, a brewer call
// window open): the brew pauses with the alarm sounding and resumes by itself
// when new readings come.
#include <string>

#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Numbers.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "links/TemperatureAcquisition.h"
#include "process/AlarmControl.h"
#include "process/ProcessSequencer.h"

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
  void SensorWatchdog();  // UeberwachungstimerTimer
  void FeedCheck();       // every second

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
  bool watchdogApplies() const;
  void alarmProcedure(const char* message, CheckBox& check, bool holdBrewerCall);
  bool feedSilent() const;
  void cutForSilentFeed();
  void holdUntilFeedReturns();

  Scheduler& scheduler_;
  SharedState& state_;
  NoticeWindow& notice_;
  ProcessSequencer& sequencer_;
  AlarmControl& alarm_;
  const TemperatureAcquisition& temperature_;
  Timer& messageTimer_;
  CheckBox& heaterCheck_;  // CheckBox41 "Heizung überwachen"
  CheckBox& sensorCheck_;  // CheckBox33 "Sensor überwachen"
  const ComboBox& source_;  // ComboBox39, the temperature source

  int HeaterOnTicks_ = 0;
  Real HeaterOnPeak_ = 0;
  int HeaterOffTicks_ = 0;
  Real HeaterOffLow_ = 0;
  std::string WatchdogLine_;
  bool watchdogHeld_ = false;
  bool feedCut_ = false;
  std::int64_t readingAtCutMs_ = 0;
  Timer ueberwachungstimer_;
  Timer feedCheck_;
};

}  // namespace treberon

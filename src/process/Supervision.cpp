#include "process/Supervision.h"

namespace treberon {
namespace {

// Readings come in hundredths at best; this keeps a fall of exactly 2 K or a
// rise of exactly 4 K below the limit although decimal readings are binary
// fractions here.
constexpr Real kReadingToleranceK = 1e-6L;

}  // namespace

Supervision::Supervision(Scheduler& scheduler, Form& form1, SharedState& state, NoticeWindow& notice,
                         ProcessSequencer& sequencer, AlarmControl& alarm, const TemperatureAcquisition& temperature,
                         Timer& messageTimer)
    : scheduler_(scheduler),
      state_(state),
      notice_(notice),
      sequencer_(sequencer),
      alarm_(alarm),
      temperature_(temperature),
      messageTimer_(messageTimer),
      heaterCheck_(form1.get<CheckBox>("CheckBox41")),
      sensorCheck_(form1.get<CheckBox>("CheckBox33")),
      source_(form1.get<ComboBox>("ComboBox39")),
      ueberwachungstimer_(scheduler, "Ueberwachungstimer", kWatchdogMs, [this] { SensorWatchdog(); }),
      feedCheck_(scheduler, "FeedCheck", kFeedCheckMs, [this] { FeedCheck(); }) {
  ueberwachungstimer_.setEnabled(true);
  feedCheck_.setEnabled(true);
}

void Supervision::resetHeaterStreaks() {
  HeaterOnTicks_ = 0;
  HeaterOffTicks_ = 0;
}

void Supervision::HeaterSupervision() {
  // The first step of a start or resume runs before the brew is Running,
  // and an unchecked box watches nothing: what the mash did meanwhile is no
  // streak, so the streaks start afresh instead of raising a false alarm.
  if (state_.processState != ProcessState::Running || !heaterCheck_.checked()) {
    resetHeaterStreaks();
    return;
  }
  checkHeaterFailure();
  if (heaterCheck_.checked()) checkHeaterStuckOn();
}

void Supervision::checkHeaterFailure() {
  HeaterOnTicks_ = state_.HeaterState != 0 ? HeaterOnTicks_ + 1 : 0;
  if (HeaterOnTicks_ == 1) {
    HeaterOnPeak_ = state_.ActualTemp;
  } else if (HeaterOnTicks_ > 1) {
    if (state_.ActualTemp < HeaterOnPeak_ - kFailureFallK - kReadingToleranceK) {
      HeaterOnTicks_ = 0;
      alarmProcedure(kHeaterFailed, heaterCheck_, false);
    }
    if (state_.ActualTemp > HeaterOnPeak_) HeaterOnPeak_ = state_.ActualTemp;
  }
}

void Supervision::checkHeaterStuckOn() {
  HeaterOffTicks_ = state_.HeaterState == 0 ? HeaterOffTicks_ + 1 : 0;
  if (HeaterOffTicks_ == 1) {
    HeaterOffLow_ = state_.ActualTemp;
  } else if (HeaterOffTicks_ > 1) {
    if (state_.ActualTemp > HeaterOffLow_ + kStuckOnRiseK + kReadingToleranceK) {
      HeaterOffTicks_ = 0;
      alarmProcedure(kHeaterStuckOn, heaterCheck_, false);
    }
    if (state_.ActualTemp < HeaterOffLow_) HeaterOffLow_ = state_.ActualTemp;
  }
}

bool Supervision::watchdogApplies() const {
  // The Arduino delivers no file lines, and the simulation none that matter.
  return state_.processState == ProcessState::Running && sensorCheck_.checked() && !temperature_.simulationOn() &&
         source_.text() != "ARDUINO";
}

void Supervision::SensorWatchdog() {
  if (!watchdogApplies()) return;
  if (temperature_.lastTempLine() == WatchdogLine_) alarmProcedure(kNoNewReading, sensorCheck_, true);
  WatchdogLine_ = temperature_.lastTempLine();
}

void Supervision::holdWatchdog() {
  if (!state_.BrewerCallPending) return;
  ueberwachungstimer_.setEnabled(false);
  watchdogHeld_ = true;
}

void Supervision::restartWatchdog() {
  if (!watchdogHeld_) return;
  watchdogHeld_ = false;
  ueberwachungstimer_.setEnabled(true);
}

bool Supervision::feedSilent() const {
  return scheduler_.nowMs() - temperature_.lastReadingMs() >= kWatchdogMs;
}

void Supervision::FeedCheck() {
  if (feedCut_) {
    holdUntilFeedReturns();
    return;
  }
  // With the sensor check on, the watchdog's window deals with a silent
  // file feed, except under a brewer call window, where the watchdog waits
  // while the heater would go on controlling on a stale temperature. The
  // watchdog compares file lines, so an Arduino that falls silent is this
  // check's alone.
  const bool watchdogCovers = sensorCheck_.checked() && !state_.BrewerCallPending &&
                              source_.text() != "ARDUINO";
  if (state_.processState == ProcessState::Running && feedSilent() && !watchdogCovers) {
    cutForSilentFeed();
  }
}

void Supervision::cutForSilentFeed() {
  sequencer_.PauseBrew();
  alarm_.TimerAEinTimer();
  feedCut_ = true;
  readingAtCutMs_ = temperature_.lastReadingMs();
}

void Supervision::holdUntilFeedReturns() {
  const bool paused = state_.processState == ProcessState::Paused;
  if (paused && temperature_.lastReadingMs() == readingAtCutMs_) {
    // An acknowledged brewer call switches the alarm off; the feed is still dead.
    if (!alarm_.TimerAEin().enabled() && !alarm_.TimerAAus().enabled()) alarm_.TimerAEinTimer();
    return;
  }
  // New readings, or the brewer has resumed or stopped the brew himself.
  feedCut_ = false;
  if (paused) sequencer_.StartBrew();
  if (!state_.BrewerCallPending) {
    alarm_.TimerAAusTimer();
    alarm_.stopTimers();
  }
}

void Supervision::alarmProcedure(const char* message, CheckBox& check, bool holdBrewerCall) {
  sequencer_.PauseBrew();
  alarm_.TimerAEinTimer();
  if (holdBrewerCall) messageTimer_.setEnabled(false);
  // The temperature reading and the stirrer go on under the window.
  const NoticeResult answer = notice_.placed(message, NoticeKind::Warning, NoticeButtons::OkCancel, 320, 250);
  // Only the brew this alarm paused is resumed; one that was stopped
  // meanwhile must not start afresh.
  if (state_.processState == ProcessState::Paused) sequencer_.StartBrew();
  if (holdBrewerCall) messageTimer_.setEnabled(true);
  alarm_.TimerAAusTimer();
  // A brewer call still open under this window goes on calling.
  if (!state_.BrewerCallPending) alarm_.stopTimers();
  if (answer == NoticeResult::Cancel) check.setChecked(false);
}

}  // namespace treberon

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
      source_(form1),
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
      alarmProcedure(kHeaterFailed, heaterCheck_);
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
      alarmProcedure(kHeaterStuckOn, heaterCheck_);
    }
    if (state_.ActualTemp < HeaterOffLow_) HeaterOffLow_ = state_.ActualTemp;
  }
}

bool Supervision::watchdogWindowApplies() const {
  // The window is the temperature file's: the Arduino and the simulation
  // have none, and no window opens over a brewer call.
  return state_.processState != ProcessState::Stopped && sensorCheck_.checked() && !temperature_.simulationOn() &&
         source_.readsFile() && !state_.BrewerCallPending;
}

void Supervision::SensorWatchdog() {
  if (feedCut_ && watchdogWindowApplies()) reportDeadReading();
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

void Supervision::FeedCheck() {
  if (feedCut_) {
    holdUntilReadingReturns();
    return;
  }
  if (state_.processState != ProcessState::Running || temperature_.readingUsable()) return;
  cutForDeadReading();
  if (watchdogWindowApplies()) {
    // The window comes at the cut, and again a minute after each answer.
    ueberwachungstimer_.setEnabled(false);
    ueberwachungstimer_.setEnabled(true);
    reportDeadReading();
  }
}

void Supervision::cutForDeadReading() {
  sequencer_.PauseBrew();
  alarm_.TimerAEinTimer();
  feedCut_ = true;
}

void Supervision::holdUntilReadingReturns() {
  const bool paused = state_.processState == ProcessState::Paused;
  if (paused && !temperature_.readingUsable()) {
    // An acknowledged brewer call switches the alarm off; the reading is still dead.
    if (!alarm_.TimerAEin().enabled() && !alarm_.TimerAAus().enabled()) alarm_.TimerAEinTimer();
    return;
  }
  // A usable reading again, or the brewer has stopped the brew.
  feedCut_ = false;
  if (paused) sequencer_.StartBrew();
  if (!state_.BrewerCallPending) {
    alarm_.TimerAAusTimer();
    alarm_.stopTimers();
  }
}

void Supervision::reportDeadReading() {
  // The watchdog's minute may come round under the open window.
  if (reporting_) return;
  reporting_ = true;
  // No brewer call opens over the window.
  messageTimer_.setEnabled(false);
  const NoticeResult answer = notice_.alarm(kNoNewReading, 320, 250);
  messageTimer_.setEnabled(true);
  reporting_ = false;
  // OK acknowledges: the brew stays cut until a usable reading comes.
  if (answer == NoticeResult::Cancel) sensorCheck_.setChecked(false);
}

void Supervision::alarmProcedure(const char* message, CheckBox& check) {
  sequencer_.PauseBrew();
  alarm_.TimerAEinTimer();
  // The temperature reading and the stirrer go on under the window.
  const NoticeResult answer = notice_.alarm(message, 320, 250);
  if (answer == NoticeResult::Cancel) check.setChecked(false);
  // Only the brew this alarm paused is resumed; one that was stopped
  // meanwhile must not start afresh, and one whose reading died under the
  // window waits for it.
  if (state_.processState == ProcessState::Paused) {
    if (!temperature_.readingUsable()) {
      cutForDeadReading();
      return;
    }
    sequencer_.StartBrew();
  }
  alarm_.TimerAAusTimer();
  // A brewer call still open under this window goes on calling.
  if (!state_.BrewerCallPending) alarm_.stopTimers();
}

}  // namespace treberon

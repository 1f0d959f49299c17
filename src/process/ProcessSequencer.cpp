#include "process/ProcessSequencer.h"

#include <algorithm>

#include "core/Numbers.h"

namespace treberon {
namespace {

constexpr const char* kEndMessage = "Brauvorgang wurde beendet \r- mit OK fortsetzen!";
constexpr const char* kQueueEndMessage = "Multi-Brauvorgang wurde beendet \r- mit OK fortsetzen!";
constexpr int kQueueLength = 5;

// Whether the rest is reached once the reading stands at `actual`.
bool reachedBy(RestStartMode mode, Real actual, Real target) {
  switch (mode) {
    case RestStartMode::AboveTarget: return actual >= target;
    case RestStartMode::BelowTarget: return actual <= target;
    case RestStartMode::Independent: return false;  // reached in its first step
  }
  return false;
}

}  // namespace

ProcessSequencer::ProcessSequencer(Scheduler& scheduler, BrewScreen& screen, SharedState& state,
                                   NoticeWindow& notice, ControllerTimers& controllers, BrewLoads& loads,
                                   const ReadingGate& reading, std::function<int()> defaultStartMode)
    : scheduler_(scheduler),
      screen_(screen),
      state_(state),
      notice_(notice),
      timers_(controllers),
      loads_(loads),
      reading_(reading),
      defaultStartMode_(std::move(defaultStartMode)),
      plan_(screen.readPlan()),
      timeUnitFactor_(screen.readTimeUnitFactor()),
      timer2_(scheduler, "Timer2", 1000, [this] { ProcessTick(); }) {
  screen_.watchPlanEdits(this);
  screen_.start().onClick = [this] { StartBrew(); };
  screen_.pause().onClick = [this] { PauseBrew(); };
  screen_.stop().onClick = [this] { StopBrew(); };
  screen_.stop().onMouseUp = [this] { BitBtn3MouseUp(); };
}

ProcessSequencer::~ProcessSequencer() { screen_.watchPlanEdits(nullptr); }

void ProcessSequencer::restEdited(int rest) { plan_[static_cast<std::size_t>(rest)] = screen_.readRest(rest); }

void ProcessSequencer::timeUnitEdited() { timeUnitFactor_ = screen_.readTimeUnitFactor(); }

int ProcessSequencer::remainingRestTotal() const {
  int total = 0;
  for (int n = 1; n <= 10; ++n) total += restTime(n).remainingUnits;
  return total;
}

bool ProcessSequencer::anyRestEnabled(int from) const {
  for (int n = from; n <= 10; ++n) {
    if (plan(n).enabled) return true;
  }
  return false;
}

void ProcessSequencer::setRestFull(int rest) {
  const RestPlanEntry& p = plan(rest);
  times_[static_cast<std::size_t>(rest)] = RestTime{.open = !p.holdPoint,
                                                    .remainingUnits = p.durationUnits,
                                                    .remainingMs = std::int64_t{p.durationUnits} * timeUnitFactor_ * 60000,
                                                    .progress = restTime(rest).progress};
  screen_.showRemainingAsEntered(rest);
}

void ProcessSequencer::setRestOver(int rest) {
  RestTime& t = times_[static_cast<std::size_t>(rest)];
  t.open = false;
  t.remainingUnits = 0;
  t.remainingMs = 0;
  screen_.showRemaining(rest, 0);
}

void ProcessSequencer::finishRest(int rest) {
  setRestOver(rest);
  times_[static_cast<std::size_t>(rest)].progress = 100;
  screen_.showRestProgress(rest, 100);
}

void ProcessSequencer::restartRest(int rest) {
  setRestFull(rest);
  times_[static_cast<std::size_t>(rest)].progress = 0;
  screen_.showRestProgress(rest, 0);
}

void ProcessSequencer::armControllerTimers() {
  for (Timer* t : {&timers_.TimerHEin, &timers_.TimerHAus, &timers_.TimerKEin, &timers_.TimerKAus,
                   &timers_.TimerREin, &timers_.TimerRAus}) {
    t->setInterval(1000);
  }
  timers_.TimerHSet.setEnabled(true);
  timers_.TimerRSet.setEnabled(true);
  if (state_.fourthRelay() == FourthRelayRole::Cooling) timers_.TimerKSet.setEnabled(true);
}

std::optional<int> ProcessSequencer::loadQueuedRecipe() {
  const auto next = queue_->nextSlot();
  // A recipe that does not load is not brewed half-loaded: its brew is
  // skipped like a missing one, and the chain goes on.
  if (!next || !links_.loadQueuedRecipe || !links_.loadQueuedRecipe(next->path)) {
    if (next) queue_->take(next->slot);
    StopBrew();
    return std::nullopt;
  }
  return next->slot;
}

bool ProcessSequencer::startRefused() {
  // A press while running only re-arms the controller timers.
  if (state_.processState == ProcessState::Running) return false;
  // A rest that a recipe filled with text cannot be brewed; the brewer is
  // told which one before anything switches.
  if (const auto problem = screen_.invalidRestField()) {
    notice_.information(*problem, kNoticeDx, kNoticeDy);
    return true;
  }
  if (const auto unusable = reading_.unusableReason()) {
    notice_.information(*unusable, kNoticeDx, kNoticeDy);
    return true;
  }
  return false;
}

void ProcessSequencer::StartBrew() {
  if (shutDown_) return;
  // The plan as the screen holds it now; during the brew it follows the
  // edits the screen allows.
  if (state_.processState != ProcessState::Running) {
    plan_ = screen_.readPlan();
    timeUnitFactor_ = screen_.readTimeUnitFactor();
  }
  // A brew to take up whose rest the rests shown no longer have (another
  // recipe came since the resume was refused) is given up: Start starts
  // what is shown, and the queue's next recipe where one is armed.
  if (pendingResume_ && state_.processState == ProcessState::Stopped && !anyRestEnabled(pendingResume_->rest)) {
    pendingResume_.reset();
    pendingResumeLog_.clear();
  }
  std::optional<int> queuedSlot;
  // A brew taken up is the one its journal names, not the queue's next.
  if (queue_ != nullptr && queue_->armed() && state_.processState == ProcessState::Stopped && !pendingResume_) {
    queuedSlot = loadQueuedRecipe();
    if (!queuedSlot) return;
  }
  if (!anyRestEnabled()) {
    // A queued recipe without a rest has nothing to brew; it is used up.
    if (queuedSlot) queue_->take(*queuedSlot);
    return;
  }
  // A refused start leaves the queue as it was: its recipe brews at the next Start.
  if (startRefused()) return;
  if (queuedSlot) queue_->take(*queuedSlot);
  timers_.open();
  armControllerTimers();
  screen_.showStarting();
  call(links_.restSettingsView);

  if (state_.processState == ProcessState::Paused) {
    resumeFromPause();
    runBrew();
  } else if (state_.processState == ProcessState::Stopped) {
    prepareFreshStart();
    runBrew();
  }
  // A press while running only re-arms the controller timers.
  if (links_.progressTimer) links_.progressTimer(true);
  brew_.RemainingRestTotal = remainingRestTotal();
  if (brew_.RemainingRestTotal == 0 && !brew_.HasZeroRest) StopBrew();
}

void ProcessSequencer::resumeAt(int rest, std::int64_t elapsedMs, bool paused, std::string logFile) {
  if (state_.processState != ProcessState::Stopped || rest < 1 || rest > 10) return;
  pendingResume_ = Position{rest, std::max<std::int64_t>(0, elapsedMs), false, paused};
  pendingResumeLog_ = std::move(logFile);
  StartBrew();
  if (paused) PauseBrew();
}

ProcessSequencer::Position ProcessSequencer::position() const {
  Position p;
  p.rest = state_.CurrentRest;
  p.paused = state_.processState == ProcessState::Paused;
  if (p.rest < 1 || p.rest > 10) return p;
  p.reached = state_.RestReached[static_cast<std::size_t>(p.rest)];
  if (p.reached) {
    const std::uint32_t until = p.paused ? brew_.PauseStartTick : scheduler_.tickCount();
    p.elapsedMs = std::max<std::int64_t>(0, static_cast<std::int32_t>(Scheduler::tickDiff(until, brew_.RestStartTick)));
  } else if (brew_.carriedRest == p.rest) {
    p.elapsedMs = brew_.carriedMs;
  }
  return p;
}

void ProcessSequencer::resumeFromPause() {
  // The pause does not count as rest time.
  brew_.RestStartTick += Scheduler::tickDiff(scheduler_.tickCount(), brew_.PauseStartTick);
  lockHeatingAndCooling(false);
  Timer* heater[3] = {&timers_.TimerHEin, &timers_.TimerHAus, &timers_.TimerHSet};
  Timer* cooling[3] = {&timers_.TimerKEin, &timers_.TimerKAus, &timers_.TimerKSet};
  // The cooling resumes only while the fourth relay is still the cooler.
  const bool cooler = state_.fourthRelay() == FourthRelayRole::Cooling;
  for (int i = 0; i < 3; ++i) {
    if (brew_.savedHeater[i]) heater[i]->setEnabled(true);
    if (brew_.savedCooling[i] && cooler) cooling[i]->setEnabled(true);
    brew_.savedHeater[i] = false;
    brew_.savedCooling[i] = false;
  }
  // Durations edited during the pause take effect. A rest that has run out
  // stays over: filled again it would run once more, and its brewer call
  // would come a second time.
  for (int n = std::max(state_.CurrentRest, 1); n <= 10; ++n) {
    const bool over = state_.RestReached[static_cast<std::size_t>(n)] && !restTime(n).open;
    if (plan(n).enabled && !over) setRestFull(n);
  }
}

void ProcessSequencer::prepareFreshStart() {
  state_.AlarmState = 0;
  state_.ExtraFunctionRequest.fill(false);
  for (int i = 0; i < 3; ++i) brew_.savedHeater[i] = brew_.savedCooling[i] = false;
  screen_.showLoadsOff(state_.fourthRelay() == FourthRelayRole::Cooling);
  call(links_.updateRelays);
  if (screen_.brewLogOn()) {
    if (pendingResume_ && !pendingResumeLog_.empty() && links_.continueBrewLog) {
      links_.continueBrewLog(pendingResumeLog_);
    } else {
      call(links_.openBrewLog);
    }
  }

  brew_.HasZeroRest = false;
  for (int n = 1; n <= 10; ++n) {
    const RestPlanEntry& p = plan(n);
    times_[static_cast<std::size_t>(n)].progress = 0;
    if (p.enabled) {
      setRestFull(n);
    } else {
      setRestOver(n);
    }
    const bool zero = p.enabled && p.holdPoint;
    state_.ZeroRestPending[static_cast<std::size_t>(n)] = zero;
    if (zero) brew_.HasZeroRest = true;
    screen_.showRestAtStart(n, p.enabled && !zero, p.mode);
  }
  state_.RestReached.fill(false);
  brew_.carriedRest = 0;
  brew_.carriedMs = 0;
  if (pendingResume_) {
    // The rests before the interrupted one are done.
    for (int n = 1; n < pendingResume_->rest; ++n) {
      setRestOver(n);
      state_.ZeroRestPending[static_cast<std::size_t>(n)] = false;
    }
    brew_.carriedRest = pendingResume_->rest;
    brew_.carriedMs = pendingResume_->elapsedMs;
    pendingResume_.reset();
    pendingResumeLog_.clear();
  }
  brew_.ScheduleFinished = false;
  brew_.StartTemperature = static_cast<int>(numbers::roundHalfEven(state_.ActualTemp));
  brew_.currentMode = restStartModeOfNumber(defaultStartMode_ ? defaultStartMode_() : 1);
}

void ProcessSequencer::runBrew() {
  brew_.RemainingRestTotal = remainingRestTotal();
  if (brew_.RemainingRestTotal == 0 && !brew_.HasZeroRest) return;
  timer2_.setEnabled(true);
  if (state_.CurrentRest > 0) state_.TargetTemp = plan(state_.CurrentRest).targetC;
  loads_.lockManualSwitches();
  screen_.showRunning(screen_.brewLogOn());
  // The first step runs before the state becomes Running: its remaining-time
  // fields and the end check wait for the next tick.
  ProcessTick();
  state_.processState = ProcessState::Running;
  if (links_.recordJournal) links_.recordJournal(true);
}

void ProcessSequencer::ProcessTick() {
  call(links_.heaterSupervision);
  if (!state_.BrewerCallPending) {
    int chosen = 0;
    for (int n = 1; n <= 10 && chosen == 0; ++n) {
      if (restTime(n).open || state_.ZeroRestPending[static_cast<std::size_t>(n)]) chosen = n;
    }
    if (chosen > 0) {
      RestStep(chosen);
    } else {
      loads_.stirrerOff();
      timers_.TimerREin.setEnabled(false);
      brew_.RemainingRestTotal = 0;
      brew_.ScheduleFinished = true;
    }
  }
  for (int k = 1; k < state_.CurrentRest; ++k) state_.RestReached[static_cast<std::size_t>(k)] = true;
  for (int k = state_.CurrentRest + 1; k <= 10; ++k) screen_.clearHighlight(k);
  call(links_.progressUpdate);
  call(links_.selectPulseStage);
  if (links_.recordJournal && state_.processState == ProcessState::Running) links_.recordJournal(false);
  screen_.showTarget(state_.TargetTemp,
                     state_.CurrentRest > 0 ? std::optional<int>(plan(state_.CurrentRest).targetC) : std::nullopt);
  if (brew_.RemainingRestTotal <= 0 && brew_.ScheduleFinished && state_.processState == ProcessState::Running) {
    StopBrew();
  }
}

void ProcessSequencer::RestStep(int n) {
  const RestPlanEntry& p = plan(n);
  RestTime& time = times_[static_cast<std::size_t>(n)];
  const auto idx = static_cast<std::size_t>(n);
  if (p.mode) brew_.currentMode = *p.mode;
  const RestStartMode m = brew_.currentMode;
  const std::uint32_t now = scheduler_.tickCount();

  if (!state_.RestReached[idx]) {
    if (p.heatFunction > 0) state_.ExtraFunctionRequest[static_cast<std::size_t>(p.heatFunction)] = true;
    // The rest time of an interrupted brew goes on where it stood.
    brew_.RestStartTick = now - (n == brew_.carriedRest ? static_cast<std::uint32_t>(brew_.carriedMs) : 0U);
    state_.TargetTemp = p.targetC;
    if (m == RestStartMode::Independent) state_.RestReached[idx] = true;
  }
  // Signed modulo 2^32: a start moved into the future by "one minute more"
  // early in a rest is a negative elapsed time, not four billion ms.
  const std::int64_t elapsed = static_cast<std::int32_t>(Scheduler::tickDiff(now, brew_.RestStartTick));
  if (reachedBy(m, state_.ActualTemp, static_cast<Real>(p.targetC))) state_.RestReached[idx] = true;
  const bool reached = state_.RestReached[idx];
  if (reached && n == brew_.carriedRest) brew_.carriedRest = 0;
  if (reached && p.restFunction > 0) state_.ExtraFunctionRequest[static_cast<std::size_t>(p.restFunction)] = true;
  const std::int64_t unitMs = std::int64_t{timeUnitFactor_} * 60000;
  const std::int64_t durationMs = std::int64_t{p.durationUnits} * unitMs;
  if (state_.processState == ProcessState::Running && reached) {
    // Rounded up to whole units: 0 only in the last millisecond.
    const Real units = static_cast<Real>(durationMs - elapsed + unitMs / 2 - 1) / static_cast<Real>(unitMs);
    time.remainingMs = std::max<std::int64_t>(0, durationMs - elapsed);
    time.remainingUnits = static_cast<int>(std::max<std::int64_t>(0, numbers::roundHalfEven(units)));
    time.open = time.remainingUnits != 0;
    screen_.showRemaining(n, time.remainingUnits);
  }
  if (state_.ZeroRestPending[idx] || durationMs == 0) {
    state_.RestProgress = 0;
  } else {
    state_.RestProgress = std::max(
        0, static_cast<int>(numbers::roundHalfEven(static_cast<Real>(elapsed) / static_cast<Real>(durationMs) * 100)));
  }
  time.progress = std::clamp(state_.RestProgress, 0, 100);  // as far as its gauge goes
  screen_.showRestProgress(n, state_.RestProgress);
  state_.CurrentRest = n;
  screen_.highlightRest(n);
  if (reached) state_.ZeroRestPending[idx] = false;
  if (!time.open && !state_.ZeroRestPending[idx]) {
    if (p.endFunction > 0) state_.ExtraFunctionRequest[static_cast<std::size_t>(p.endFunction)] = true;
    if (p.brewerCall) state_.BrewerCallPending = true;
  }
}

void ProcessSequencer::PauseBrew() {
  if (state_.processState != ProcessState::Running) return;
  loads_.heaterOff();
  if (state_.fourthRelay() == FourthRelayRole::Cooling) loads_.coolerOff();
  Timer* cooling[3] = {&timers_.TimerKEin, &timers_.TimerKAus, &timers_.TimerKSet};
  Timer* heater[3] = {&timers_.TimerHEin, &timers_.TimerHAus, &timers_.TimerHSet};
  for (int i = 0; i < 3; ++i) {
    brew_.savedCooling[i] = cooling[i]->enabled();
    cooling[i]->setEnabled(false);
  }
  for (int i = 0; i < 3; ++i) {
    brew_.savedHeater[i] = heater[i]->enabled();
    heater[i]->setEnabled(false);
  }
  // Nothing heats or cools in a pause, whoever asks, until the resume.
  lockHeatingAndCooling(true);
  brew_.PauseStartTick = scheduler_.tickCount();
  timer2_.setEnabled(false);
  state_.processState = ProcessState::Paused;
  screen_.showPaused(state_.CurrentRest);
  if (links_.recordJournal) links_.recordJournal(true);
}

void ProcessSequencer::lockHeatingAndCooling(bool locked) {
  for (Timer* t : {&timers_.TimerKEin, &timers_.TimerKAus, &timers_.TimerKSet, &timers_.TimerHEin,
                   &timers_.TimerHAus, &timers_.TimerHSet}) {
    t->setLocked(locked);
  }
}

void ProcessSequencer::stopControlTimers() {
  timer2_.setEnabled(false);
  timers_.shut();
  state_.BrewerCallPending = false;
  state_.HeaterOverride = 0;
}

void ProcessSequencer::endAutomaticControl() {
  stopControlTimers();
  if (state_.fourthRelay() == FourthRelayRole::Cooling) loads_.coolerOff();
  loads_.heaterOff();
  loads_.stirrerOff();
  loads_.releaseAutomaticLoads();
  loads_.alarmOff();
  state_.RestReached.fill(false);
  loads_.releaseManualSwitches();
}

void ProcessSequencer::endForShutdown() {
  shutDown_ = true;
  if (state_.processState != ProcessState::Stopped) {
    endAutomaticControl();
    call(links_.endBrewLog);
  }
  // Without a brew there is nothing to switch off here: the program's last
  // write switches off what the brewer switched by hand.
  stopControlTimers();
  call(links_.disarmScheduledStart);
  if (links_.progressTimer) links_.progressTimer(false);
  state_.processState = ProcessState::Stopped;
  state_.ExtraFunctionRequest.fill(false);
  state_.CurrentRest = 0;
}

void ProcessSequencer::StopBrew() {
  const ProcessState was = state_.processState;
  endAutomaticControl();
  call(links_.logViewRefresh);
  screen_.showStopped();
  call(links_.disarmScheduledStart);
  if (links_.progressTimer) links_.progressTimer(false);
  call(links_.progressUpdate);

  const bool brewEnded = was == ProcessState::Running || was == ProcessState::Paused;
  // A brew that ends here (or a resume the brewer stops before it ran) is
  // over: nothing to take up at the next start. The program's end by a
  // signal does not come this way and leaves the journal.
  if (brewEnded || pendingResume_) call(links_.clearJournal);
  pendingResume_.reset();
  pendingResumeLog_.clear();
  brew_.carriedRest = 0;
  const bool queued = queue_ != nullptr && queue_->running();
  if (brewEnded && !queued) call(links_.endBrewLog);
  screen_.showRestsIdle();
  state_.processState = ProcessState::Stopped;
  state_.ExtraFunctionRequest.fill(false);
  state_.CurrentRest = 0;
  call(links_.automaticView);
  if (continueQueue()) return;
  // The message comes last: when it shows, the brew is over in every
  // respect, so nothing that fires under the window (a sensor alarm, a
  // brewer call) can take it up again.
  if (brewEnded) notice_.information(kEndMessage, kNoticeDx, kNoticeDy);
}

bool ProcessSequencer::continueQueue() {
  if (queue_ == nullptr || !queue_->armed()) return false;
  // A queue armed but not yet started ends only by a stop by hand; any
  // other stop (the one before a scheduled start among them) leaves it.
  if (!queue_->running() && queue_->counter() < MultiBrewQueue::kStoppedByHand) return false;
  if (queue_->running() && queue_->counter() < kQueueLength) {
    call(links_.closeBrewLog);
    queue_->setCounter(queue_->counter() + 1);
    StartBrew();
    return true;
  }
  queue_->end();
  call(links_.endBrewLog);
  notice_.information(kQueueEndMessage, kNoticeDx, kNoticeDy);
  return true;
}

bool ProcessSequencer::restsLeft() const {
  if (remainingRestTotal() != 0) return true;
  for (int n = 1; n <= 10; ++n) {
    if (state_.ZeroRestPending[static_cast<std::size_t>(n)]) return true;
  }
  return false;
}

void ProcessSequencer::BitBtn3MouseUp() {
  // The second run of the Stop button ends a queue of brews as a whole;
  // outside a queue it repeats the idle reset without a message.
  if (queue_ != nullptr) queue_->setCounter(MultiBrewQueue::kStoppedByHand);
  StopBrew();
}

}  // namespace treberon

#include "process/ProcessSequencer.h"

#include <algorithm>
#include <vector>

#include "config/RestRow.h"
#include "core/Numbers.h"

namespace treberon {
namespace {

constexpr const char* kEndMessage = "Brauvorgang wurde beendet \r- mit OK fortsetzen!";
constexpr const char* kQueueEndMessage = "Multi-Brauvorgang wurde beendet \r- mit OK fortsetzen!";
constexpr int kQueueLength = 5;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kSkyBlue = 0xA6CAF0;
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::string modeOf(const RestControls& r) { return r.mode != nullptr ? r.mode->text() : std::string(); }

bool knownMode(const std::string& m) {
  return m == ProcessSequencer::kModeAbove || m == ProcessSequencer::kModeAny || m == ProcessSequencer::kModeBelow;
}

std::string modeFromNumber(int n) {
  return n == 1 ? ProcessSequencer::kModeAbove : n == 2 ? ProcessSequencer::kModeBelow : ProcessSequencer::kModeAny;
}

}  // namespace

ProcessSequencer::ProcessSequencer(Scheduler& scheduler, Form& form1, SharedState& state, NoticeWindow& notice,
                                   ControllerTimers& controllers, BrewLoads& loads, const ReadingGate& reading,
                                   std::function<int()> defaultStartMode)
    : scheduler_(scheduler),
      form_(form1),
      state_(state),
      notice_(notice),
      timers_(controllers),
      loads_(loads),
      reading_(reading),
      defaultStartMode_(std::move(defaultStartMode)),
      rests_(findRestControls(form1)),
      restTimeUnit_(form1.get<ComboBox>("ComboBox30")),
      targetDisplay_(form1.get<Panel>("Panel4")),
      targetStep_(form1.get<UpDown>("UpDown2")),
      timer2_(scheduler, "Timer2", 1000, [this] { ProcessTick(); }) {
  form_.get<BitBtn>("BitBtn1").onClick = [this] { StartBrew(); };
  form_.get<BitBtn>("BitBtn2").onClick = [this] { PauseBrew(); };
  auto& stop = form_.get<BitBtn>("BitBtn3");
  stop.onClick = [this] { StopBrew(); };
  stop.onMouseUp = [this] { BitBtn3MouseUp(); };
}

int ProcessSequencer::TimeUnitFactor() const {
  return restTimeUnit_.text() == "Minuten" ? 1 : 60;
}

int ProcessSequencer::remainingRestTotal() const {
  int total = 0;
  for (int n = 1; n <= 10; ++n) total += rests_[static_cast<std::size_t>(n)].remainingUnits();
  return total;
}

bool ProcessSequencer::anyRestEnabled(int from) const {
  for (int n = from; n <= 10; ++n) {
    if (rests_[static_cast<std::size_t>(n)].enabled->checked()) return true;
  }
  return false;
}

void ProcessSequencer::setStatusPicture(const char* picture) { form_.get<Image>("Image5").setPicture(picture); }

void ProcessSequencer::setEnabledIf(const char* name, bool enabled) {
  // Controls of subsystems that may not be part of this build's window.
  if (Control* c = form_.find(name)) c->setEnabled(enabled);
}

std::uint32_t ProcessSequencer::gaugeColour(const std::string& mode) {
  if (mode == kModeAbove) return kRed;
  if (mode == kModeBelow) return kSkyBlue;
  return kWhite;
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

void ProcessSequencer::setRestTableLocked(bool locked) {
  form_.get<Panel>("Panel11").setEnabled(!locked);
  for (int n = 1; n <= 10; ++n) {
    RestControls& r = rests_[static_cast<std::size_t>(n)];
    r.enabled->setEnabled(true);
    r.target->setEnabled(true);
    r.duration->setEnabled(true);
  }
}

std::optional<std::string> ProcessSequencer::invalidRestField() const {
  // The ranges of the rest table's fields: a number outside them (say
  // 4294967366 °C) must not reach a control step that would wrap it.
  struct Field { const Control* edit; const char* what; long long max; };
  for (int n = 1; n <= 10; ++n) {
    const RestControls& r = rests_[static_cast<std::size_t>(n)];
    if (!r.enabled->checked()) continue;
    const std::string k = std::to_string(n);
    std::vector<Field> fields = {{r.target, "Solltemperatur", kMaxTargetC}, {r.duration, "Rastdauer", kMaxTime}};
    if (r.stirrer->checked()) {
      fields.push_back({form_.find("RWEinWahl" + k), "Rührwerk-Einschaltzeit", kMaxTime});
      fields.push_back({form_.find("RWAusWahl" + k), "Rührwerk-Ausschaltzeit", kMaxTime});
    }
    for (const Field& field : fields) {
      if (field.edit == nullptr) continue;
      const std::string& text = field.edit->text();
      const auto value = numbers::parseInt(text);
      const std::string named = "Rast " + k + ": Die " + field.what + " \"" + text + "\" ";
      if (!value) return named + "ist keine ganze Zahl.\rBitte korrigieren, dann erneut starten.";
      if (*value < 0 || *value > field.max) {
        return named + "liegt nicht zwischen 0 und " + std::to_string(field.max) +
               ".\rBitte korrigieren, dann erneut starten.";
      }
    }
  }
  return std::nullopt;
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
  if (const auto problem = invalidRestField()) {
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
  setEnabledIf("BitBtn16", false);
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
    RestControls& r = rests_[static_cast<std::size_t>(n)];
    const bool over = state_.RestReached[static_cast<std::size_t>(n)] && r.remaining->text() == "0";
    if (r.enabled->checked() && !over) r.remaining->setText(r.duration->text());
  }
}

void ProcessSequencer::prepareFreshStart() {
  state_.AlarmState = 0;
  state_.ExtraFunctionRequest.fill(false);
  for (int i = 0; i < 3; ++i) brew_.savedHeater[i] = brew_.savedCooling[i] = false;
  if (state_.fourthRelay() == FourthRelayRole::Cooling) form_.get<Image>("Image4").setPicture("Graphics/Kühlung-aus.bmp");
  form_.get<Image>("Image3").setPicture("Graphics/Ruehrwerk-aus.bmp");
  form_.get<Image>("Image2").setPicture("Graphics/Feuer-aus.bmp");
  form_.get<Image>("Image6").setPicture("Graphics/Alarm-aus.bmp");
  call(links_.updateRelays);
  if (form_.get<CheckBox>("CheckBox32").checked()) {
    if (pendingResume_ && !pendingResumeLog_.empty() && links_.continueBrewLog) {
      links_.continueBrewLog(pendingResumeLog_);
    } else {
      call(links_.openBrewLog);
    }
  }

  brew_.HasZeroRest = false;
  for (int n = 1; n <= 10; ++n) {
    RestControls& r = rests_[static_cast<std::size_t>(n)];
    const bool on = r.enabled->checked();
    r.remaining->setText(on ? r.duration->text() : "0");
    const bool zero = on && r.duration->text() == "0";
    state_.ZeroRestPending[static_cast<std::size_t>(n)] = zero;
    if (zero) brew_.HasZeroRest = true;
    const bool shown = on && !zero;
    r.remaining->setVisible(shown);
    r.remainingUnit->setVisible(shown);
    r.gauge->setVisible(shown);
    r.gauge->setPosition(0);
    r.gauge->setColor(gaugeColour(modeOf(r)));
  }
  state_.RestReached.fill(false);
  brew_.carriedRest = 0;
  brew_.carriedMs = 0;
  if (pendingResume_) {
    // The rests before the interrupted one are done.
    for (int n = 1; n < pendingResume_->rest; ++n) {
      rests_[static_cast<std::size_t>(n)].remaining->setText("0");
      state_.ZeroRestPending[static_cast<std::size_t>(n)] = false;
    }
    brew_.carriedRest = pendingResume_->rest;
    brew_.carriedMs = pendingResume_->elapsedMs;
    pendingResume_.reset();
    pendingResumeLog_.clear();
  }
  brew_.ScheduleFinished = false;
  brew_.StartTemperature = static_cast<int>(numbers::roundHalfEven(state_.ActualTemp));
  brew_.currentMode = modeFromNumber(defaultStartMode_ ? defaultStartMode_() : 1);
}

void ProcessSequencer::runBrew() {
  brew_.RemainingRestTotal = remainingRestTotal();
  if (brew_.RemainingRestTotal == 0 && !brew_.HasZeroRest) return;
  timer2_.setEnabled(true);
  setRestTableLocked(true);
  if (state_.CurrentRest > 0) {
    state_.TargetTemp = rests_[static_cast<std::size_t>(state_.CurrentRest)].targetC();
  }
  if (Control* tools = form_.find("Panel15")) tools->setVisible(false);
  loads_.lockManualSwitches();
  form_.get<UpDown>("UpDown2").setVisible(true);
  setEnabledIf("BitBtn8", false);
  setEnabledIf("BitBtn9", false);
  setEnabledIf("BitBtn12", false);
  form_.get<TabSheet>("TabSheet5").setVisible(false);
  if (form_.get<CheckBox>("CheckBox32").checked()) {
    setEnabledIf("Button18", true);
    setEnabledIf("Button23", true);
  }
  setStatusPicture("Graphics/Automatik-aktiv.bmp");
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
      if (rests_[static_cast<std::size_t>(n)].remaining->text() != "0" ||
          state_.ZeroRestPending[static_cast<std::size_t>(n)]) {
        chosen = n;
      }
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
  for (int k = state_.CurrentRest + 1; k <= 10; ++k) rests_[static_cast<std::size_t>(k)].enabled->clearColor();
  call(links_.progressUpdate);
  call(links_.selectPulseStage);
  if (links_.recordJournal && state_.processState == ProcessState::Running) links_.recordJournal(false);
  targetDisplay_.setCaption(numbers::formatFixed(state_.TargetTemp, 18, 1) + " °C");
  if (state_.CurrentRest > 0) {
    targetStep_.setPosition(rests_[static_cast<std::size_t>(state_.CurrentRest)].targetC());
  }
  if (brew_.RemainingRestTotal <= 0 && brew_.ScheduleFinished && state_.processState == ProcessState::Running) {
    StopBrew();
  }
}

void ProcessSequencer::RestStep(int n) {
  RestControls& r = rests_[static_cast<std::size_t>(n)];
  const auto idx = static_cast<std::size_t>(n);
  const std::string mode = modeOf(r);
  if (knownMode(mode)) brew_.currentMode = mode;
  const std::string& m = brew_.currentMode;
  const std::uint32_t now = scheduler_.tickCount();

  if (!state_.RestReached[idx]) {
    if (r.heatFunction != nullptr && r.heatFunction->itemIndex() > 0) {
      state_.ExtraFunctionRequest[static_cast<std::size_t>(r.heatFunction->itemIndex())] = true;
    }
    // The rest time of an interrupted brew goes on where it stood.
    brew_.RestStartTick = now - (n == brew_.carriedRest ? static_cast<std::uint32_t>(brew_.carriedMs) : 0U);
    state_.TargetTemp = r.targetC();
    if (m == kModeAny) state_.RestReached[idx] = true;
  }
  // Signed modulo 2^32: a start moved into the future by "one minute more"
  // early in a rest is a negative elapsed time, not four billion ms.
  const std::int64_t elapsed = static_cast<std::int32_t>(Scheduler::tickDiff(now, brew_.RestStartTick));
  const Real target = r.targetC();
  if ((m == kModeAbove && state_.ActualTemp >= target) || (m == kModeBelow && state_.ActualTemp <= target)) {
    state_.RestReached[idx] = true;
  }
  const bool reached = state_.RestReached[idx];
  if (reached && n == brew_.carriedRest) brew_.carriedRest = 0;
  if (reached && r.restFunction != nullptr && r.restFunction->itemIndex() > 0) {
    state_.ExtraFunctionRequest[static_cast<std::size_t>(r.restFunction->itemIndex())] = true;
  }
  const std::int64_t unitMs = static_cast<std::int64_t>(TimeUnitFactor()) * 60000;
  const std::int64_t durationMs = static_cast<std::int64_t>(r.durationUnits()) * unitMs;
  if (state_.processState == ProcessState::Running && reached) {
    // Rounded up to whole units: "0" only in the last millisecond.
    const Real units = static_cast<Real>(durationMs - elapsed + unitMs / 2 - 1) / static_cast<Real>(unitMs);
    r.remaining->setText(numbers::formatInt(std::max<std::int64_t>(0, numbers::roundHalfEven(units))));
  }
  if (state_.ZeroRestPending[idx] || durationMs == 0) {
    state_.RestProgress = 0;
  } else {
    state_.RestProgress = std::max(
        0, static_cast<int>(numbers::roundHalfEven(static_cast<Real>(elapsed) / static_cast<Real>(durationMs) * 100)));
  }
  r.gauge->setPosition(state_.RestProgress);
  state_.CurrentRest = n;
  r.enabled->setColor(kHighlight);
  if (reached) state_.ZeroRestPending[idx] = false;
  if (r.remaining->text() == "0" && !state_.ZeroRestPending[idx]) {
    if (r.endFunction != nullptr && r.endFunction->itemIndex() > 0) {
      state_.ExtraFunctionRequest[static_cast<std::size_t>(r.endFunction->itemIndex())] = true;
    }
    if (r.brewerCall->checked()) state_.BrewerCallPending = true;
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
  setStatusPicture("Graphics/Automatik-pause.bmp");
  if (links_.recordJournal) links_.recordJournal(true);
  // The current and later rests can be edited; the finished ones cannot.
  form_.get<Panel>("Panel11").setEnabled(true);
  for (int n = 1; n <= 10; ++n) {
    RestControls& r = rests_[static_cast<std::size_t>(n)];
    r.enabled->setEnabled(false);
    const bool past = n < state_.CurrentRest;
    r.target->setEnabled(!past);
    r.duration->setEnabled(!past);
  }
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
  setEnabledIf("BitBtn16", true);
  setRestTableLocked(false);

  setEnabledIf("BitBtn8", true);
  setEnabledIf("BitBtn9", true);
  setEnabledIf("BitBtn12", true);
  setEnabledIf("Button18", false);
  setEnabledIf("Button23", false);
  form_.get<UpDown>("UpDown2").setVisible(false);
  for (int n = 1; n <= 10; ++n) {
    RestControls& r = rests_[static_cast<std::size_t>(n)];
    r.remaining->setVisible(true);
    r.remainingUnit->setVisible(true);
    r.gauge->setVisible(true);
  }
  form_.get<Label>("Label136").setVisible(false);
  form_.get<TabSheet>("TabSheet5").setVisible(true);
  setStatusPicture("Graphics/Automatik-inaktiv.bmp");
  setEnabledIf("BitBtn1", true);
  setEnabledIf("BitBtn2", true);
  setEnabledIf("BitBtn17", true);
  form_.get<BitBtn>("BitBtn1").setPicture("Graphics/play.bmp");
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
  for (int n = 1; n <= 10; ++n) {
    RestControls& r = rests_[static_cast<std::size_t>(n)];
    r.enabled->clearColor();
    r.gauge->setColor(kWhite);
  }
  if (Control* tools = form_.find("Panel15")) tools->setVisible(true);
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

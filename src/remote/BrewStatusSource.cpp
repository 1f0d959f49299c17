/*
 * Gathers one snapshot of the brew from the engine's parts and passes it on when it differs from
 * the one before. A timer and the notice window both lead to check(), which compares current()
 * with last_ and calls the listeners. The timer is switched on by the first listener and off when
 * the last one leaves. current() changes nothing here and can be called at any time, with or
 * without listeners.
 */
#include "remote/BrewStatusSource.h"

#include <cstdio>

namespace treberon::remote {

BrewStatusSource::BrewStatusSource(BrewStatusInputs inputs)
    : in_(inputs), checkTimer_(inputs.scheduler, "RemoteStatusTimer", kCheckMs, [this] { check(); }) {
  // The banner of a call appears at once, not at the next check.
  in_.notice.setOnOpenChange([this] {
    if (!listeners_.empty()) check();
  });
}

// The handler holds this object's address, so it must be gone before the object is.
BrewStatusSource::~BrewStatusSource() { in_.notice.setOnOpenChange({}); }

std::string BrewStatusSource::isoTime(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

namespace {

BrewState stateOf(ProcessState s) {
  switch (s) {
    case ProcessState::Running: return BrewState::Running;
    case ProcessState::Paused: return BrewState::Paused;
    case ProcessState::Stopped: return BrewState::Stopped;
  }
  return BrewState::Stopped;
}

}  // namespace

BrewStatus BrewStatusSource::current() const {
  BrewStatus s;
  const SharedState& st = in_.state;
  if (in_.temperature.hasReading() && in_.temperature.readingUsable()) {
    // One decimal, as the display shows it.
    if (const auto shown = numbers::parseReal(numbers::formatFixed(st.ActualTemp, 15, 1))) {
      s.temperature = static_cast<double>(*shown);
    }
    const std::int64_t ageMs = in_.temperature.readingAgeMs();
    // Wall clock less age gives the moment the reading came, not the moment of this check.
    s.updated = isoTime(LocalDateTime::fromCivilMs(in_.scheduler.wallClock().toCivilMs() - ageMs));
  }
  s.target = static_cast<double>(st.TargetTemp);
  s.state = stateOf(st.processState);

  for (int n = 1; n <= SharedState::kRests; ++n) {
    if (!in_.sequencer.plan(n).enabled) continue;
    ++s.rests;
    // Disabled rests are left out of both counts. With rests 1 and 3 enabled and 3 current, this
    // gives rest 2 of 2; with CurrentRest 0 the assignment never runs and rest stays 0.
    if (n <= st.CurrentRest) s.rest = s.rests;
  }
  const int minutesPerUnit = in_.sequencer.TimeUnitFactor();
  // The range is tested before restTime() is asked, as CurrentRest can lie outside the rests.
  if (st.CurrentRest >= 1 && st.CurrentRest <= SharedState::kRests && s.state != BrewState::Stopped) {
    // Units to minutes to seconds: 10 units at 1 minute each are 600 s.
    s.remainingS = in_.sequencer.restTime(st.CurrentRest).remainingUnits * minutesPerUnit * 60;
  }
  if (s.state != BrewState::Stopped) {
    const ProgressFigures p = in_.progress.compute();
    // The figure for the whole process wins where there is one; otherwise the one for the rests
    // alone stands in, and likewise for the remaining time below.
    s.progress = p.ProcessProgress.value_or(p.RestTotalProgress);
    const int remainingUnits = p.RemainingProcessTotal.value_or(p.RemainingRestTotal);
    // The product is taken in 64 bits because milliseconds overflow a 32-bit int after about 24
    // days.
    s.endTime = isoTime(LocalDateTime::fromCivilMs(in_.scheduler.wallClock().toCivilMs() +
                                                   std::int64_t{remainingUnits} * minutesPerUnit * 60000));
  }

  // PumpState is the one state of the fourth load, so its role decides whether it is told as
  // cooler or pump, never both.
  const bool fourthCools = st.fourthRelay() == FourthRelayRole::Cooling;
  s.loads.heater = st.HeaterState != 0;
  s.loads.stirrer = st.StirrerState != 0;
  s.loads.cooler = fourthCools && st.PumpState != 0;
  s.loads.pump = !fourthCools && st.PumpState != 0;
  s.loads.alarm = st.AlarmState != 0;
  s.call = in_.notice.openCall();
  return s;
}

void BrewStatusSource::check() {
  BrewStatus now = current();
  if (now == last_) return;
  last_ = std::move(now);
  // The loop runs over a copy, so a listener may add or remove listeners while it is called. One
  // removed during the round can still get this call.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(last_);
}

int BrewStatusSource::addListener(Listener listener) {
  const int id = nextId_++;
  // Those already listening hear of a change first; the new one starts from now.
  check();
  if (listeners_.empty()) last_ = current();
  // The new listener is not called here; the state it starts from is in last().
  listeners_.emplace_back(id, std::move(listener));
  checkTimer_.setEnabled(true);
  return id;
}

void BrewStatusSource::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  // An unknown id erases nothing, and the timer runs on while others still listen.
  if (listeners_.empty()) checkTimer_.setEnabled(false);
}

}  // namespace treberon::remote

#pragma once
// The automatic brew: start, pause, stop, the one-second process step and
// the rest progression. The sequencer keeps the rest plan and each rest's
// remaining time as its own state and decides from them; the screen only
// shows what it is told.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "actuators/ControllerTimers.h"
#include "core/NoticeWindow.h"
#include "core/ReadingGate.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "process/BrewJournal.h"
#include "process/BrewLoads.h"
#include "process/BrewState.h"
#include "process/MultiBrewQueue.h"
#include "process/BrewScreen.h"
#include "process/RestPlan.h"

namespace treberon {

class ProcessSequencer : private RestPlanEdits {
 public:
  // What the sequencer calls in the other subsystems to show and record
  // the brew. What switches loads off, and the reading a start needs, are
  // no optional wires: they come with the constructor.
  struct Links {
    std::function<void()> heaterSupervision;  // HeaterSupervision
    std::function<void()> selectPulseStage;   // SelectPulseStage
    std::function<void()> progressUpdate;     // ProgressUpdate
    std::function<void(bool)> progressTimer;  // GesUpdateTimer on or off
    std::function<void()> logViewRefresh;     // the page change of PageControl1
    std::function<void()> automaticView;      // BitBtn11Click
    std::function<void()> restSettingsView;   // Button30Click
    std::function<void()> updateRelays;
    // The brew log: opened at a fresh start when logging is on, ended at the stop.
    std::function<void()> openBrewLog;
    // A resumed brew goes on in the log it had (its file name in log/).
    std::function<void(const std::string& fileName)> continueBrewLog;
    std::function<void()> endBrewLog;
    // Between two brews of a queue only the file is closed.
    std::function<void()> closeBrewLog;
    // A queued recipe loaded as "  Laden    " loads it (RecipeName and the
    // title with it); false, after the load's own message, when it fails.
    std::function<bool(const std::string& path)> loadQueuedRecipe;
    // The scheduled start is disarmed by a stop.
    std::function<void()> disarmScheduledStart;
    // The brew journal: recorded as the brew goes on (true: at once), and
    // cleared when a brew ends normally.
    std::function<void(bool force)> recordJournal;
    std::function<void()> clearJournal;
  };

  // Where the brew stands, for its journal.
  using Position = BrewPosition;

  // What is left of a rest.
  struct RestTime {
    // Time or a hold point left to work off (the remaining field does not read "0").
    bool open = false;
    // The remaining time as its field shows it, in the rest time unit.
    int remainingUnits = 0;
    // A rest not yet counting: its whole duration; while it counts: its
    // duration less the time run, as of the last step.
    std::int64_t remainingMs = 0;
    // Percent done, as its gauge shows it.
    int progress = 0;
  };

  // No brew starts or resumes while `reading` is not usable: a brew must
  // not heat on a temperature it does not have.
  ProcessSequencer(Scheduler& scheduler, BrewScreen& screen, SharedState& state, NoticeWindow& notice,
                   ControllerTimers& controllers, BrewLoads& loads, const ReadingGate& reading,
                   std::function<int()> defaultStartMode);
  ~ProcessSequencer() override;
  ProcessSequencer(const ProcessSequencer&) = delete;
  ProcessSequencer& operator=(const ProcessSequencer&) = delete;

  void setLinks(Links links) { links_ = std::move(links); }
  // The multi-brew queue that Start and Stop work off.
  void setQueue(MultiBrewQueue& queue) { queue_ = &queue; }

  void StartBrew();   // BitBtn1Click
  void PauseBrew();   // BitBtn2Click
  void StopBrew();    // BitBtn3Click
  void BitBtn3MouseUp();
  void ProcessTick();  // Timer2Timer
  void RestStep(int n);

  // Takes up an interrupted brew in rest `rest` with `elapsedMs` of its
  // time run, through the start as Start gives it (the rest waits for its
  // temperature first); a refused start keeps it for the next Start.
  void resumeAt(int rest, std::int64_t elapsedMs, bool paused, std::string logFile = {});
  Position position() const;
  // A jump or a changed rest time is recorded at once.
  void journalNow() { if (links_.recordJournal) links_.recordJournal(true); }

  // The program closes: the brew ends at once, without its message, and no
  // brew can be started any more.
  void endForShutdown();
  // Whether a rest with time or a hold point is left, as a start counts them.
  bool restsLeft() const;

  // 1 "Minuten", 60 "Stunden".
  int TimeUnitFactor() const { return timeUnitFactor_; }
  // Sum of the rests' remaining times, in the rest time unit.
  int remainingRestTotal() const;

  const RestPlan& plan() const { return plan_; }
  const RestPlanEntry& plan(int rest) const { return plan_[static_cast<std::size_t>(rest)]; }
  const RestTime& restTime(int rest) const { return times_[static_cast<std::size_t>(rest)]; }
  // The jumps of the rest navigation: a rest ends now (remaining 0, done),
  // or starts again from its beginning (its whole duration, nothing done).
  void finishRest(int rest);
  void restartRest(int rest);

  Timer& Timer2() { return timer2_; }
  BrewState& brew() { return brew_; }
  const BrewState& brew() const { return brew_; }
  BrewScreen& screen() { return screen_; }

 private:
  // Whether a rest from `from` on is ticked.
  bool anyRestEnabled(int from = 1) const;
  void restEdited(int rest) override;
  void timeUnitEdited() override;
  // The rest's whole duration is left (as entered), or nothing.
  void setRestFull(int rest);
  void setRestOver(int rest);
  void armControllerTimers();
  // Loads the next recipe of an armed queue and tells its slot, which the
  // start empties only once it is sure to brew; nothing when this start is
  // over (no recipe left, or it did not load: the chain has gone on).
  std::optional<int> loadQueuedRecipe();
  // Why this start must not go ahead, after telling the brewer; false when it may.
  bool startRefused();
  // The end of a StopBrew in a running queue: the next brew, or the end of
  // the chain with its message. False when no queue runs.
  bool continueQueue();
  // The one way out of a brew, whichever way it ends: Timer2 and every
  // controller timer stopped and locked, every load the automatic control
  // holds switched off, the loads taken by hand handed back and off, and
  // pending brewer calls and heater overrides cleared.
  void endAutomaticControl();
  // Its first half: Timer2 and every controller timer stopped and locked,
  // calls and overrides cleared.
  void stopControlTimers();
  void lockHeatingAndCooling(bool locked);
  void resumeFromPause();
  void prepareFreshStart();
  void runBrew();
  void call(const std::function<void()>& f) { if (f) f(); }

  Scheduler& scheduler_;
  BrewScreen& screen_;
  SharedState& state_;
  NoticeWindow& notice_;
  ControllerTimers& timers_;
  BrewLoads& loads_;
  const ReadingGate& reading_;
  std::function<int()> defaultStartMode_;
  Links links_;
  MultiBrewQueue* queue_ = nullptr;
  RestPlan plan_;
  int timeUnitFactor_ = 1;
  std::array<RestTime, 11> times_{};  // index 1 … 10
  BrewState brew_;
  Timer timer2_;
  bool shutDown_ = false;
  std::optional<Position> pendingResume_;
  std::string pendingResumeLog_;  // the log file of the brew to take up
};

}  // namespace treberon

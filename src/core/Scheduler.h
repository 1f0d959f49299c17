#pragma once
// The one clock and timer service of the engine. Time is handed in: tests
// and the simulator advance virtual time, the program's platform driver
// hands in its steady clock. No engine code reads a system clock.
//
// Timer rules:
// - enabling a disabled timer starts a fresh interval;
// - setting a different interval on an enabled timer restarts it;
// - setting the same interval, or enabling an enabled timer, changes nothing;
// - disabling and enabling again restarts the interval;
// - an interval of 0 never fires;
// - timers due at the same moment fire in the order they were created;
// - a locked timer is disabled and stays so: enabling it does nothing until
//   it is unlocked (how a subsystem makes sure its timers cannot run).
// Firing is re-entrant: a handler may open a modal window during which the
// driver (or a test) advances time again, and every enabled timer, the
// firing one included, goes on firing.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"

namespace treberon {

class Scheduler;

class Timer {
 public:
  Timer(Scheduler& scheduler, std::string name, std::uint32_t intervalMs, std::function<void()> onTimer = {});
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }
  // Locking disables the timer; unlocking leaves it disabled.
  void setLocked(bool locked);
  bool locked() const { return locked_; }
  void setInterval(std::uint32_t intervalMs);
  std::uint32_t interval() const { return intervalMs_; }
  void setOnTimer(std::function<void()> onTimer) { onTimer_ = std::move(onTimer); }
  const std::string& name() const { return name_; }
  // Virtual time at which the timer fires next (only while enabled).
  std::int64_t dueMs() const { return dueMs_; }

 private:
  friend class Scheduler;
  bool armed() const { return enabled_ && intervalMs_ > 0; }

  Scheduler& scheduler_;
  std::string name_;
  std::uint32_t intervalMs_;
  std::function<void()> onTimer_;
  bool enabled_ = false;
  bool locked_ = false;
  std::int64_t dueMs_ = 0;
  std::uint64_t sequence_;
  bool queued_ = false;  // in the scheduler's due order
};

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Monotonic milliseconds since the scheduler was made.
  std::int64_t nowMs() const { return clock_ ? std::max(nowMs_, clock_()) : nowMs_; }
  // The 32-bit tick counter; elapsed time is tickDiff(later, earlier).
  std::uint32_t tickCount() const { return static_cast<std::uint32_t>(tickOrigin_ + static_cast<std::uint64_t>(nowMs())); }
  static std::uint32_t tickDiff(std::uint32_t later, std::uint32_t earlier) { return later - earlier; }
  void setTickCountOrigin(std::uint32_t origin) { tickOrigin_ = origin; }

  // Local date and time now.
  LocalDateTime wallClock() const { return LocalDateTime::fromCivilMs(wallOriginCivilMs_ + nowMs()); }
  // Sets the wall clock so that it shows `now` at the present moment.
  void setWallClock(const LocalDateTime& now) { wallOriginCivilMs_ = now.toCivilMs() - nowMs(); }

  // In the program, the platform driver hands in its steady clock, so that
  // timers enabled between two firings count from the true moment.
  void setExternalClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

  // Virtual time: moves the clock by ms, firing every timer at each moment
  // it falls due, in order.
  void advance(std::int64_t ms);
  void advanceTo(std::int64_t targetMs);

  // Real time: the clock jumps to nowMs and every overdue timer fires once
  // (as a desktop timer does after a stall), then keeps its rhythm.
  void runDue(std::int64_t nowMs);

  // When the next enabled timer falls due, if any.
  std::optional<std::int64_t> nextDueMs() const;
  // The moment of the last of the timers that fall due no more than
  // `slackMs` after the next one: waiting for it serves them all with one
  // wakeup (timers enabled a few milliseconds apart keep that distance).
  std::optional<std::int64_t> nextWakeupMs(std::int64_t slackMs) const;

  // Called whenever the next due moment may have changed (the platform
  // driver re-arms its own timer).
  void setScheduleChangedCallback(std::function<void()> callback) { scheduleChanged_ = std::move(callback); }

 private:
  friend class Timer;
  void attach(Timer* timer);
  void detach(Timer* timer);
  void notifyChanged();
  Timer* earliestDue(std::int64_t limitMs) const;
  // Runs `change` on the timer and puts it back in its place in the due
  // order (or out of it, when it no longer fires).
  template <typename Change>
  void reorder(Timer* timer, Change change);
  void fire(Timer* timer);

  // Armed timers by due moment, then creation, the next to fire last: a
  // firing takes it from the end and puts it back by a binary search,
  // moving only the few timers due after it (a program has a few dozen).
  struct DueOrder {
    bool operator()(const Timer* a, const Timer* b) const {
      return a->dueMs_ != b->dueMs_ ? a->dueMs_ < b->dueMs_ : a->sequence_ < b->sequence_;
    }
  };
  // Where `timer` stands (or would stand) in due_.
  std::vector<Timer*>::iterator duePosition(const Timer* timer);
  void unqueue(Timer* timer);
  // Puts the last timer of due_ back in its place after its moment moved on.
  void requeueLast();
  std::vector<Timer*> due_;
  std::vector<Timer*> timers_;
  std::int64_t nowMs_ = 0;
  std::uint64_t tickOrigin_ = 0;
  std::int64_t wallOriginCivilMs_;
  std::uint64_t nextSequence_ = 0;
  std::function<void()> scheduleChanged_;
  std::function<std::int64_t()> clock_;
};

}  // namespace treberon

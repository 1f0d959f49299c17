#include "core/Scheduler.h"

#include <algorithm>

namespace treberon {

Timer::Timer(Scheduler& scheduler, std::string name, std::uint32_t intervalMs, std::function<void()> onTimer)
    : scheduler_(scheduler), name_(std::move(name)), intervalMs_(intervalMs), onTimer_(std::move(onTimer)) {
  scheduler_.attach(this);
}

Timer::~Timer() { scheduler_.detach(this); }

void Timer::setEnabled(bool enabled) {
  if (enabled == enabled_ || (enabled && locked_)) return;
  scheduler_.reorder(this, [this, enabled] {
    enabled_ = enabled;
    if (enabled_) dueMs_ = scheduler_.nowMs() + intervalMs_;
  });
  scheduler_.notifyChanged();
}

void Timer::setLocked(bool locked) {
  if (locked) setEnabled(false);
  locked_ = locked;
}

void Timer::setInterval(std::uint32_t intervalMs) {
  if (intervalMs == intervalMs_) return;
  scheduler_.reorder(this, [this, intervalMs] {
    intervalMs_ = intervalMs;
    if (enabled_) dueMs_ = scheduler_.nowMs() + intervalMs_;
  });
  if (enabled_) scheduler_.notifyChanged();
}

Scheduler::Scheduler() : wallOriginCivilMs_(LocalDateTime{}.toCivilMs()) {}

Scheduler::~Scheduler() = default;

void Scheduler::attach(Timer* timer) {
  timer->sequence_ = nextSequence_++;
  timers_.push_back(timer);
}

void Scheduler::detach(Timer* timer) {
  if (timer->queued_) unqueue(timer);
  timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
  notifyChanged();
}

void Scheduler::notifyChanged() {
  if (scheduleChanged_) scheduleChanged_();
}

std::vector<Timer*>::iterator Scheduler::duePosition(const Timer* timer) {
  // Descending: the first timer that is due before `timer`.
  return std::lower_bound(due_.begin(), due_.end(), timer,
                          [](const Timer* a, const Timer* b) { return DueOrder{}(b, a); });
}

void Scheduler::unqueue(Timer* timer) {
  if (!due_.empty() && due_.back() == timer) {
    due_.pop_back();
    return;
  }
  auto at = duePosition(timer);
  // Its moment is changed only through reorder, so it stands where the search looks.
  if (at == due_.end() || *at != timer) at = std::find(due_.begin(), due_.end(), timer);
  if (at != due_.end()) due_.erase(at);
}

template <typename Change>
void Scheduler::reorder(Timer* timer, Change change) {
  if (timer->queued_) unqueue(timer);
  change();
  timer->queued_ = timer->armed();
  if (timer->queued_) due_.insert(duePosition(timer), timer);
}

Timer* Scheduler::earliestDue(std::int64_t limitMs) const {
  if (due_.empty() || due_.back()->dueMs_ > limitMs) return nullptr;
  return due_.back();
}

std::optional<std::int64_t> Scheduler::nextDueMs() const {
  if (due_.empty()) return std::nullopt;
  return due_.back()->dueMs_;
}

std::optional<std::int64_t> Scheduler::nextWakeupMs(std::int64_t slackMs) const {
  if (due_.empty()) return std::nullopt;
  const std::int64_t first = due_.back()->dueMs_;
  std::int64_t last = first;
  for (auto timer = due_.rbegin(); timer != due_.rend(); ++timer) {
    if ((*timer)->dueMs_ > first + slackMs) break;
    last = (*timer)->dueMs_;
  }
  return last;
}

void Scheduler::fire(Timer* timer) {
  // The handler is copied: it may change or destroy its own timer.
  auto handler = timer->onTimer_;
  // Told before the handler runs, because a handler with a modal window may not return for a long
  // time.
  notifyChanged();
  if (handler) handler();
}

void Scheduler::advance(std::int64_t ms) { advanceTo(nowMs_ + std::max<std::int64_t>(ms, 0)); }

void Scheduler::requeueLast() {
  // The timer at the end (the one just fired) moves toward the front past
  // the timers now due before it, found by a binary search.
  Timer* const timer = due_.back();
  const auto last = due_.end() - 1;
  if (last == due_.begin() || !DueOrder{}(*(last - 1), timer)) return;  // still the next
  const auto place =
      std::lower_bound(due_.begin(), last, timer, [](const Timer* a, const Timer* b) { return DueOrder{}(b, a); });
  std::move_backward(place, last, last + 1);
  *place = timer;
}

void Scheduler::advanceTo(std::int64_t targetMs) {
  while (Timer* timer = earliestDue(targetMs)) {
    nowMs_ = std::max(nowMs_, timer->dueMs_);
    // Still armed: it stays in the due order, at its next moment.
    timer->dueMs_ += timer->intervalMs_;
    requeueLast();
    fire(timer);
  }
  nowMs_ = std::max(nowMs_, targetMs);
}

void Scheduler::runDue(std::int64_t nowMs) {
  nowMs_ = std::max(nowMs_, nowMs);
  // Each timer overdue at this moment fires once; a handler that opens a
  // modal window lets nested calls fire the others meanwhile.
  std::vector<Timer*> due;
  for (auto t = due_.rbegin(); t != due_.rend(); ++t) {
    if ((*t)->dueMs_ > nowMs_) break;
    due.push_back(*t);
  }
  for (Timer* t : due) {
    // Skip timers destroyed, disabled or already fired by a nested call.
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) continue;
    if (!t->armed() || t->dueMs_ > nowMs_) continue;
    reorder(t, [this, t] {
      const std::int64_t behind = nowMs_ - t->dueMs_;
      t->dueMs_ = nowMs_ + t->intervalMs_ - (behind % t->intervalMs_);
    });
    fire(t);
  }
}

}  // namespace treberon

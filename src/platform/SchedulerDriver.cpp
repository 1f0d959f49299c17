/*
 * Keeps one timer aimed at the scheduler's next due moment and runs what is due when it fires. The
 * clocks are handed over before the first rearm, because waits are worked out in the same steady
 * milliseconds.
 */
#include "platform/SchedulerDriver.h"

#include <QDateTime>

#include <algorithm>

namespace treberon::platform {

SchedulerDriver::SchedulerDriver(Scheduler& scheduler, QObject* parent) : QObject(parent), scheduler_(scheduler) {
  clock_.start();
  scheduler_.setExternalClock([this] { return steadyMs(); });
  syncWallClock();
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &SchedulerDriver::onTimeout);
  scheduler_.setScheduleChangedCallback([this] { rearm(); });
  rearm();
}

SchedulerDriver::~SchedulerDriver() {
  // Both callbacks hold this, and the scheduler is only referenced, so they must be removed before
  // the driver goes.
  scheduler_.setScheduleChangedCallback({});
  scheduler_.setExternalClock({});
}

void SchedulerDriver::syncWallClock() {
  // Follows changes of the system time and of daylight saving time.
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  scheduler_.setWallClock({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()});
}

void SchedulerDriver::onTimeout() {
  // The wall clock is set first, so that whatever runDue starts sees the current time.
  syncWallClock();
  scheduler_.runDue(steadyMs());
  rearm();
}

void SchedulerDriver::rearm() {
  const auto next = scheduler_.nextWakeupMs(kCoalesceMs);
  if (!next) {
    timer_.stop();
    return;
  }
  // An overdue moment gives a wait of 0. The cap of one day, 86400000 ms, fits an int; a wakeup at
  // the cap just arms the timer again.
  const std::int64_t wait = std::max<std::int64_t>(0, *next - steadyMs());
  timer_.start(static_cast<int>(std::min<std::int64_t>(wait, 24LL * 3600 * 1000)));
}

}  // namespace treberon::platform

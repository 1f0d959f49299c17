/*
 * Keeps timers firing during exit until the work reports itself done or the time limit passes,
 * either through a nested Qt event loop or by sleeping between the scheduler's due times.
 */
#include "platform/EventPump.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

namespace treberon::platform {

void pumpEventsWhile(const std::function<bool()>& busy, int maxMs) {
  if (!busy()) return;
  const QDeadlineTimer deadline(maxMs);
  QEventLoop loop;
  QTimer check;
  // The end of the work raises no signal here, so busy() is polled.
  check.setInterval(5);
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (!busy() || deadline.hasExpired()) loop.quit();
  });
  check.start();
  loop.exec();
}

void runSchedulerWhile(Scheduler& scheduler, const std::function<bool()>& busy, int maxMs) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const std::int64_t origin = scheduler.nowMs();
  const auto elapsedMs = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  };
  while (busy() && elapsedMs() < maxMs) {
    const auto due = scheduler.nextDueMs();
    if (!due) return;  // nothing left that could end the work
    // Elapsed real time is mapped onto the scheduler's clock: origin 1000, 50 ms gone and a timer
    // due at 1250 give a wait of 200 ms, unless the limit comes first.
    const std::int64_t wait = std::min<std::int64_t>(*due - (origin + elapsedMs()), maxMs - elapsedMs());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    scheduler.runDue(origin + elapsedMs());
  }
}

}  // namespace treberon::platform

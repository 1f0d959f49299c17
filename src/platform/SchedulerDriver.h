#pragma once
// Drives the engine's scheduler from the Qt event loop with a steady clock:
// one precise single-shot timer, armed for the next due moment. Modal
// dialogs run nested event loops, so engine timers keep firing under them.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "core/Scheduler.h"

namespace treberon::platform {

class SchedulerDriver : public QObject {
  Q_OBJECT
 public:
  // Timers due this close together fire in one wakeup, the earlier ones a
  // little late, as a desktop timer's resolution would have them anyway.
  static constexpr std::int64_t kCoalesceMs = 10;

  explicit SchedulerDriver(Scheduler& scheduler, QObject* parent = nullptr);
  ~SchedulerDriver() override;

 private:
  void onTimeout();
  void rearm();
  void syncWallClock();
  std::int64_t steadyMs() const { return clock_.elapsed(); }

  Scheduler& scheduler_;
  QElapsedTimer clock_;
  QTimer timer_;
};

}  // namespace treberon::platform

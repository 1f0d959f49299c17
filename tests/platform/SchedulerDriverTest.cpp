#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/SchedulerDriver.h"

namespace treberon {
namespace {

TEST(SchedulerDriver, EngineTimersFireInTheEventLoopAndUnderANestedOne) {
  Scheduler scheduler;
  platform::SchedulerDriver driver(scheduler);
  int ticks = 0;
  bool quitByTicks = false;
  QEventLoop outer;
  QEventLoop modal;  // what a modal dialog runs
  Timer tick(scheduler, "tick", 10, [&] {
    ++ticks;
    if (ticks == 5) {
      quitByTicks = true;
      modal.quit();
    }
  });
  Timer opener(scheduler, "opener", 15);
  opener.setOnTimer([&] {
    opener.setEnabled(false);
    modal.exec();  // the other timer must go on firing meanwhile
    outer.quit();
  });
  tick.setEnabled(true);
  opener.setEnabled(true);
  QTimer::singleShot(10000, &outer, [&] { modal.quit(); outer.quit(); });  // safety net only
  outer.exec();
  EXPECT_TRUE(quitByTicks);
  EXPECT_GE(ticks, 5);
}

TEST(SchedulerDriver, TimersEnabledBetweenFiringsCountFromTheTrueMoment) {
  Scheduler scheduler;
  platform::SchedulerDriver driver(scheduler);
  QEventLoop loop;
  QTimer::singleShot(60, &loop, &QEventLoop::quit);
  loop.exec();
  // The scheduler's clock went on although no engine timer fired.
  EXPECT_GE(scheduler.nowMs(), 60);
  Timer t(scheduler, "t", 1000);
  t.setEnabled(true);
  EXPECT_GE(t.dueMs(), 1060);
}

}  // namespace
}  // namespace treberon

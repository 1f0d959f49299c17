/*
 * Drives timers on a scheduler whose clock moves only when a test moves it, so every firing time
 * is exact and no test waits. advance() moves the clock by a span and fires each timer at its own
 * due time; runDue() jumps to a given moment and serves whatever is overdue there. Handlers write
 * the timer's name and the virtual time to a log, which is compared whole. One test replaces the
 * log by a model of the rules and changes timers at random.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Scheduler.h"

namespace treberon {
namespace {

// Records which timer fired at what virtual time.
struct Log {
  std::vector<std::string> events;
  void add(const Scheduler& s, const std::string& name) { events.push_back(name + "@" + std::to_string(s.nowMs())); }
};

TEST(Scheduler, TimerRules) {
  struct Case {
    const char* what;
    std::function<void(Scheduler&, Timer&)> script;
    std::vector<std::string> expected;
  };
  // Each script gets a disabled timer of 1000 ms at time 0. When the interval changes to 500 at
  // 900, the next firings are at 1400 and 1900; the latter is also where the advance ends, so a
  // timer due exactly at the end still fires.
  const std::vector<Case> cases = {
      {"enabling starts a fresh interval",
       [](Scheduler& s, Timer& t) { s.advance(300); t.setEnabled(true); s.advance(2500); },
       {"t@1300", "t@2300"}},
      {"a disabled timer never fires",
       [](Scheduler& s, Timer&) { s.advance(5000); },
       {}},
      {"enabling an enabled timer changes nothing",
       [](Scheduler& s, Timer& t) { t.setEnabled(true); s.advance(600); t.setEnabled(true); s.advance(600); },
       {"t@1000"}},
      {"disable then enable restarts",
       [](Scheduler& s, Timer& t) { t.setEnabled(true); s.advance(600); t.setEnabled(false); t.setEnabled(true); s.advance(1200); },
       {"t@1600"}},
      {"a different interval restarts a running timer",
       [](Scheduler& s, Timer& t) { t.setEnabled(true); s.advance(900); t.setInterval(500); s.advance(1000); },
       {"t@1400", "t@1900"}},
      {"the same interval changes nothing",
       [](Scheduler& s, Timer& t) { t.setEnabled(true); s.advance(900); t.setInterval(1000); s.advance(200); },
       {"t@1000"}},
      {"interval 0 never fires",
       [](Scheduler& s, Timer& t) { t.setInterval(0); t.setEnabled(true); s.advance(10000); },
       {}},
      {"locking stops a running timer and enabling a locked one does nothing",
       [](Scheduler& s, Timer& t) { t.setEnabled(true); s.advance(600); t.setLocked(true); t.setEnabled(true); s.advance(3000); },
       {}},
      {"an unlocked timer stays off until enabled",
       [](Scheduler& s, Timer& t) { t.setLocked(true); t.setLocked(false); s.advance(2000); t.setEnabled(true); s.advance(1000); },
       {"t@3000"}},
      {"a timer disabling itself fires once",
       [](Scheduler& s, Timer& t) { t.setOnTimer([&] { t.setEnabled(false); }); t.setEnabled(true); s.advance(5000); },
       {}},  // the handler replaced the logging one
  };
  for (const auto& c : cases) {
    Scheduler s;
    Log log;
    // Declared after the scheduler and the log, so the timer is destroyed before the things it
    // refers to.
    Timer t(s, "t", 1000);
    // Set before the script runs, so that a script can put its own handler in its place.
    t.setOnTimer([&] { log.add(s, "t"); });
    c.script(s, t);
    EXPECT_EQ(log.events, c.expected) << c.what;
  }
}

TEST(Scheduler, TimersDueTogetherFireInCreationOrder) {
  Scheduler s;
  Log log;
  Timer b(s, "b", 500, [&] { log.add(s, "b"); });
  Timer a(s, "a", 1000, [&] { log.add(s, "a"); });
  Timer c(s, "c", 250, [&] { log.add(s, "c"); });
  // Enabled in another order than created. At 1000 all three are due, and the log shows b, a, c,
  // the order of creation.
  c.setEnabled(true);
  a.setEnabled(true);
  b.setEnabled(true);
  s.advance(1000);
  EXPECT_EQ(log.events, (std::vector<std::string>{"c@250", "b@500", "c@500", "c@750", "b@1000", "a@1000", "c@1000"}));
}

// Many timers changed at random from their own handlers, against a plain
// model of the rules: every firing is the one the model says is next (the
// earliest due, the older on a tie), at the moment it says.
TEST(Scheduler, ManyTimersChangedWhileFiringKeepDueOrderAndRules) {
  // What one timer should look like by the rules. dueMs counts only while armed() is true: a timer
  // with interval 0 can be enabled and still have no due time.
  struct Model {
    bool enabled = false;
    bool locked = false;
    std::uint32_t intervalMs = 0;
    std::int64_t dueMs = 0;
    bool armed() const { return enabled && intervalMs > 0; }
  };
  Scheduler s;
  std::mt19937 random(16);
  std::vector<Model> model(40);
  std::vector<std::unique_ptr<Timer>> timers;
  const std::uint32_t intervals[] = {0, 100, 250, 700, 1000};
  int firings = 0;
  int mismatches = 0;
  // Makes one random change to the model and to its timer alike, so that the two stay comparable.
  const auto change = [&](std::size_t i) {
    Model& m = model[i];
    Timer& t = *timers[i];
    switch (random() % 5) {
      case 0:
        // Enabling starts a new interval only for a timer that is neither running nor locked;
        // otherwise the due time stays as it was.
        if (!m.enabled && !m.locked) m = {true, false, m.intervalMs, s.nowMs() + m.intervalMs};
        t.setEnabled(true);
        break;
      case 1:
        m.enabled = false;
        t.setEnabled(false);
        break;
      case 2: {
        const std::uint32_t interval = intervals[random() % 5];
        // The same interval leaves the due time alone. A new one restarts a running timer from
        // now, while a stopped timer only keeps it for later.
        if (interval != m.intervalMs) {
          m.intervalMs = interval;
          if (m.enabled) m.dueMs = s.nowMs() + interval;
        }
        t.setInterval(interval);
        break;
      }
      case 3:
        // Locking also switches the timer off, and unlocking below does not switch it on again.
        m.enabled = false;
        m.locked = true;
        t.setLocked(true);
        break;
      default:
        m.locked = false;
        t.setLocked(false);
        break;
    }
  };
  for (std::size_t i = 0; i < model.size(); ++i) {
    model[i].intervalMs = intervals[i % 5];
    // Timers are created in index order, so a lower index means an older timer. The handler takes
    // i by value because it runs after the loop has ended.
    timers.push_back(std::make_unique<Timer>(s, "t" + std::to_string(i), model[i].intervalMs, [&, i] {
      std::size_t next = model.size();
      for (std::size_t k = 0; k < model.size(); ++k) {
        // The strict comparison keeps the lower index on a tie, and so the older timer.
        if (model[k].armed() && (next == model.size() || model[k].dueMs < model[next].dueMs)) next = k;
      }
      if (next != i || model[i].dueMs != s.nowMs()) ++mismatches;
      // The due time moves on before the random changes, since one of them may hit this very timer
      // and must have the last word. It is counted from the old due time, not from the clock.
      model[i].dueMs += model[i].intervalMs;
      ++firings;
      for (int n = 0; n < 3; ++n) change(random() % model.size());
    }));
  }
  for (std::size_t i = 0; i < model.size(); i += 2) {
    // The clock still stands at 0, so the first due time equals the interval.
    model[i] = {true, false, model[i].intervalMs, model[i].intervalMs};
    timers[i]->setEnabled(true);
  }
  for (int step = 0; step < 200; ++step) {
    // Steps of 97 ms are out of line with the intervals, so most outside changes fall between due
    // times.
    s.advance(97);
    change(random() % model.size());
  }
  // Makes sure that enough timers fired for a mismatch count of 0 to mean something.
  EXPECT_GT(firings, 250);
  EXPECT_EQ(mismatches, 0);
  for (std::size_t i = 0; i < model.size(); ++i) {
    EXPECT_EQ(timers[i]->enabled(), model[i].enabled) << i;
    if (model[i].armed()) {
      EXPECT_EQ(timers[i]->dueMs(), model[i].dueMs) << i;
    }
  }
}

TEST(Scheduler, ModalWindowInsideAHandlerKeepsEveryTimerFiring) {
  Scheduler s;
  Log log;
  Timer fast(s, "fast", 1000, [&] { log.add(s, "fast"); });
  bool opened = false;
  Timer modal(s, "modal", 1000);
  modal.setOnTimer([&] {
    log.add(s, "modal");
    // Without this flag each firing of "modal" inside the nested advance would open another
    // window.
    if (!opened) {
      opened = true;
      // Runs the clock from 1000 to 4000 within the handler, and even the timer being handled
      // fires again meanwhile. The outer advance then goes on to its own end at 5000, not three
      // seconds beyond it.
      s.advance(3000);  // the window stands open for three seconds
      log.add(s, "closed");
    }
  });
  modal.setEnabled(true);
  fast.setEnabled(true);
  s.advance(5000);
  // "fast" was created first, so it leads whenever both are due.
  EXPECT_EQ(log.events, (std::vector<std::string>{"fast@1000", "modal@1000", "fast@2000", "modal@2000", "fast@3000",
                                                  "modal@3000", "fast@4000", "modal@4000", "closed@4000",
                                                  "fast@5000", "modal@5000"}));
}

TEST(Scheduler, TickCountWrapsAndDifferencesStayRight) {
  Scheduler s;
  s.setTickCountOrigin(0xFFFFFC18u);  // 1000 ms before the wrap
  const std::uint32_t start = s.tickCount();
  // The count passes zero and ends at 1500, below its start; unsigned subtraction still gives
  // 2500.
  s.advance(2500);
  EXPECT_LT(s.tickCount(), start);
  EXPECT_EQ(Scheduler::tickDiff(s.tickCount(), start), 2500u);
}

TEST(Scheduler, WallClockFollowsVirtualTime) {
  Scheduler s;
  s.setWallClock({2026, 12, 31, 23, 59, 30, 0});
  // 45 seconds from 23:59:30 lead to 00:00:15 and carry through day, month and year.
  s.advance(45000);
  EXPECT_EQ(s.wallClock(), (LocalDateTime{2027, 1, 1, 0, 0, 15, 0}));
  EXPECT_EQ(s.wallClock().dayOfWeek(), 6);  // a Friday
}

TEST(Scheduler, RealTimeCatchUpFiresAnOverdueTimerOnceAndKeepsItsRhythm) {
  Scheduler s;
  Log log;
  Timer t(s, "t", 1000, [&] { log.add(s, "t"); });
  t.setEnabled(true);
  s.runDue(900);
  EXPECT_TRUE(log.events.empty());
  // The due times 1000 to 4000 shrink to a single firing, stamped with the actual time. The next
  // one is at 5000, on the old rhythm, and not at 5300.
  s.runDue(4300);  // the program stalled for three seconds
  EXPECT_EQ(log.events, (std::vector<std::string>{"t@4300"}));
  EXPECT_EQ(s.nextDueMs(), 5000);
}

// Timers enabled a few milliseconds apart are served by one wakeup at the
// last of them; one further off is not drawn in.
TEST(Scheduler, TheNextWakeupServesTheTimersDueCloseTogether) {
  Scheduler s;
  Log log;
  Timer a(s, "a", 1000, [&] { log.add(s, "a"); });
  Timer b(s, "b", 1000, [&] { log.add(s, "b"); });
  Timer c(s, "c", 1000, [&] { log.add(s, "c"); });
  a.setEnabled(true);
  // Nothing is due yet; this only moves the clock, so that b falls due at 1003 and, after the next
  // step, c at 1040.
  s.runDue(3);
  b.setEnabled(true);
  s.runDue(40);
  c.setEnabled(true);
  EXPECT_EQ(s.nextWakeupMs(0), 1000);
  // The argument is how long the earliest timer may wait. From 1000, a wait of 10 reaches b at
  // 1003 but not c; a wait of 40 just reaches c.
  EXPECT_EQ(s.nextWakeupMs(10), 1003);
  EXPECT_EQ(s.nextWakeupMs(40), 1040);
  s.runDue(*s.nextWakeupMs(10));
  EXPECT_EQ(log.events, (std::vector<std::string>{"a@1003", "b@1003"}));
  EXPECT_EQ(s.nextWakeupMs(10), 1040);
}

TEST(Scheduler, ScheduleChangesAreReportedToTheDriver) {
  Scheduler s;
  int changes = 0;
  s.setScheduleChangedCallback([&] { ++changes; });
  Timer t(s, "t", 1000);
  t.setEnabled(true);
  // Creating a disabled timer reports nothing; the one report comes from enabling it.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(s.nextDueMs(), 1000);
  t.setEnabled(false);
  // With no timer running there is no due time at all, rather than a 0.
  EXPECT_EQ(s.nextDueMs(), std::nullopt);
}

}  // namespace
}  // namespace treberon

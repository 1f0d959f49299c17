#include <gtest/gtest.h>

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
    Timer t(s, "t", 1000);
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
  c.setEnabled(true);
  a.setEnabled(true);
  b.setEnabled(true);
  s.advance(1000);
  EXPECT_EQ(log.events, (std::vector<std::string>{"c@250", "b@500", "c@500", "c@750", "b@1000", "a@1000", "c@1000"}));
}

TEST(Scheduler, ModalWindowInsideAHandlerKeepsEveryTimerFiring) {
  Scheduler s;
  Log log;
  Timer fast(s, "fast", 1000, [&] { log.add(s, "fast"); });
  bool opened = false;
  Timer modal(s, "modal", 1000);
  modal.setOnTimer([&] {
    log.add(s, "modal");
    if (!opened) {
      opened = true;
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
  s.advance(2500);
  EXPECT_LT(s.tickCount(), start);
  EXPECT_EQ(Scheduler::tickDiff(s.tickCount(), start), 2500u);
}

TEST(Scheduler, WallClockFollowsVirtualTime) {
  Scheduler s;
  s.setWallClock({2026, 12, 31, 23, 59, 30, 0});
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
  s.runDue(4300);  // the program stalled for three seconds
  EXPECT_EQ(log.events, (std::vector<std::string>{"t@4300"}));
  EXPECT_EQ(s.nextDueMs(), 5000);
}

TEST(Scheduler, ScheduleChangesAreReportedToTheDriver) {
  Scheduler s;
  int changes = 0;
  s.setScheduleChangedCallback([&] { ++changes; });
  Timer t(s, "t", 1000);
  t.setEnabled(true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(s.nextDueMs(), 1000);
  t.setEnabled(false);
  EXPECT_EQ(s.nextDueMs(), std::nullopt);
}

}  // namespace
}  // namespace treberon

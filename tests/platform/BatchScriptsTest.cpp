/*
 * Starts real shell scripts through the relay code and checks their order, the event loop's turns
 * between them and the notice for a missing file. UpdateRelays starts the first file and returns;
 * the others follow from the scheduler, driven by the event loop or, in the last test, directly.
 * WatchedStarter records the successful starts, while a mark file written by each script shows
 * that it really ran. The settings must be refreshed from the controls after the script fields are
 * filled and before UpdateRelays.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "fakes/RelayRig.h"
#include "fakes/TempDir.h"
#include "platform/DetachedScriptStarter.h"
#include "platform/EventPump.h"
#include "platform/SchedulerDriver.h"

namespace treberon {
namespace {

// The real starter, noting each start and how often the event loop had
// turned by then.
class WatchedStarter : public ScriptStarter {
 public:
  // Keeps a reference, not a copy, so each start records the count of that moment.
  explicit WatchedStarter(const int& loopTurns) : loopTurns_(loopTurns) {}
  // A failed start is passed on but not recorded, so a missing file does not appear in `starts`.
  bool start(const std::filesystem::path& script) override {
    const bool ok = real_.start(script);
    if (ok) starts.push_back({script.filename().string(), loopTurns_});
    return ok;
  }
  struct Start {
    std::string name;
    int loopTurns;
  };
  std::vector<Start> starts;

 private:
  const int& loopTurns_;
  platform::DetachedScriptStarter real_;
};

class BatchScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The count rises only while a Qt event loop handles timers, which makes it a measure of
    // whether the loop turned.
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [this] { ++loopTurns; });
    ticker.start();
    auto& hw = rig.hardware;
    rig.build({hw.portIo, hw.libftdi, hw.serial, hw.hidapi, hw.plugs, starter});
    rig.box("BATCH").setChecked(true);
  }
  // Each file leaves a mark of its own when it has run.
  void script(const char* field, const std::string& name, const std::string& firstLine, bool executable) {
    const auto path = dir / name;
    // The mark of h.sh, for example, is ran-h.sh in the same folder. An empty first line gives a
    // script without an interpreter line.
    dir.write(name, firstLine + "echo ran > '" + (dir / ("ran-" + name)).string() + "'\n");
    std::filesystem::permissions(path,
                                 executable ? std::filesystem::perms::owner_all : std::filesystem::perms::owner_read |
                                                                                      std::filesystem::perms::owner_write);
    rig.field(field).setText(path.string());
  }
  bool ran(const std::string& name) { return std::filesystem::exists(dir / ("ran-" + name)); }
  // Runs the event loop until every named script has left its mark (10 s at most).
  void runUntilRan(const std::vector<std::string>& names) {
    QEventLoop loop;
    QTimer check;
    // The check runs inside the loop, so the scheduler can start the remaining files meanwhile. On
    // a timeout the method simply returns, and the caller's comparisons show what is absent.
    QObject::connect(&check, &QTimer::timeout, [&] {
      bool all = true;
      for (const auto& n : names) all = all && ran(n);
      if (all) loop.quit();
    });
    check.start(5);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // safety net only
    loop.exec();
  }
  std::vector<std::string> startedNames() {
    std::vector<std::string> n;
    for (const auto& s : starter.starts) n.push_back(s.name);
    return n;
  }

  // The order of these members matters: the starter refers to the counter, and the driver is built
  // from the rig's scheduler.
  int loopTurns = 0;
  QTimer ticker;
  fakes::TempDir dir;
  WatchedStarter starter{loopTurns};
  fakes::RelayRig rig;
  platform::SchedulerDriver driver{rig.scheduler};
};

TEST_F(BatchScripts, RealScriptsRunInOrderWhileTheEventLoopGoesOn) {
  script("Edit57", "ruehrwerk-aus.sh", "#!/bin/sh\n", true);
  script("Edit55", "heizung-aus.bat", "", false);       // not executable: run by /bin/sh
  script("Edit61", "alarm-aus.bat", "", true);          // executable without "#!": run by /bin/sh
  script("Edit59", "pumpe-aus.sh", "#!/bin/sh\n", true);
  rig.relays->settings().refreshFromControls();
  rig.relays->UpdateRelays();
  EXPECT_EQ(starter.starts.size(), 1u) << "UpdateRelays returns after the first file";
  runUntilRan({"ruehrwerk-aus.sh", "heizung-aus.bat", "alarm-aus.bat", "pumpe-aus.sh"});
  // The marks prove only that the scripts ran. Being detached, they may finish in another order,
  // so the order is taken from the starts.
  EXPECT_EQ(startedNames(),
            (std::vector<std::string>{"ruehrwerk-aus.sh", "heizung-aus.bat", "alarm-aus.bat", "pumpe-aus.sh"}));
  for (std::size_t i = 1; i < starter.starts.size(); ++i) {
    // Strictly greater means that at least one timer tick was handled between two starts.
    EXPECT_GT(starter.starts[i].loopTurns, starter.starts[i - 1].loopTurns) << "the loop turned before file " << i;
  }
  EXPECT_TRUE(rig.noticePort.shown().empty());
}

// The second file in the order lies in a folder that does not exist. Its start fails, one notice
// names it, and the chain goes on with the two after it.
TEST_F(BatchScripts, AMissingFileIsNamedAndTheOthersStillRun) {
  script("Edit57", "ruehrwerk-aus.sh", "#!/bin/sh\n", true);
  script("Edit61", "alarm-aus.sh", "#!/bin/sh\n", true);
  script("Edit59", "pumpe-aus.sh", "#!/bin/sh\n", true);
  const std::string missing = (dir / "fehlt" / "heizung-aus.bat").string();
  rig.field("Edit55").setText(missing);
  rig.relays->settings().refreshFromControls();
  rig.relays->UpdateRelays();
  runUntilRan({"ruehrwerk-aus.sh", "alarm-aus.sh", "pumpe-aus.sh"});
  EXPECT_EQ(startedNames(), (std::vector<std::string>{"ruehrwerk-aus.sh", "alarm-aus.sh", "pumpe-aus.sh"}));
  ASSERT_EQ(rig.noticePort.shown().size(), 1u);
  EXPECT_EQ(rig.noticePort.shown()[0].message, "Es ist ein Fehler beim ausführen von " + missing + " aufgetreten");
}

TEST_F(BatchScripts, AtExitTheLastFilesAreAllStartedBeforeTheProgramEnds) {
  for (const auto& [field, name] : {std::pair{"Edit57", "r.sh"}, {"Edit55", "h.sh"}, {"Edit61", "a.sh"},
                                    {"Edit59", "p.sh"}}) {
    script(field, name, "#!/bin/sh\n", true);
  }
  rig.relays->settings().refreshFromControls();
  rig.relays->UpdateRelays();
  // Pumps events until no output is pending, for 5 s at most. Only the starts are checked
  // afterwards, since a detached script may still be running.
  platform::pumpEventsWhile([this] { return rig.relays->outputPending(); }, 5000);
  EXPECT_EQ(startedNames(), (std::vector<std::string>{"r.sh", "h.sh", "a.sh", "p.sh"}));
  EXPECT_FALSE(rig.relays->outputPending());
}

TEST_F(BatchScripts, WhenTheEventLoopCannotRunTheSchedulerStartsTheLastFilesItself) {
  for (const auto& [field, name] : {std::pair{"Edit57", "r.sh"}, {"Edit55", "h.sh"}, {"Edit61", "a.sh"},
                                    {"Edit59", "p.sh"}}) {
    script(field, name, "#!/bin/sh\n", true);
  }
  rig.relays->settings().refreshFromControls();
  rig.relays->UpdateRelays();
  // Taken after UpdateRelays, so an equal count at the end proves that the remaining starts came
  // from the scheduler alone.
  const int turnsBefore = loopTurns;
  platform::runSchedulerWhile(rig.scheduler, [this] { return rig.relays->outputPending(); }, 5000);
  EXPECT_EQ(startedNames(), (std::vector<std::string>{"r.sh", "h.sh", "a.sh", "p.sh"}));
  EXPECT_FALSE(rig.relays->outputPending());
  EXPECT_EQ(loopTurns, turnsBefore) << "no event loop ran";
}

}  // namespace
}  // namespace treberon

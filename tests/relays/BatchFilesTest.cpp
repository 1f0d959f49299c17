/*
 * Checks how load states turn into started batch files: one file per load, run one after another
 * on the fake clock while UpdateRelays returns at once. SetUp enters the eight paths, passes them
 * to the settings and ticks BATCH; a test then sets loads, calls UpdateRelays and advances the
 * scheduler. The fake script runner records the path and time of each start, and the fake notice
 * port keeps the error messages, so order, spacing and reports can be compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/RelayRig.h"
#include "fakes/TempDir.h"

namespace treberon {
namespace {

// Path and start time compare as one value, so comparing whole lists catches a missing, extra,
// late or misplaced start.
struct Started {
  std::string path;
  std::int64_t atMs;
  bool operator==(const Started&) const = default;
};

class BatchFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.build();
    const char* files[] = {"/b/heizung-an", "/b/heizung-aus", "/b/ruehrwerk-an", "/b/ruehrwerk-aus",
                           "/b/pumpe-an",   "/b/pumpe-aus",   "/b/alarm-an",     "/b/alarm-aus"};
    // The fields hold on/off pairs: i = 0 puts "/b/heizung-an" into Edit54, i = 1 puts
    // "/b/heizung-aus" into Edit55, and i = 7 ends with "/b/alarm-aus" in Edit61. The order of the
    // list above must match the fields.
    for (int i = 0; i < 8; ++i) rig.field(("Edit" + std::to_string(54 + i)).c_str()).setText(files[i]);
    rig.relays->settings().refreshFromControls();
    rig.box("BATCH").setChecked(true);
  }
  std::vector<Started> started() {
    std::vector<Started> s;
    for (const auto& x : rig.hardware.scripts.starts) s.push_back({x.path, x.atMs});
    return s;
  }
  std::vector<std::string> messages() {
    std::vector<std::string> m;
    for (const auto& n : rig.noticePort.shown()) m.push_back(n.message);
    return m;
  }
  fakes::RelayRig rig;
};

TEST_F(BatchFiles, StartInTheOrderStirrerHeaterAlarmFourthLoad50MsApart) {
  struct Case { LoadStates loads; std::vector<std::string> files; };
  // Loads are given as heater, stirrer, pump, alarm, but the files start as stirrer, heater,
  // alarm, pump. A state other than 0 selects the "an" file: {0, 9, 0, 1} switches on stirrer and
  // alarm only.
  const std::vector<Case> cases = {
      {{0, 0, 0, 0}, {"/b/ruehrwerk-aus", "/b/heizung-aus", "/b/alarm-aus", "/b/pumpe-aus"}},
      {{1, 2, 3, 4}, {"/b/ruehrwerk-an", "/b/heizung-an", "/b/alarm-an", "/b/pumpe-an"}},
      {{0, 9, 0, 1}, {"/b/ruehrwerk-an", "/b/heizung-aus", "/b/alarm-an", "/b/pumpe-aus"}},
  };
  for (const auto& c : cases) {
    rig.hardware.scripts.starts.clear();
    // The cases share one rig and its clock runs on, so times are taken relative to t0. The third
    // case begins at 2000 and expects starts at 2000, 2050, 2100 and 2150.
    const std::int64_t t0 = rig.scheduler.nowMs();
    rig.setLoads(c.loads.heater, c.loads.stirrer, c.loads.pump, c.loads.alarm);
    rig.relays->UpdateRelays();
    EXPECT_EQ(started(), (std::vector<Started>{{c.files[0], t0}})) << "the window is not held up for the others";
    rig.scheduler.advance(1000);
    EXPECT_EQ(started(), (std::vector<Started>{{c.files[0], t0}, {c.files[1], t0 + 50}, {c.files[2], t0 + 100},
                                               {c.files[3], t0 + 150}}));
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(BatchFiles, AFileThatDoesNotStartIsNamedAndTheNextFollowsAtOnce) {
  rig.hardware.scripts.missing = {"/b/heizung-aus"};
  rig.relays->UpdateRelays();
  EXPECT_TRUE(messages().empty()) << "no window opens while the relays are written";
  rig.scheduler.advance(51);  // the message follows the write that failed
  // The stirrer file starts at 0; at 50 the heater file fails and the alarm file takes its place
  // in the same moment. A failure uses up no 50 ms gap, so the pump file follows at 100 instead of
  // 150.
  EXPECT_EQ(started(), (std::vector<Started>{{"/b/ruehrwerk-aus", 0}, {"/b/alarm-aus", 50}}));
  EXPECT_EQ(messages(), (std::vector<std::string>{"Es ist ein Fehler beim ausführen von /b/heizung-aus aufgetreten"}));
  const auto& n = rig.noticePort.shown()[0];
  EXPECT_EQ(n.kind, NoticeKind::Information);
  EXPECT_EQ(n.buttons, (std::vector<std::string>{"OK"}));
  EXPECT_EQ(n.left, 350);
  EXPECT_EQ(n.top, 250);
  rig.scheduler.advance(50);
  EXPECT_EQ(started().back(), (Started{"/b/pumpe-aus", 100}));
}

TEST_F(BatchFiles, AMissingFileIsReportedAtEveryAttemptButNeverTwiceAtOnce) {
  rig.hardware.scripts.missing = {"/b/heizung-aus", "/b/alarm-aus"};
  // The brewer leaves the first message standing for ten seconds; the writes go on meanwhile.
  rig.noticePort.answer(0, [this] {
    // Runs while the first message is open. Each of the ten writes gets 1000 ms for its four
    // files, which makes at least 40 attempts, yet neither failure may be announced a second time.
    for (int i = 0; i < 10; ++i) {
      rig.relays->UpdateRelays();
      rig.scheduler.advance(1000);
    }
  });
  const std::vector<std::string> both = {"Es ist ein Fehler beim ausführen von /b/heizung-aus aufgetreten",
                                         "Es ist ein Fehler beim ausführen von /b/alarm-aus aufgetreten"};
  rig.relays->UpdateRelays();
  // Both missing files are tried at 50 ms, since the alarm file follows the failed heater file
  // without a gap; 60 ms therefore covers both reports.
  rig.scheduler.advance(60);
  EXPECT_EQ(messages(), both);
  EXPECT_GE(rig.hardware.scripts.attempts, 4 * 10) << "the files were tried all along";
  rig.scheduler.advance(1000);
  rig.noticePort.clear();
  rig.relays->UpdateRelays();
  rig.scheduler.advance(1000);
  EXPECT_EQ(messages(), both) << "the next attempt reports again";
}

TEST_F(BatchFiles, AWriteDuringARunFollowsItWithOnlyTheNewestState) {
  rig.relays->UpdateRelays();       // all off
  // At 10 ms just the first of four files has started, so the next two writes meet a run under
  // way.
  rig.scheduler.advance(10);
  rig.setLoads(1, 0, 0, 0);
  rig.relays->UpdateRelays();       // waits for the run under way
  rig.setLoads(1, 2, 0, 0);
  rig.relays->UpdateRelays();       // takes its place
  rig.scheduler.advance(1000);
  // The first run keeps its old state to the end, and the second begins 50 ms after its last file.
  // "/b/ruehrwerk-an" at 200 proves that the newest state won: the replaced one had the stirrer
  // off.
  EXPECT_EQ(started(), (std::vector<Started>{{"/b/ruehrwerk-aus", 0},
                                             {"/b/heizung-aus", 50},
                                             {"/b/alarm-aus", 100},
                                             {"/b/pumpe-aus", 150},
                                             {"/b/ruehrwerk-an", 200},
                                             {"/b/heizung-an", 250},
                                             {"/b/alarm-aus", 300},
                                             {"/b/pumpe-aus", 350}}));
  EXPECT_FALSE(rig.relays->outputPending());
}

TEST_F(BatchFiles, NoneStartWhileBatchIsNotTickedAndTheTimerStopsAtItsNextTick) {
  rig.relays->setUpdateTimers(false, true);
  rig.scheduler.advance(5000);
  // The tick at 5000 ms has started the first file, while the other three are due 50 ms apart
  // after it. By 10000 ms these three and the first file of the second run have been added, which
  // makes five.
  EXPECT_EQ(started().size(), 1u) << "Batch_Update_Tmr runs the files while BATCH is ticked";
  rig.scheduler.advance(5000);
  EXPECT_EQ(started().size(), 5u);
  rig.scheduler.advance(200);  // a run under way is completed
  rig.box("BATCH").setChecked(false);
  rig.hardware.scripts.starts.clear();
  // With BATCH unticked a direct write must start nothing either; the timer finds out at its next
  // tick and switches itself off.
  rig.relays->UpdateRelays();
  rig.scheduler.advance(5000);
  EXPECT_TRUE(started().empty());
  EXPECT_FALSE(rig.relays->Batch_Update_Tmr().enabled());
}

TEST_F(BatchFiles, ARelativePathIsTakenUnderTheProgramFolderWhateverItsCase) {
  fakes::TempDir dir;
  dir.write("Batch/Heizung-Aus.bat", "exit 0\n");
  rig.state.ProgramDir = dir.dir();
  // Differs from the file on disk in its separator and its upper and lower case; the path started
  // must carry the real spelling, "Batch/Heizung-Aus.bat".
  rig.field("Edit55").setText("batch\\heizung-aus.BAT");
  rig.relays->settings().refreshFromControls();
  rig.relays->UpdateRelays();
  // Just enough for the heater file, the second in the order, so it is found at index 1.
  rig.scheduler.advance(50);
  ASSERT_EQ(started().size(), 2u);
  EXPECT_EQ(started()[1].path, (dir.path() / "Batch/Heizung-Aus.bat").string());
}

}  // namespace
}  // namespace treberon

// The timer-controlled start: the dialog, the countdown in Label136, the
// sensor batch launch at the target moment and the lead time, Stop before
// the start, and the system clock set back or forward while armed.
#include <gtest/gtest.h>

#include "process/BrewFixture.h"

namespace treberon {
namespace {

// A brew rig on a simulated wall clock, with the three links of the scheduled start replaced. The
// batch launch is only recorded, while stop and start go to the real sequencer, so the tests see
// the process state truly change.
class ScheduledStartTest : public ::testing::Test, protected BrewRig {
 protected:
  void SetUp() override {
    // The wall clock must be set before begin() and settle(): one second of settling brings it to
    // 08:00:01, and the countdown figures below are reckoned from there.
    fx.scheduler.setWallClock({2026, 12, 21, 8, 0, 0, 0});
    begin();
    setTemp(50);
    settle();  // 08:00:01
    // One enabled rest is needed, since a start without one leaves the process stopped. With kAny
    // its time runs at once, whatever the temperature.
    rest(1, 60, "30", kAny);
    // The sensor batch starter as this part calls it: which file, and when.
    fx.program->scheduledStart().setLinks(
        {.startSensorBatch = [this](int which) { launches.push_back({which, fx.scheduler.wallClock().second}); },
         .stopBrew = [this] { seq().StopBrew(); },
         .startBrew = [this] { seq().StartBrew(); }});
  }
  // Holds only the second of the wall clock, enough to tell 08:01:00 (0) from the second before
  // (59). The defaulted comparison lets whole vectors be compared, so a doubled launch shows up
  // too.
  struct Launch {
    int which;
    int second;
    bool operator==(const Launch&) const = default;
  };
  // Grows over a whole test, so the loops clear it before their next pass.
  std::vector<Launch> launches;
  Form& dialog() { return fx.program->form2(); }
  // Opens "Timer-Steuerung", enters the target and confirms it.
  void arm(const std::string& date, const std::string& time, const std::string& lead, int batch) {
    f().get<BitBtn>("BitBtn16").click();
    dialog().get<Edit>("DateTimePicker1").setText(date);
    dialog().get<Edit>("DateTimePicker2").setText(time);
    dialog().get<Edit>("Edit2").setText(lead);
    // Leaving the field is what runs the lead time check, so it must come after the text and
    // before the confirming click.
    dialog().get<Edit>("Edit2").leave();
    // Batch 0 touches no box, which leaves the choice the dialog opened with.
    if (batch > 0) dialog().get<CheckBox>("CheckBox" + std::to_string(batch)).setChecked(true);
    dialog().get<BitBtn>("BitBtn1").click();
  }
  Label& countdown() { return f().get<Label>("Label136"); }
  // Two separate timers take part in a scheduled start. Both must be off once it has run, was
  // stopped or was aborted, or a brew could still start later.
  bool anyStartTimer() { return fx.program->scheduledStart().TimerTimer().enabled() || fx.program->Timer3().enabled(); }
};

TEST_F(ScheduledStartTest, TheSensorBatchStartsAtTheTargetAndTheBrewAfterTheLeadTime) {
  // Both lead times run in the same program, so the second pass also shows that the start can be
  // armed again after a finished one.
  for (const int lead : {0, 10}) {
    SCOPED_TRACE(lead);
    arm("21.12.2026", "08:01:00", std::to_string(lead), 2);
    EXPECT_FALSE(dialog().visible());
    for (const char* b : {"BitBtn1", "BitBtn2", "BitBtn17"}) EXPECT_FALSE(f().get<BitBtn>(b).enabled()) << b;
    EXPECT_EQ(f().get<Image>("Image5").picture(), "Graphics/Automatik-timer.bmp");
    seconds(1);
    EXPECT_TRUE(countdown().visible());
    // The clock stood at 08:00:01 when armed and now shows 08:00:02, which leaves 58 s to
    // 08:01:00.
    EXPECT_EQ(countdown().caption(), "0:00:00:58");
    seconds(57);  // 08:00:59
    EXPECT_EQ(countdown().caption(), "0:00:00:01");
    EXPECT_TRUE(launches.empty()) << "the sensor program waits for the target moment";
    seconds(1);  // 08:01:00
    EXPECT_EQ(launches, (std::vector<Launch>{{2, 0}})) << "the chosen sensor batch file, once, at the target moment";
    EXPECT_FALSE(countdown().visible());
    // With lead time 0 the brew runs in the same second as the launch. With 10 it is still stopped
    // 9 s later and runs on the tenth.
    if (lead > 0) {
      EXPECT_EQ(s().processState, ProcessState::Stopped);
      seconds(lead - 1);
      EXPECT_EQ(s().processState, ProcessState::Stopped);
      seconds(1);
    }
    EXPECT_EQ(s().processState, ProcessState::Running);
    EXPECT_FALSE(anyStartTimer());
    f().get<BitBtn>("BitBtn3").click();
    f().get<BitBtn>("BitBtn3").mouseUp();
    // Back to the state before the first pass: no launches, and 08:00:01 again after settling.
    // Without this the target 08:01:00 would already be past.
    launches.clear();
    fx.scheduler.setWallClock({2026, 12, 21, 8, 0, 0, 0});
    settle();
  }
  // Confirming the dialog writes its entries to the shared state; these are the values of the
  // second pass.
  EXPECT_EQ(s().SensorBatchChoice, 2);
  EXPECT_EQ(s().SensorLeadTime, "10");
}

TEST_F(ScheduledStartTest, StopWhileArmedOrDuringTheLeadTimeStartsNothing) {
  // Armed at 08:00:01, 30 s lead to 08:00:31, before the target, and 64 s to 08:01:05, five
  // seconds into the lead time of ten.
  for (const int stopAfter : {30, 64}) {  // counting down; in the lead time
    SCOPED_TRACE(stopAfter);
    arm("21.12.2026", "08:01:00", "10", 1);
    seconds(stopAfter);
    f().get<BitBtn>("BitBtn3").click();
    f().get<BitBtn>("BitBtn3").mouseUp();
    EXPECT_FALSE(countdown().visible());
    EXPECT_FALSE(anyStartTimer());
    // The target comes 59 s after arming, so only the later stop finds the sensor batch already
    // launched. Stopping does not take that launch back, but the brew must not follow it.
    EXPECT_EQ(launches.size(), stopAfter > 60 ? 1u : 0u);
    EXPECT_TRUE(f().get<BitBtn>("BitBtn1").enabled());
    EXPECT_EQ(f().get<Image>("Image5").picture(), "Graphics/Automatik-inaktiv.bmp");
    // Long enough to pass both the target and the end of the lead time, so a timer left running
    // would have started the brew by now.
    minutes(5);
    EXPECT_EQ(s().processState, ProcessState::Stopped);
    EXPECT_EQ(s().HeaterState, 0);
    launches.clear();
    fx.scheduler.setWallClock({2026, 12, 21, 8, 0, 0, 0});
    settle();
  }
}

TEST_F(ScheduledStartTest, TheDialogShowsTheStartSettingsAndChecksTheLeadTime) {
  s().SensorBatchChoice = 3;
  s().SensorLeadTime = "25";
  // The dialog opens 250 to the right of and below the main form: 20 + 250 = 270.
  f().setPosition(20, 20);
  f().get<BitBtn>("BitBtn16").click();
  EXPECT_TRUE(dialog().visible());
  EXPECT_EQ(dialog().left(), 270);
  EXPECT_EQ(dialog().top(), 270);
  EXPECT_TRUE(dialog().get<CheckBox>("CheckBox3").checked());
  EXPECT_EQ(dialog().get<Edit>("Edit2").text(), "25");
  EXPECT_EQ(dialog().get<Edit>("DateTimePicker1").text(), "21.12.2026");
  // The time field takes the wall clock at the moment of opening, which is 08:00:01 after
  // settling.
  EXPECT_EQ(dialog().get<Edit>("DateTimePicker2").text(), "08:00:01");
  // One sensor program at most.
  dialog().get<CheckBox>("CheckBox1").setChecked(true);
  EXPECT_FALSE(dialog().get<CheckBox>("CheckBox3").checked());
  EXPECT_FALSE(dialog().get<CheckBox>("CheckBox2").checked());

  const struct {
    const char* entry;
    // Whole numbers from 0 to 99 are allowed. The list holds both limits, the first value beyond
    // each, and texts that are empty or no whole number.
    bool allowed;
  } entries[] = {{"0", true}, {"99", true}, {"100", false}, {"-1", false}, {"abc", false}, {"", false}, {"7.5", false}};
  for (const auto& e : entries) {
    // Cleared for each entry, so that the count below belongs to this entry alone.
    fx.notice.clear();
    dialog().get<Edit>("Edit2").setText(e.entry);
    dialog().get<Edit>("Edit2").leave();
    // A refused entry is replaced by "10", not by the last good one: "100" comes right after the
    // accepted "99" and still gives "10".
    EXPECT_EQ(dialog().get<Edit>("Edit2").text(), e.allowed ? e.entry : "10") << e.entry;
    ASSERT_EQ(fx.notice.shown().size(), e.allowed ? 0u : 1u) << e.entry;
    if (!e.allowed) {
      EXPECT_EQ(fx.notice.shown()[0].message, "Unerlaubte Eingabe!");
    }
  }
  // Abort arms nothing.
  dialog().get<BitBtn>("BitBtn2").click();
  EXPECT_FALSE(dialog().visible());
  EXPECT_FALSE(fx.program->scheduledStart().armed());
  EXPECT_FALSE(anyStartTimer());
  EXPECT_TRUE(f().get<BitBtn>("BitBtn1").enabled());
}

TEST_F(ScheduledStartTest, AClockSetBackOrForwardWhileArmedStartsOnce) {
  // Lead time 0 and no batch, so the brew itself starts at the target and the process state alone
  // tells whether it did.
  arm("21.12.2026", "08:10:00", "0", 0);
  seconds(60);  // 08:01:01
  fx.scheduler.setWallClock({2026, 12, 20, 8, 1, 0, 0});  // set back a day
  seconds(1);
  // The clock reads 08:01:01 on the 20th, so one day and 8:59 remain. The countdown is reckoned
  // anew from the wall clock, not from the seconds passed since arming.
  EXPECT_EQ(countdown().caption(), "1:00:08:59");
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  // Here both the date and the time of day of the target are past, which makes the start due at
  // once. A clock before 08:10 would have given a countdown to 08:10 that day.
  fx.scheduler.setWallClock({2026, 12, 22, 23, 0, 0, 0});  // and far forward
  seconds(1);
  EXPECT_EQ(s().processState, ProcessState::Running);
  f().get<BitBtn>("BitBtn3").click();
  // Ten hours from 23:00 lead to 09:00 on the 23rd, so the target's time of day comes round once
  // more.
  minutes(10 * 60);  // past 08:10 of the next day
  EXPECT_EQ(s().processState, ProcessState::Stopped) << "started once, not every day at the time";
  EXPECT_FALSE(anyStartTimer());
}

TEST_F(ScheduledStartTest, AnUnreadableTargetKeepsTheDialogOpen) {
  f().get<BitBtn>("BitBtn16").click();
  // The form of the date is right, but February has no 31st, so the entry must be checked against
  // the calendar.
  dialog().get<Edit>("DateTimePicker1").setText("31.02.2026");
  dialog().get<BitBtn>("BitBtn1").click();
  EXPECT_TRUE(dialog().visible());
  ASSERT_EQ(fx.notice.shown().size(), 1u);
  EXPECT_EQ(fx.notice.shown()[0].message, "Unerlaubte Eingabe!");
  EXPECT_FALSE(anyStartTimer());
}

TEST_F(ScheduledStartTest, TheDialogOpensWithTheSensorChoiceAndLeadTimeOfTheStartSettings) {
  // Lines 137 … 140 of the start settings: the three sensor boxes and the lead time.
  const auto path = fx.dir / "Setup/settings.txt";
  // The settings go into a subfolder, which must exist before the file is written.
  std::filesystem::create_directories(path.parent_path());
  StartSettings& settings = fx.program->mashSchedule().startSettings;
  s().SensorBatchChoice = 3;
  s().SensorLeadTime = "45";
  ASSERT_TRUE(settings.SaveStartSettings(path));
  // Other values overwrite the saved ones, so that 3 and "45" in the dialog can only come from the
  // file.
  s().SensorBatchChoice = 0;
  s().SensorLeadTime = "10";
  // The optional result holds something only when loading failed; an empty one means success.
  ASSERT_FALSE(settings.LoadStartSettings(path).has_value());
  f().get<BitBtn>("BitBtn16").click();
  ASSERT_TRUE(dialog().visible());
  EXPECT_EQ(dialog().get<Edit>("Edit2").text(), "45");
  // Looks at all three boxes, so a second one left ticked would fail as well.
  for (int box = 1; box <= 3; ++box) {
    EXPECT_EQ(dialog().get<CheckBox>("CheckBox" + std::to_string(box)).checked(), box == 3) << box;
  }
}

}  // namespace
}  // namespace treberon

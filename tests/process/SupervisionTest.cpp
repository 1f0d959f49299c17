/*
 * Checks how a running brew is supervised: two heater alarms, which compare the temperature with
 * the peak or low of the current streak, and a watchdog that cuts the heater after a minute
 * without a reading. SupervisionTest starts brews that heat or cool and collects the alarm
 * windows; WatchdogTest builds on it and takes the temperature from the file instead of the
 * simulation. An alarm window opens inside a call that advances the clock, so its answer and
 * callback are set up beforehand, and the callback records the state while the window is open.
 * Afterwards the tests check whether the brew resumed, stayed paused or raised another alarm.
 */
#include <filesystem>
#include <functional>
#include <vector>

#include "BrewFixture.h"
#include "fakes/NamedPipe.h"

namespace treberon {
namespace {

// The tests compare these texts in full with the window messages, and one responder recognises the
// watchdog window by kNoReading. A changed wording in the program has to be repeated here.
constexpr const char* kFailed = "Heizung scheint ausgefallen zu sein!";
constexpr const char* kStuckOn = "Heizung scheint durchgehend zu heizen!";
constexpr const char* kNoReading = "Seit min. 1 Minute kein neuer Temperaturmesswert!";

class SupervisionTest : public BrewTest {
 protected:
  // Long enough for the temperature tick and then a process tick to see it.
  void at(double c) {
    setTemp(c);
    seconds(2);
  }
  // The supervision alarms shown so far, in order.
  std::vector<std::string> alarms() {
    std::vector<std::string> shown;
    // Brewer calls are Captioned and the end message does not call the brewer, so neither counts
    // as an alarm.
    for (const NoticeLayout& n : fx.notice.shown()) {
      // An alarm calls the brewer also away from the window.
      if (n.style == NoticeStyle::Placed && n.kind == NoticeKind::Warning && n.callsBrewer) shown.push_back(n.message);
    }
    return shown;
  }
  // With times at 0 the list is empty and the message plays no part, so "no alarm" can be compared
  // in the same way as "one alarm". A negative count would turn into a huge size.
  std::vector<std::string> alarmsOf(const char* message, int times) {
    return std::vector<std::string>(static_cast<std::size_t>(times), message);
  }
  // Governs both heater alarms, the fall while heating and the rise while off. The box returned by
  // sensorCheck() governs the watchdog's window but not its heater cut.
  CheckBox& heaterCheck() { return f().get<CheckBox>("CheckBox41"); }
  // The alarm load goes on and off in its mode's rhythm.
  bool alarmRuns() {
    // One timer serves the on phase and the other the off phase, so asking for just one could miss
    // an alarm that is in its other phase.
    return fx.program->alarm().TimerAEin().enabled() || fx.program->alarm().TimerAAus().enabled();
  }
  CheckBox& sensorCheck() { return f().get<CheckBox>("CheckBox33"); }
  // The heater heats fully: far below a target of 90 °C.
  void heatingBrewAt(double c) {
    // kAny lets the rest time run at once although 90 °C is far off, which the tests that watch
    // the remaining time depend on.
    rest(1, 90, "60", kAny);
    setTemp(c);
    settle();
    start();
    seconds(3);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_NE(s().HeaterState, 0);
  }
  // The heater holds off: above a target that the mash must cool to.
  void coolingBrewAt(double c, int targetC = 50) {
    // kBelow with a target under the current temperature makes the rest wait for cooling, so the
    // heater has no reason to switch on. The value of c has to lie above targetC.
    rest(1, targetC, "60", kBelow);
    setTemp(c);
    settle();
    start();
    seconds(3);
    ASSERT_EQ(s().HeaterState, 0);
  }
};

// The course of the temperature after the start, one step each 2 s.
struct HeaterCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  // True starts below a target of 90 °C, false above a target of 50 °C.
  bool heating;
  // The first value is the temperature at the start, so the list must not be empty.
  std::vector<double> temps;
  const char* alarm;  // nullptr: none
};

// The fall is measured from the peak and the rise from the low, and the exact limit is still
// allowed. After a peak of 64.0, 62.0 is silent and 61.9 alarms, although the brew began at 60.0.
// After a low of 67.9, 71.9 is exactly 4 K and silent, while 72.0 alarms. The cases in tenths are
// there because values such as 64.3 have no exact binary form, so a plain difference may land just
// beyond the limit.
const HeaterCase kHeaterCases[] = {
    {"FallOfMoreThan2K", true, {60.0, 64.0, 61.9}, kFailed},
    {"FallOfExactly2K", true, {60.0, 64.0, 62.0}, nullptr},
    {"FallOfExactly2KInTenths", true, {60.3, 64.3, 62.3}, nullptr},
    {"FallOfExactly2KFromAnOddPeak", true, {60.7, 65.1, 63.1}, nullptr},
    {"FallFromThePeakNotFromTheStart", true, {60.0, 64.0, 63.0, 62.5, 62.0, 61.9}, kFailed},
    {"SlowRiseWithDips", true, {60.0, 60.5, 59.0, 61.0, 60.0, 62.0}, nullptr},
    {"RiseOfMoreThan4K", false, {70.0, 68.0, 72.1}, kStuckOn},
    {"RiseOfExactly4K", false, {70.0, 68.0, 72.0}, nullptr},
    {"RiseOfExactly4KInTenths", false, {70.3, 68.3, 72.3}, nullptr},
    {"RiseFromTheLowNotFromTheStart", false, {70.0, 69.0, 67.9, 70.0, 71.9, 72.0}, kStuckOn},
    {"CoolingAsExpected", false, {70.0, 68.0, 66.0, 64.0, 62.0}, nullptr},
};

class HeaterCheck : public SupervisionTest, public ::testing::WithParamInterface<HeaterCase> {
 protected:
  void run(bool checked) {
    const HeaterCase& c = GetParam();
    heaterCheck().setChecked(checked);
    if (c.heating) {
      heatingBrewAt(c.temps.front());
    } else {
      coolingBrewAt(c.temps.front());
    }
    // Starts at 1 because the first temperature was already used for the start.
    for (std::size_t i = 1; i < c.temps.size(); ++i) at(c.temps[i]);
    // The last temperature stays for ten more seconds, which gives a late or repeated alarm time
    // to appear.
    seconds(10);
  }
};

// One alarm is expected even though the temperature stays low or high afterwards: the brew resumes
// after the window with a new streak, which begins at the current value.
TEST_P(HeaterCheck, AlarmsOnlyBeyondTheLimitWithinTheStreak) {
  run(true);
  const char* expected = GetParam().alarm;
  EXPECT_EQ(alarms(), expected != nullptr ? alarmsOf(expected, 1) : alarmsOf("", 0));
  EXPECT_EQ(s().processState, ProcessState::Running);
}

TEST_P(HeaterCheck, NeverAlarmsWhileUnchecked) {
  run(false);
  EXPECT_TRUE(alarms().empty());
}

INSTANTIATE_TEST_SUITE_P(Courses, HeaterCheck, ::testing::ValuesIn(kHeaterCases),
                         [](const ::testing::TestParamInfo<HeaterCase>& info) { return info.param.name; });

TEST_F(SupervisionTest, TheAlarmPausesTheBrewUnderItsWindowAndResumesItWhereItStopped) {
  heatingBrewAt(60);
  at(64);
  // The starting values of state, heater and alarm are ones the checks reject, so a callback that
  // never ran cannot pass.
  struct UnderWindow {
    ProcessState state = ProcessState::Running;
    int heater = -1;
    int alarm = 0;
    std::string remainingBefore, remainingAfter;
    double tempAfter = 0;
  } under;
  fx.notice.answer(0, [&] {
    under.state = s().processState;
    under.heater = s().HeaterState;
    under.alarm = s().AlarmState;
    under.remainingBefore = remaining(1);
    // A further drop of 3.9 K, more than the limit, but the brew is paused and no second alarm may
    // come of it.
    setTemp(58);
    minutes(10);
    under.remainingAfter = remaining(1);
    under.tempAfter = static_cast<double>(s().ActualTemp);
  });
  at(61.9);
  ASSERT_EQ(alarms(), alarmsOf(kFailed, 1));
  EXPECT_EQ(under.state, ProcessState::Paused);
  EXPECT_EQ(under.heater, 0) << "the heater is off under the window";
  EXPECT_NE(under.alarm, 0) << "the alarm sounds";
  EXPECT_GE(fx.sound.starts, 1);
  EXPECT_EQ(under.remainingBefore, "60");
  EXPECT_EQ(under.remainingAfter, "60") << "the rest time stands still";
  EXPECT_DOUBLE_EQ(under.tempAfter, 58.0) << "the temperature reading goes on";

  EXPECT_EQ(s().processState, ProcessState::Running);
  EXPECT_EQ(s().AlarmState, 0);
  EXPECT_FALSE(fx.program->alarm().TimerAEin().enabled()) << "the alarm stays off";
  EXPECT_FALSE(fx.program->alarm().TimerAAus().enabled());
  seconds(3);
  EXPECT_NE(s().HeaterState, 0) << "58 °C, 32 K below the target: heating again";
  // About ten seconds counted around the window, so a little under ten minutes are left, and they
  // show as 10. If the pause had counted, the 60 minutes would be over.
  minutes(50);
  EXPECT_EQ(remaining(1), "10") << "the ten minutes under the window did not count";
}

// OK resumes the brew if there is a current temperature. Without one the brew stays paused with
// the alarm running, and it continues by itself as soon as a reading arrives.
TEST_F(SupervisionTest, ABrewWhoseReadingDiedUnderTheAlarmWindowWaitsForIt) {
  heatingBrewAt(60);
  at(64);
  fx.notice.answer(0, [&] {
    f().get<Button>("Button20").click();  // the simulation off: the file has no reading
    seconds(5);
  });
  at(61.9);
  ASSERT_EQ(alarms(), alarmsOf(kFailed, 1));
  int heater = 0;
  for (int i = 0; i < 120; ++i) {
    seconds(1);
    // Collects the heater state of each second, so a short spell of heating between the start and
    // the end of the loop is noticed too.
    heater |= s().HeaterState;
  }
  EXPECT_EQ(s().processState, ProcessState::Paused) << "OK does not resume on no reading";
  EXPECT_EQ(heater, 0);
  EXPECT_TRUE(alarmRuns());
  f().get<Button>("Button20").click();
  seconds(3);
  EXPECT_EQ(s().processState, ProcessState::Running) << "a reading again: the brew goes on";
  EXPECT_FALSE(alarmRuns());
}

TEST_F(SupervisionTest, TheAlarmSoundsAlsoWhenItsRelayListHasNoSelection) {
  f().get<ComboBox>("ComboBox12").setItemIndex(-1);  // as a damaged setup file leaves it
  heatingBrewAt(60);
  at(64);
  int alarmUnderWindow = 0;
  fx.notice.answer(0, [&] { alarmUnderWindow = s().AlarmState; });
  at(61.9);
  ASSERT_EQ(alarms(), alarmsOf(kFailed, 1));
  EXPECT_NE(alarmUnderWindow, 0);
}

TEST_F(SupervisionTest, AbbrechenSwitchesTheCheckOffAndOkKeepsIt) {
  struct Case { int button; bool checkedAfter; };
  const Case cases[] = {{0, true}, {1, false}, {-1, true}};  // "OK", "Abbrechen", closed
  heatingBrewAt(60);
  // All cases share one brew. The check is switched on before the 64 °C step, so that the new
  // streak takes 64 as its peak and 61.9 lies 2.1 K below it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    heaterCheck().setChecked(true);
    at(64);
    fx.notice.answer(c.button);
    // Alarms from earlier cases stay in the list, so the growth is checked and not the total.
    const std::size_t before = alarms().size();
    at(61.9);
    EXPECT_EQ(alarms().size(), before + 1);
    EXPECT_EQ(heaterCheck().checked(), c.checkedAfter);
    EXPECT_EQ(s().processState, ProcessState::Running) << "the brew goes on";
  }
}

// The kettle goes from 40 to 70 °C between two brews and from 70 to 80 °C in a pause, both far
// more than 4 K. Neither alarms, because start and resume each begin a new streak. The last step
// to 84.1 is 4.1 K above the 80 at which the brew resumed.
TEST_F(SupervisionTest, AFreshBrewAndAResumeStartFreshStreaks) {
  coolingBrewAt(40, 30);
  seconds(20);
  f().get<BitBtn>("BitBtn3").click();
  at(70);  // hot water in the kettle before the next brew
  start();
  seconds(20);
  EXPECT_TRUE(alarms().empty()) << "70 °C is no rise of the heater that was off at 40 °C";
  f().get<BitBtn>("BitBtn2").click();
  at(80);  // hot water during the pause
  f().get<BitBtn>("BitBtn1").click();
  seconds(20);
  EXPECT_TRUE(alarms().empty());
  at(84.1);
  EXPECT_EQ(alarms(), alarmsOf(kStuckOn, 1)) << "the check still works";
}

TEST_F(SupervisionTest, ACheckSwitchedOnAgainForgetsWhatHappenedWhileItWasOff) {
  heatingBrewAt(70);
  heaterCheck().setChecked(false);
  at(65);  // cold water in while the brewer watched
  heaterCheck().setChecked(true);
  // The new streak begins here with 65 as its peak. Measured from the old 70, this reading would
  // already be 5 K down and raise the alarm.
  at(65);
  at(63.0);
  EXPECT_TRUE(alarms().empty()) << "2 K below the new streak's peak";
  at(62.9);
  EXPECT_EQ(alarms(), alarmsOf(kFailed, 1));
}

// The sensor watchdog, with the temperature from the temperature file.
class WatchdogTest : public SupervisionTest {
 protected:
  // The base class comes first because it sets up the program with the simulation on, and the
  // click toggles it off. The first line is written before settle() so that a temperature is
  // present when a test presses start.
  void SetUp() override {
    SupervisionTest::SetUp();
    f().get<Button>("Button20").click();  // the simulation off again
    newReading();
    settle();
    rest(1, 20, "120", kAny);
  }
  void newReading() {
    // Time stamp and temperature are the same in each line; the running number is what makes a new
    // line differ from the one before.
    fx.writeTemperatureFile("01.01.24 10:00:00;" + std::to_string(++lines_) + ";20.0\r\n");
    lastReadingMs_ = fx.scheduler.nowMs();
  }
  // A sensor program that appends a line every second.
  void feed(int secondsLong) {
    // Writes first and waits afterwards, so the last reading is already one second old when feed()
    // returns.
    for (int i = 0; i < secondsLong; ++i) {
      newReading();
      seconds(1);
    }
  }
  std::int64_t sinceLastReadingMs() const { return fx.scheduler.nowMs() - lastReadingMs_; }

  int lines_ = 0;
  std::int64_t lastReadingMs_ = 0;
};

TEST_F(WatchdogTest, AFeedThatStopsRaisesTheAlarmAMinuteAfterItsLastReading) {
  start();
  feed(300);
  EXPECT_TRUE(alarms().empty()) << "a live feed raises nothing";
  // The values set here would fail the checks below, so the test notices if no window opened.
  std::int64_t silentMs = -1;
  ProcessState underWindow = ProcessState::Running;
  bool callsHeld = false;
  fx.notice.answer(0, [&] {
    silentMs = sinceLastReadingMs();
    underWindow = s().processState;
    callsHeld = !fx.program->brewerCall().MessageTimer().enabled();
  });
  // Long enough for the first alarm after one minute and for at least one repeat, since OK leaves
  // the check on and the feed stays dead.
  minutes(4);
  ASSERT_FALSE(alarms().empty());
  EXPECT_EQ(alarms().front(), kNoReading);
  EXPECT_GE(silentMs, 60000);
  EXPECT_LE(silentMs, 61000) << "at the cut, not a watchdog period later";
  EXPECT_EQ(underWindow, ProcessState::Paused);
  EXPECT_TRUE(callsHeld) << "no brewer call opens over the window";
  EXPECT_TRUE(fx.program->brewerCall().MessageTimer().enabled());
  EXPECT_EQ(s().processState, ProcessState::Paused) << "OK acknowledges; it does not resume";
  EXPECT_GE(alarms().size(), 2u) << "OK keeps the check: the dead feed is reported again";
  // No start is pressed: fresh readings alone end the pause.
  feed(2);
  EXPECT_EQ(s().processState, ProcessState::Running) << "the reading is back: the brew goes on";
}

// Whatever the brewer answers, and however late, and whether the window
// comes at all: no heating on a dead reading, and the brew goes on when
// readings return.
TEST_F(WatchdogTest, NoAnswerResumesTheHeaterOnADeadReading) {
  // A negative answerAfterMinutes stands for pressing "Abbrechen" at once. With sensorCheck off no
  // watchdog window comes, and pressStart then tries to start the brew again after each second of
  // silence.
  struct Case { const char* name; bool sensorCheck; int answerAfterMinutes; bool pressStart; };
  const Case cases[] = {
      {"OK at once", true, 0, false},
      {"OK after ten minutes", true, 10, false},
      {"Abbrechen", true, -1, false},
      {"the check off, Start pressed", false, 0, true},
      {"OK at once, Start pressed", true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BrewRig rig;
    rig.begin();
    rig.f().get<Button>("Button20").click();  // the temperature from the file
    int line = 0;
    const auto reading = [&] {
      rig.fx.writeTemperatureFile("01.01.24 10:00:00;" + std::to_string(++line) + ";40.0\r\n");
    };
    reading();
    rig.settle();
    rig.f().get<CheckBox>("CheckBox33").setChecked(c.sensorCheck);
    rig.rest(1, 90, "120", kAny);
    rig.start();
    for (int i = 0; i < 30; ++i) {
      reading();
      rig.seconds(1);
    }
    ASSERT_NE(rig.s().HeaterState, 0) << "a heating brew";
    // The loop above waits a second after each line, so the last reading lies 1000 ms back.
    const std::int64_t lastReadingMs = rig.fx.scheduler.nowMs() - 1000;
    std::int64_t cutAtMs = 0;
    int heaterOnSecondsAfterCut = 0;
    const auto watchSecond = [&] {
      rig.seconds(1);
      // The first second with the heater off is taken as the cut. That works because 40 °C against
      // a target of 90 keeps the heater on until then. Zero means that no cut has been seen yet.
      if (cutAtMs == 0 && rig.s().HeaterState == 0) cutAtMs = rig.fx.scheduler.nowMs();
      if (cutAtMs != 0 && rig.s().HeaterState != 0) ++heaterOnSecondsAfterCut;
    };
    // Unlike a single prepared answer, the responder is asked for each window, including the
    // repeated alarms. Other windows, such as the refused start, get the default answer.
    rig.fx.notice.setResponder([&](const NoticeLayout& shown) {
      fakes::FakeNoticeWindow::Answer a;
      if (shown.message != kNoReading) return a;
      // The window opens while rig.seconds(1) is still running, before watchSecond can look at the
      // heater, so the time is noted here.
      if (cutAtMs == 0) cutAtMs = rig.fx.scheduler.nowMs();
      a.button = c.answerAfterMinutes < 0 ? 1 : 0;
      // The waiting time goes through watchSecond as well, so heating under the open window is
      // counted too. With 0 or -1 minutes the loop does not run.
      a.whileOpen = [&] {
        for (int i = 0; i < 60 * c.answerAfterMinutes; ++i) watchSecond();
      };
      return a;
    });
    while (rig.fx.scheduler.nowMs() - lastReadingMs < 30 * 60000) {
      watchSecond();
      if (c.pressStart) rig.start();
    }
    EXPECT_LE(cutAtMs - lastReadingMs, 61000) << "cut a minute after the last reading";
    EXPECT_EQ(heaterOnSecondsAfterCut, 0);
    EXPECT_EQ(rig.s().processState, ProcessState::Paused);
    // Start was pressed while the reading was dead, so the last window explains the refusal. It
    // gives the age in whole minutes.
    if (c.pressStart) {
      ASSERT_FALSE(rig.fx.notice.shown().empty());
      EXPECT_EQ(rig.fx.notice.shown().back().message,
                "Es liegt keine aktuelle Temperatur vor: Der letzte Messwert der Datei Temperatur/log.txt ist 29 min "
                "alt.\rDer Brauvorgang wird nicht gestartet.");
    }
    rig.fx.notice.setResponder({});
    // One line is enough: within three seconds the brew leaves the pause and heats again, without
    // a press of start.
    reading();
    rig.seconds(3);
    EXPECT_EQ(rig.s().processState, ProcessState::Running);
    EXPECT_NE(rig.s().HeaterState, 0) << "heating again on a live reading";
  }
}

// Two separate effects: "Abbrechen" unticks the check and ends the windows, while the pause, the
// heater cut and the alarm rhythm stay for as long as the feed is dead.
TEST_F(WatchdogTest, AbbrechenSwitchesTheSensorWindowOffButNotTheHeaterCut) {
  start();
  feed(10);
  fx.notice.answer(1);
  minutes(3);
  EXPECT_EQ(alarms(), alarmsOf(kNoReading, 1));
  EXPECT_FALSE(sensorCheck().checked());
  minutes(10);
  EXPECT_EQ(alarms().size(), 1u) << "no window again";
  EXPECT_EQ(s().processState, ProcessState::Paused) << "the dead feed holds the brew";
  EXPECT_EQ(s().HeaterState, 0);
  EXPECT_TRUE(alarmRuns());
}

TEST_F(WatchdogTest, ABrewerCallOverTheWindowWaitsUntilTheWindowIsClosed) {
  start();
  feed(10);
  std::size_t windowsUnder = 0;
  fx.notice.answer(0, [&] {
    s().BrewerCallPending = true;  // as a forward jump leaves it
    // Counted inside the callback, so the difference covers just the windows that opened while
    // this one was up.
    const std::size_t before = fx.notice.shown().size();
    minutes(5);
    windowsUnder = fx.notice.shown().size() - before;
  });
  minutes(2);
  ASSERT_FALSE(alarms().empty());
  EXPECT_EQ(windowsUnder, 0u);
  seconds(2);
  EXPECT_EQ(fx.notice.shown().back().style, NoticeStyle::Captioned) << "the call comes after the window";
}

// While the call window is open the supervision timer is off. It has to come back on when the
// window closes, or a feed that dies afterwards would go unnoticed.
TEST_F(WatchdogTest, TheWatchdogWaitsWhileABrewerCallWindowIsOpen) {
  rest(1, 20, "1", kAny, true);
  rest(2, 20, "60", kAny);
  start();
  std::int64_t closedAtMs = 0;
  bool heldUnderTheCall = false;
  fx.notice.answer(0, [&] {
    feed(300);  // five minutes of the call
    heldUnderTheCall = !fx.program->supervision().Ueberwachungstimer().enabled();
    closedAtMs = fx.scheduler.nowMs();
  });
  // Feeds second by second until the callback has run. The rest lasts one minute, and the limit of
  // 90 keeps the loop finite if no call comes.
  for (int i = 0; i < 90 && closedAtMs == 0; ++i) feed(1);
  ASSERT_NE(closedAtMs, 0) << "the call came";
  EXPECT_TRUE(heldUnderTheCall);
  EXPECT_TRUE(alarms().empty()) << "nothing under the call window";
  std::int64_t alarmAtMs = 0;
  fx.notice.answer(0, [&] { alarmAtMs = fx.scheduler.nowMs(); });
  // 90 seconds leave room for the alarm after about a minute, but not for its repeat.
  fx.scheduler.advanceTo(closedAtMs + 90000);  // the feed is dead from the close on
  EXPECT_EQ(alarms(), alarmsOf(kNoReading, 1)) << "the watchdog runs on after the call";
  EXPECT_GE(alarmAtMs - closedAtMs, 60000) << "a minute after the last reading";
}

// The watchdog's window is held back under a brewer call, but the cut is not: after a minute
// without a reading the heater goes off and the brew pauses, and both recover while the call is
// still open.
TEST_F(WatchdogTest, UnderABrewerCallWindowASilentFeedCutsTheHeater) {
  rest(1, 90, "1", kAny, true);
  rest(2, 90, "60", kAny);
  start();
  struct {
    bool opened = false;
    int heaterAfterHalfAMinute = 0;
    int heaterAfterAMinute = -1;
    ProcessState afterAMinute = ProcessState::Running;
    int heaterWhileDead = 0;
    ProcessState afterTheFeedReturned = ProcessState::Paused;
    bool alarmWithTheCall = false;
  } under;
  fx.notice.answer(0, [&] {
    under.opened = true;
    seconds(30);  // the feed died as the call opened
    under.heaterAfterHalfAMinute = s().HeaterState;
    // Now 61 s since the window opened. The last line was written before that, so the full minute
    // is over.
    seconds(31);
    under.heaterAfterAMinute = s().HeaterState;
    under.afterAMinute = s().processState;
    for (int i = 0; i < 120; ++i) {
      seconds(1);
      under.heaterWhileDead |= s().HeaterState;
    }
    feed(2);
    under.afterTheFeedReturned = s().processState;
    // The brew has resumed by now, but the call is still unanswered, so its alarm must not have
    // been silenced along with the pause.
    under.alarmWithTheCall = alarmRuns();
  });
  for (int i = 0; i < 90 && !under.opened; ++i) feed(1);
  ASSERT_TRUE(under.opened) << "the call came";
  EXPECT_NE(under.heaterAfterHalfAMinute, 0) << "the heater controls on under the call";
  EXPECT_EQ(under.heaterAfterAMinute, 0) << "a minute without a reading: cut";
  EXPECT_EQ(under.afterAMinute, ProcessState::Paused);
  EXPECT_EQ(under.heaterWhileDead, 0);
  EXPECT_EQ(under.afterTheFeedReturned, ProcessState::Running) << "the feed is back: the brew goes on";
  EXPECT_TRUE(under.alarmWithTheCall) << "the call's alarm is the call's";
  EXPECT_TRUE(alarms().empty()) << "no watchdog window over the call";
  feed(3);
  EXPECT_NE(s().HeaterState, 0);
}

// The ways a feed dies; the sensor check unchecked.
enum class Death { Stalls, Vanishes, Unreadable, BecomesAPipe };

class DeadFeed : public WatchdogTest, public ::testing::WithParamInterface<Death> {
 protected:
  void kill() {
    const auto file = fx.dir / "Temperatur/log.txt";
    switch (GetParam()) {
      // The file keeps its last line, and no new ones follow.
      case Death::Stalls: break;
      case Death::Vanishes: std::filesystem::remove(file); break;
      case Death::Unreadable:
        // A directory with the file's name cannot be read as a file whatever the user's rights
        // are, which makes this more dependable than taking permissions away.
        std::filesystem::remove(file);
        std::filesystem::create_directory(file);
        break;
      case Death::BecomesAPipe:
        // A pipe without a writer: a read that waited on it would stop every timer.
        std::filesystem::remove(file);
        ASSERT_TRUE(fakes::makeNamedPipe(file));
        // The two seconds let the temperature tick meet the pipe. They are part of the silence,
        // which the loops in the test measure from the last reading.
        ASSERT_TRUE(fakes::returnsWithoutWaitingOn(file, [this] { seconds(2); }));
        break;
    }
  }
  // remove_all copes with a file, a directory, a pipe and a missing path alike, so one line clears
  // up after each kind of death. The next reading then creates the file again.
  void revive() { std::filesystem::remove_all(fx.dir / "Temperatur/log.txt"); }
};

TEST_P(DeadFeed, CutsTheHeaterWithinTheMinuteAndTheBrewResumesWhenTheFeedReturns) {
  // With the check off no window can open, so pause, cut and alarm have to come from the watchdog
  // itself.
  sensorCheck().setChecked(false);
  rest(1, 90, "120", kAny);
  start();
  feed(60);
  ASSERT_NE(s().HeaterState, 0);
  kill();
  // The ASSERTs in kill() end just that function, so the test has to stop itself if the pipe could
  // not be set up.
  if (HasFatalFailure()) return;
  while (sinceLastReadingMs() < 59000) seconds(1);
  EXPECT_EQ(s().processState, ProcessState::Running) << "not before a minute without a reading";
  // Taken while the brew still runs, so that sounds started earlier are not mistaken for this
  // alarm. The cut has to fall between 59 and 62 s of silence.
  const int soundsBefore = fx.sound.starts;
  while (sinceLastReadingMs() < 62000) seconds(1);
  EXPECT_EQ(s().processState, ProcessState::Paused);
  EXPECT_EQ(s().HeaterState, 0);
  EXPECT_TRUE(alarmRuns());
  EXPECT_GT(fx.sound.starts, soundsBefore) << "the alarm sounds";
  int heater = 0;
  for (int i = 0; i < 300; ++i) {
    seconds(1);
    heater |= s().HeaterState;
  }
  EXPECT_EQ(heater, 0) << "five minutes on: still off";
  EXPECT_TRUE(alarms().empty()) << "an unchecked check shows no window";

  revive();
  feed(2);
  EXPECT_EQ(s().processState, ProcessState::Running);
  EXPECT_FALSE(alarmRuns()) << "the alarm stops";
  EXPECT_EQ(s().AlarmState, 0);
  EXPECT_FALSE(fx.sound.playing);
  // The brew resumed during the two readings before; these two give the heater control time to
  // switch on.
  feed(2);
  EXPECT_NE(s().HeaterState, 0) << "and the heater controls again";
}

INSTANTIATE_TEST_SUITE_P(Ways, DeadFeed,
                         ::testing::Values(Death::Stalls, Death::Vanishes, Death::Unreadable, Death::BecomesAPipe),
                         [](const ::testing::TestParamInfo<Death>& info) -> std::string {
                           // Without a default branch, compilers that check enum switches can
                           // point out a newly added value. The return after the switch covers
                           // values outside the enum.
                           switch (info.param) {
                             case Death::Stalls: return "Stalls";
                             case Death::Vanishes: return "Vanishes";
                             case Death::Unreadable: return "Unreadable";
                             case Death::BecomesAPipe: return "BecomesAPipe";
                           }
                           return "Unknown";
                         });

enum class Quiet { Simulation, Arduino, Unchecked, Paused, Stopped };

class QuietWatchdog : public WatchdogTest, public ::testing::WithParamInterface<Quiet> {};

// Each condition keeps the alarm window away on its own. Ten minutes are ten times the limit, so a
// window that was merely late would show as well.
TEST_P(QuietWatchdog, ADeadFeedOpensNoWindow) {
  switch (GetParam()) {
    case Quiet::Simulation: f().get<Button>("Button20").click(); break;
    case Quiet::Arduino:
      f().get<ComboBox>("ComboBox39").select(2);
      // The text and the counter are set before settle() so that the start finds a temperature. No
      // further Arduino reading follows, so this source is silent for ten minutes too.
      s().ArduinoTempText = "20.5";  // connected
      ++s().ArduinoReadings;
      settle();
      break;
    case Quiet::Unchecked: sensorCheck().setChecked(false); break;
    case Quiet::Paused:
    case Quiet::Stopped: break;
  }
  if (GetParam() != Quiet::Stopped) start();
  if (GetParam() == Quiet::Paused) f().get<BitBtn>("BitBtn2").click();
  if (GetParam() != Quiet::Stopped) {
    // Guards against an empty success: if the start had been refused, no window would come either,
    // and the test would prove nothing.
    ASSERT_NE(s().processState, ProcessState::Stopped);
  }
  minutes(10);
  EXPECT_TRUE(alarms().empty());
}

INSTANTIATE_TEST_SUITE_P(Conditions, QuietWatchdog,
                         ::testing::Values(Quiet::Simulation, Quiet::Arduino, Quiet::Unchecked, Quiet::Paused,
                                           Quiet::Stopped),
                         [](const ::testing::TestParamInfo<Quiet>& info) -> std::string {
                           switch (info.param) {
                             case Quiet::Simulation: return "Simulation";
                             case Quiet::Arduino: return "Arduino";
                             case Quiet::Unchecked: return "Unchecked";
                             case Quiet::Paused: return "Paused";
                             case Quiet::Stopped: return "Stopped";
                           }
                           return "Unknown";
                         });

}  // namespace
}  // namespace treberon

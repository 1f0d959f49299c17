/*
 * Runs whole brews through the form's controls on a clock that the tests move by hand, and reads
 * the outcome from the process state, the fields and the windows shown. A test fills in rests,
 * presses start, advances the time and compares. Where the first reading matters, the temperature
 * is set and settled before the start. The tests built on tables create a new BrewRig for each
 * case, so that no state carries over from one case to the next.
 */
#include "BrewFixture.h"

namespace treberon {
namespace {

using Sequencer = BrewTest;

// Ten minutes at 50 °C leave the field at 30, because a rest that has to be heated to 63 °C does
// not count before RestReached is set. From then on the remaining minutes are rounded up.
TEST_F(Sequencer, ARestCountsOnlyOnceItsTemperatureIsReachedAndEndsInItsLastMillisecond) {
  rest(1, 63, "30");
  setTemp(50);
  settle();
  start();
  EXPECT_EQ(s().processState, ProcessState::Running);
  EXPECT_DOUBLE_EQ(static_cast<double>(s().TargetTemp), 63.0);
  EXPECT_EQ(f().get<Panel>("Panel4").caption(), "63.0 °C");
  minutes(10);
  EXPECT_EQ(remaining(1), "30") << "still heating";
  EXPECT_EQ(gauge(1), 0);
  setTemp(63);
  seconds(2);  // the temperature tick reads 63.0, the next process tick reaches the rest
  ASSERT_TRUE(s().RestReached[1]);
  const std::int64_t reachedAt = seq().brew().RestStartTick;  // the tick counter starts at 0 here
  EXPECT_EQ(remaining(1), "30") << "30 during the first minute";
  // That makes 60 s since the temperature was set but less than a minute since the rest was
  // reached. The two further seconds below carry it past the full minute, and 29 appears.
  seconds(58);
  EXPECT_EQ(remaining(1), "30");
  seconds(2);
  EXPECT_EQ(remaining(1), "29");
  // Absolute times from reachedAt keep the edges exact: 29 min and 0.5 s have passed, so 59.5 s
  // are left, and these show as 1.
  fx.scheduler.advanceTo(reachedAt + 29 * 60000 + 500);
  EXPECT_EQ(remaining(1), "1") << "1 during the last minute";
  fx.scheduler.advanceTo(reachedAt + 30 * 60000 - 1000);
  EXPECT_EQ(remaining(1), "1") << "still 1 a second before the end";
  EXPECT_EQ(s().processState, ProcessState::Running);
  // One second takes the clock to the end of the rest, and two more let the process tick notice
  // it.
  seconds(3);
  EXPECT_EQ(remaining(1), "0");
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  EXPECT_TRUE(endMessageShown());
  EXPECT_EQ(f().get<Image>("Image5").picture(), "Graphics/Automatik-inaktiv.bmp");
}

TEST_F(Sequencer, StartModesDecideWhenTheTimeRuns) {
  // With kAny the rest counts wherever the temperature is. With kAbove, 70 °C already satisfies
  // 63; with kBelow, 45 °C satisfies 50 but 65 °C does not.
  struct Case { const char* mode; double startTemp; int target; bool countsAtOnce; };
  const Case cases[] = {
      {kAny, 20, 63, true}, {kBelow, 65, 50, false}, {kAbove, 70, 63, true}, {kBelow, 45, 50, true}};
  for (const auto& c : cases) {
    BrewRig local;
    local.begin();
    local.setTemp(c.startTemp);
    local.settle();
    local.rest(1, c.target, "10", c.mode);
    local.start();
    local.minutes(3);
    EXPECT_EQ(local.s().RestReached[1], c.countsAtOnce) << c.mode << " " << c.startTemp;
    // Three counted minutes of ten leave 7. A rest that still waits for its temperature keeps the
    // full 10.
    EXPECT_EQ(local.remaining(1), c.countsAtOnce ? "7" : "10") << c.mode;
  }
}

// Ten minutes count before the pause and 19 after it, 29 of 30, so the brew still runs. Two more
// pass the end. Measured from the start, the rest ends after 40 minutes instead of 30.
TEST_F(Sequencer, APauseInTheMiddleOfARestMakesItEndThatMuchLater) {
  rest(1, 20, "30", kAny);
  start();
  minutes(10);
  f().get<BitBtn>("BitBtn2").click();
  EXPECT_EQ(s().processState, ProcessState::Paused);
  EXPECT_EQ(f().get<Image>("Image5").picture(), "Graphics/Automatik-pause.bmp");
  EXPECT_FALSE(fx.program->controllerTimers().TimerHSet.enabled()) << "the heat control is held";
  EXPECT_FALSE(f().get<CheckBox>("Rastwahl1").enabled());
  minutes(10);
  EXPECT_EQ(remaining(1), "20") << "the pause does not count";
  // From the paused state, start continues the rest. A new rest would need another 30 minutes and
  // would still be running at the last check.
  start();
  EXPECT_EQ(s().processState, ProcessState::Running);
  EXPECT_TRUE(fx.program->controllerTimers().TimerHSet.enabled());
  minutes(19);
  EXPECT_EQ(s().processState, ProcessState::Running);
  minutes(2);
  EXPECT_EQ(s().processState, ProcessState::Stopped);
}

// One hour ends after 60 minutes, not after one. The remaining field counts in the chosen unit too
// and rounds up, so it still reads 1 at 59 minutes.
TEST_F(Sequencer, HoursAsTheRestUnit) {
  f().get<ComboBox>("ComboBox30").select(1);  // "Stunden"
  rest(1, 20, "1", kAny);
  start();
  minutes(59);
  EXPECT_EQ(remaining(1), "1");
  EXPECT_EQ(s().processState, ProcessState::Running);
  minutes(2);
  EXPECT_EQ(s().processState, ProcessState::Stopped);
}

// A rest of zero length with a brewer call holds the schedule until the window is answered. At 25
// °C the target of 30 is not reached, so no call is due yet.
TEST_F(Sequencer, AHoldPointCallsTheBrewerAndTheScheduleWaitsForHim) {
  rest(1, 30, "0", kAbove, true);
  rest(2, 20, "5", kAny);
  setTemp(25);
  settle();
  start();
  seconds(30);
  EXPECT_FALSE(s().BrewerCallPending);
  EXPECT_EQ(s().CurrentRest, 1);
  setTemp(30);
  // The window stands open for ten minutes while the process goes on.
  int currentRestUnderWindow = -1;
  // The callback runs while the window is open and moves the clock itself, so the program's timers
  // go on beneath it. The answer has to be set up before the clock reaches the call.
  fx.notice.answer(0, [&] {
    seconds(600);
    currentRestUnderWindow = s().CurrentRest;
  });
  seconds(3);
  ASSERT_FALSE(fx.notice.shown().empty());
  EXPECT_EQ(fx.notice.shown()[0].style, NoticeStyle::Captioned);
  EXPECT_TRUE(fx.notice.shown()[0].callsBrewer) << "the desktop tells of the call";
  EXPECT_EQ(currentRestUnderWindow, 1) << "no rest is chosen while the call waits";
  EXPECT_FALSE(s().BrewerCallPending);
  seconds(2);
  EXPECT_EQ(s().CurrentRest, 2);
  minutes(6);
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  ASSERT_TRUE(endMessageShown());
  EXPECT_FALSE(fx.notice.shown().back().callsBrewer) << "the end is no call";
}

TEST_F(Sequencer, TheLastRestsBrewerCallComesBeforeTheEnd) {
  rest(1, 20, "2", kAny, true);
  // Starts as true so that the test also fails if the window never opens and the callback never
  // runs.
  bool endedUnderWindow = true;
  fx.notice.answer(0, [&] {
    seconds(120);
    endedUnderWindow = s().processState == ProcessState::Stopped;
  });
  start();
  minutes(3);
  EXPECT_FALSE(endedUnderWindow) << "the brew waits for the acknowledgement";
  seconds(3);
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  EXPECT_TRUE(endMessageShown());
  EXPECT_EQ(s().HeaterState, 0);
}

// A timer switched off by hand comes back on, while the remaining time and the state stay as they
// were. Pressing start twice therefore costs no brewing time.
TEST_F(Sequencer, StartWhileRunningOnlyReArmsTheControllerTimers) {
  rest(1, 20, "10", kAny);
  start();
  minutes(3);
  fx.program->controllerTimers().TimerRSet.setEnabled(false);
  const auto remainingBefore = remaining(1);
  start();
  EXPECT_TRUE(fx.program->controllerTimers().TimerRSet.enabled());
  EXPECT_EQ(remaining(1), remainingBefore);
  EXPECT_EQ(s().processState, ProcessState::Running);
}

// A schedule needs at least one enabled rest and a total duration above zero. A rest of zero
// length is accepted beside a longer one, as the hold point test shows.
TEST_F(Sequencer, StartsThatDoNothing) {
  start();  // no rest enabled
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  EXPECT_TRUE(fx.notice.shown().empty());
  rest(1, 20, "00", kAny);  // a duration that sums to nothing
  start();
  EXPECT_EQ(s().processState, ProcessState::Stopped);
}

// Rest 1 is valid, yet it does not start either: the whole schedule is checked before anything is
// switched on. Once the field is corrected, the same start works.
TEST_F(Sequencer, ARestThatHoldsTextInsteadOfANumberIsNamedAndNothingStarts) {
  rest(1, 20, "10", kAny);
  rest(2, 20, "zehn", kAny);
  start();
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  ASSERT_EQ(fx.notice.shown().size(), 1u);
  EXPECT_EQ(fx.notice.shown()[0].message,
            "Rast 2: Die Rastdauer \"zehn\" ist keine ganze Zahl.\rBitte korrigieren, dann erneut starten.");
  EXPECT_EQ(s().HeaterState, 0);
  f().get<Edit>("Solldauerwahl2").setText("10");
  start();
  EXPECT_EQ(s().processState, ProcessState::Running);
}

// 4294967366 is 2^32 + 70 and would become a plausible 70 if cut to 32 bits; 4294967356 would
// become 60 in the same way. 2000000000 fits into 32 bits, but not once it is multiplied into
// milliseconds.
TEST_F(Sequencer, ANumberOutsideItsFieldsRangeIsNamedAndNothingStartsOrWraps) {
  struct Case { const char* field; const char* text; std::string message; };
  const std::string again = ".\rBitte korrigieren, dann erneut starten.";
  const Case cases[] = {
      {"Solltempwahl1", "4294967366", "Rast 1: Die Solltemperatur \"4294967366\" liegt nicht zwischen 0 und 110" + again},
      {"Solltempwahl1", "111", "Rast 1: Die Solltemperatur \"111\" liegt nicht zwischen 0 und 110" + again},
      {"Solldauerwahl1", "2000000000",
       "Rast 1: Die Rastdauer \"2000000000\" liegt nicht zwischen 0 und 9999" + again},
      {"Solldauerwahl1", "-5", "Rast 1: Die Rastdauer \"-5\" liegt nicht zwischen 0 und 9999" + again},
      {"RWEinWahl1", "4294967356",
       "Rast 1: Die Rührwerk-Einschaltzeit \"4294967356\" liegt nicht zwischen 0 und 9999" + again},
      {"RWAusWahl1", "zehn", "Rast 1: Die Rührwerk-Ausschaltzeit \"zehn\" ist keine ganze Zahl" + again},
  };
  // Each case starts from a valid rest and spoils one field, so the single message has to come
  // from that field.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + std::string(" ") + c.text);
    BrewRig local;
    local.begin();
    local.setTemp(20);
    local.settle();
    local.rest(1, 70, "10", kAbove);
    local.f().get<CheckBox>("RuehrwerkWahl1").setChecked(true);
    local.f().get<Edit>(c.field).setText(c.text);
    local.start();
    local.seconds(5);
    EXPECT_EQ(local.s().processState, ProcessState::Stopped);
    EXPECT_EQ(local.s().HeaterState, 0);
    ASSERT_EQ(local.fx.notice.shown().size(), 1u);
    EXPECT_EQ(local.fx.notice.shown()[0].message, c.message);
  }
}

// Rest 2 wants 80 °C and the kettle is at 30, so a rest that waited for heat would not be reached.
// It counts because it takes over kAny from rest 1.
TEST_F(Sequencer, AnUnknownStartModeBehavesLikeTheRestBefore) {
  rest(1, 20, "1", kAny);
  rest(2, 80, "1", kAny);
  f().find("RastTypBtn2")->setCaption("Unbekannt");
  setTemp(30);
  start();
  minutes(2);
  EXPECT_EQ(s().CurrentRest, 2);
  EXPECT_TRUE(s().RestReached[2]) << "counts at once, as rest 1 did";
}

// Rest 2 is not enabled and loses its field. Rest 3 is enabled with a duration of 0 and loses its
// gauge. Stopping the brew brings the hidden field back.
TEST_F(Sequencer, TheRemainingFieldsAndGaugesOfUnusedRestsHide) {
  rest(1, 20, "10", kAny);
  rest(3, 20, "0", kAny);
  start();
  EXPECT_TRUE(f().get<Edit>("Edit21").visible());
  EXPECT_FALSE(f().get<Edit>("Edit22").visible());
  EXPECT_FALSE(f().get<Gauge>("Gauge3").visible()) << "a hold point shows no time";
  EXPECT_EQ(remaining(2), "0");
  f().get<BitBtn>("BitBtn3").click();
  EXPECT_TRUE(f().get<Edit>("Edit22").visible());
  EXPECT_TRUE(endMessageShown());
}

TEST_F(Sequencer, StopByHandSwitchesEverythingOffAndUnlocks) {
  rest(1, 60, "10");
  start();
  EXPECT_FALSE(f().get<Panel>("Panel11").enabled());
  EXPECT_TRUE(f().get<UpDown>("UpDown2").visible());
  EXPECT_FALSE(f().get<TabSheet>("TabSheet5").visible());
  seconds(5);
  // Drops earlier windows so that the count below covers the stop alone.
  fx.notice.clear();
  auto& stop = f().get<BitBtn>("BitBtn3");
  stop.click();
  stop.mouseUp();  // the button reacts to the press and to the release
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  EXPECT_EQ(fx.notice.shown().size(), 1u) << "one end message";
  EXPECT_TRUE(f().get<Panel>("Panel11").enabled());
  EXPECT_FALSE(f().get<UpDown>("UpDown2").visible());
  EXPECT_TRUE(f().get<TabSheet>("TabSheet5").visible());
  EXPECT_FALSE(fx.program->controllerTimers().TimerHSet.enabled());
  // Zero means that no rest is active; rests are numbered from 1.
  EXPECT_EQ(s().CurrentRest, 0);
  EXPECT_FALSE(f().get<CheckBox>("Rastwahl1").hasColor()) << "no highlight left";
}

TEST_F(Sequencer, TheTitleFollowsTheRestProgress) {
  rest(1, 20, "10", kAny);
  start();
  minutes(5);
  // Five of ten minutes make 50, and the title repeats the same figure.
  EXPECT_EQ(s().RestProgress, 50);
  EXPECT_EQ(fx.form1().applicationTitle(), "Treberon 21°C, 50%");
}

}  // namespace
}  // namespace treberon

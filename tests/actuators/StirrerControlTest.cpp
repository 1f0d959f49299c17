/*
 * Checks the stirrer's rhythm of on-phases and off-phases to the millisecond, and the two options
 * that tie it to the heater. A test sets up a rest with its two times, starts the brew and moves
 * the clock to just before and exactly to an expected change. The first stirrer tick comes one
 * second after the start, and the later moments are counted from it. With CheckBox42 the stirrer
 * follows the heater after a delay; with CheckBox43 it stays on while the heater heats.
 */
#include <limits>

#include "ControlFixture.h"

namespace treberon {
namespace {

class StirrerControlTest : public ControlTest {
 protected:
  // Rest 1 stirs `on` and pauses `off` units; its target decides whether
  // the heater heats (the mash stays at 20 °C).
  void stirringRest(int targetC, int on, int off, bool stirs = true) {
    // The length of 600 minutes outlasts the longest rhythm tested, two on-phases of one hour and
    // an off-phase of two.
    rest(1, targetC, "600", targetC <= 20 ? kAny : kAbove);
    f().get<CheckBox>("RuehrwerkWahl1").setChecked(stirs);
    f().get<Edit>("RWEinWahl1").setText(std::to_string(on));
    f().get<Edit>("RWAusWahl1").setText(std::to_string(off));
  }
  // Starts the brew and returns the moment of the first stirrer tick.
  std::int64_t startBrew() {
    const std::int64_t startMs = now();
    start();
    return startMs + 1000;
  }
  void stop() { f().get<BitBtn>("BitBtn3").click(); }
  // Advances second by second until the heater is off; the moment it went off.
  std::int64_t untilHeaterOff() {
    // Bounded to ten seconds, so a heater that never goes off fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 10 && heaterOn(); ++i) seconds(1);
    EXPECT_FALSE(heaterOn());
    return now();
  }
  std::string stirrer(int ms) { return pattern([this] { return stirrerOn(); }, ms); }
};

// For 30 and 90 seconds the changes come at 30,100, 120,200 and 150,300 ms after the first tick. A
// time of 0 still gives a phase of 100 ms.
TEST_F(StirrerControlTest, EachPhaseLastsItsTimeInTheUnitPlusATenthOfASecond) {
  struct Case { const char* unit; int on; int off; std::int64_t onMs; std::int64_t offMs; };
  const Case cases[] = {
      {"Sekunden", 30, 90, 30100, 90100},
      {"Minuten", 30, 90, 30 * 60000 + 100, 90 * 60000 + 100},
      {"Sekunden", 0, 5, 100, 5100},
      {"Stunden", 1, 2, 3600000 + 100, 7200000 + 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit + (" " + std::to_string(c.on)) + "/" + std::to_string(c.off));
    choose("ComboBox32", c.unit);
    stirringRest(20, c.on, c.off);
    const std::int64_t first = startBrew();
    at(first - 1);
    EXPECT_FALSE(stirrerOn()) << "nothing before the first tick";
    at(first);
    EXPECT_TRUE(stirrerOn()) << "the rhythm begins with the on-phase";
    EXPECT_EQ(f().get<Image>("Image3").picture(), "Graphics/Ruehrwerk-ein.bmp");
    const std::int64_t edges[] = {first + c.onMs, first + c.onMs + c.offMs, first + 2 * c.onMs + c.offMs};
    bool on = true;
    // Looking 1 ms before each change and again at the change itself catches a phase that is too
    // short as well as one that is too long.
    for (std::int64_t edge : edges) {
      at(edge - 1);
      EXPECT_EQ(stirrerOn(), on) << "just before " << edge - first;
      at(edge);
      on = !on;
      EXPECT_EQ(stirrerOn(), on) << "at " << edge - first;
    }
    stop();
    EXPECT_FALSE(stirrerOn());
  }
}

// A 32-bit interval ends at 4,294,967,295 ms. 1193 hours come to 4,294,800,100 ms with the added
// tenth and still fit; 1194 hours would be 4,298,400,100 and are cut to the maximum.
TEST_F(StirrerControlTest, APhaseTooLongForATimerLastsAsLongAsATimerCan) {
  struct Case { int time; int unitSeconds; std::uint32_t ms; };
  const Case cases[] = {{0, 1, 100},
                        {9999, 60, 9999u * 60000 + 100},
                        {1193, 3600, 1193u * 3600000 + 100},
                        {1194, 3600, std::numeric_limits<std::uint32_t>::max()},
                        {9999, 3600, std::numeric_limits<std::uint32_t>::max()}};
  for (const Case& c : cases) {
    EXPECT_EQ(StirrerControl::phaseMs(c.time, c.unitSeconds), c.ms) << c.time << " × " << c.unitSeconds;
  }
}

TEST_F(StirrerControlTest, AnEditedTimeRestartsTheRunningPhaseAndAnUnreadableOneIsIgnored) {
  stirringRest(20, 30, 30);
  const std::int64_t first = startBrew();
  at(first + 2500);
  f().get<Edit>("RWEinWahl1").setText("1a");  // being typed
  at(first + 5500);
  f().get<Edit>("RWEinWahl1").setText("10");
  // The text set at 5,500 is found by the tick at 6,000, which restarts the on-phase. It ends at
  // 16,100 instead of the 30,100 of the original time.
  at(first + 6000 + 10099);
  EXPECT_TRUE(stirrerOn());
  at(first + 6000 + 10100);
  EXPECT_FALSE(stirrerOn()) << "10.1 s from the tick that found the new time";
  // The tag holds the time last accepted, as a number.
  EXPECT_EQ(f().get<Edit>("RWEinWahl1").tag(), 10);
}

TEST_F(StirrerControlTest, ARestWithoutTheStirrerSwitchesItOffAtEveryTick) {
  stirringRest(20, 30, 30, false);
  const std::int64_t first = startBrew();
  for (int i = 0; i < 3; ++i) {
    at(first + i * 1000 - 500);
    // Switched on behind the control's back half a second before a tick, so that each tick has
    // something to switch off.
    s().StirrerState = 2;
    at(first + i * 1000);
    EXPECT_FALSE(stirrerOn()) << "tick " << i + 1;
    EXPECT_FALSE(timers().TimerREin.enabled());
    EXPECT_FALSE(timers().TimerRAus.enabled());
  }
}

TEST_F(StirrerControlTest, BeforeTheFirstRestTheTickDoesNothing) {
  stirringRest(20, 30, 30);
  // The tick is called directly, with no brew started, because CurrentRest is 0 just until the
  // first rest begins.
  s().CurrentRest = 0;
  control().stirrer.TimerRSetTimer();
  EXPECT_FALSE(stirrerOn());
  EXPECT_FALSE(timers().TimerREin.enabled());
  EXPECT_FALSE(timers().TimerRAus.enabled());
  EXPECT_EQ(control().stirrer.CouplingOffTicks(), 0);
}

TEST_F(StirrerControlTest, CoupledTheStirrerStartsAfterTheSwitchOnDelay) {
  // The stirrer starts at the tick after the heater has been on for more
  // ticks than the delay has seconds.
  struct Case { int item; int tick; };
  // The items stand for delays of 0, 5 and 10 seconds. With 5 seconds the sixth tick is the first
  // to exceed the delay, 5,000 ms after the first tick.
  const Case cases[] = {{0, 1}, {1, 6}, {2, 11}};
  for (const Case& c : cases) {
    tick("CheckBox42", true);
    f().get<ComboBox>("ComboBox45").select(c.item);
    stirringRest(65, 30, 30);
    const std::int64_t first = startBrew();
    const std::int64_t expected = first + (c.tick - 1) * 1000;
    at(expected - 1);
    EXPECT_FALSE(stirrerOn()) << f().get<ComboBox>("ComboBox45").text();
    at(expected);
    EXPECT_TRUE(heaterOn());
    EXPECT_TRUE(stirrerOn()) << f().get<ComboBox>("ComboBox45").text();
    EXPECT_EQ(control().stirrer.CouplingOnTicks(), c.tick);
    stop();
  }
}

// The tick at which the heater goes off already counts as the first, so a delay of 5 seconds ends
// the rhythm 5,000 ms later, at tick 6.
TEST_F(StirrerControlTest, CoupledTheRhythmStopsAfterTheSwitchOffDelayAndStartsAgainWithTheHeater) {
  struct Case { int item; int tick; };
  const Case cases[] = {{0, 1}, {1, 6}, {3, 31}};
  for (const Case& c : cases) {
    tick("CheckBox42", true);
    f().get<ComboBox>("ComboBox45").select(0);
    f().get<ComboBox>("ComboBox1").select(c.item);
    stirringRest(65, 3, 2);  // short phases: the rhythm runs while the heater heats
    setTemp(20);
    settle();
    startBrew();
    seconds(20);
    setTemp(65);
    const std::int64_t heaterOff = untilHeaterOff();
    // Without a delay the rhythm ends at the very tick that switches the heater off, so there is
    // no earlier moment left to look at.
    if (c.tick > 1) {
      at(heaterOff + (c.tick - 1) * 1000 - 1);
      EXPECT_EQ(control().stirrer.CouplingOffTicks(), c.tick - 1);
      EXPECT_TRUE(timers().TimerREin.enabled() || timers().TimerRAus.enabled()) << "the rhythm still runs";
    }
    at(heaterOff + (c.tick - 1) * 1000);
    EXPECT_FALSE(stirrerOn()) << f().get<ComboBox>("ComboBox1").text();
    // Both timers must be stopped: a stirrer that is merely off could be in an off-phase and come
    // on again by itself.
    EXPECT_FALSE(timers().TimerREin.enabled() || timers().TimerRAus.enabled()) << "and ends";
    setTemp(20);
    seconds(3);
    EXPECT_TRUE(heaterOn());
    EXPECT_TRUE(stirrerOn()) << "the next heating phase starts it again";
    stop();
  }
}

TEST_F(StirrerControlTest, ContinuouslyOnWhileTheHeaterHeatsWhateverItsRelay) {
  // Relay item 2 makes the heater's state 3, so the option has to treat any state other than 0 as
  // heating, not just 1.
  for (int relayItem : {0, 2}) {
    SCOPED_TRACE(relayItem + 1);
    tick("CheckBox43", true);
    f().get<ComboBox>("ComboBox9").setItemIndex(relayItem);
    stirringRest(65, 5, 5);
    setTemp(20);
    settle();
    const std::int64_t first = startBrew();
    at(first);
    ASSERT_EQ(s().HeaterState, relayItem + 1);
    EXPECT_EQ(stirrer(60000), std::string(600, '#'));
    at(first + 61000);  // back on the tick grid
    setTemp(65);
    const std::int64_t heaterOff = untilHeaterOff();
    // The on-phase last restarted a tick before the heater went off.
    at(heaterOff + 4099);
    EXPECT_TRUE(stirrerOn());
    // The on-phase lasts 5,100 ms and was last restarted 1,000 ms before the heater went off,
    // which leaves 4,100.
    at(heaterOff + 4100);
    EXPECT_FALSE(stirrerOn());
    at(heaterOff + 4100 + 5100);
    EXPECT_TRUE(stirrerOn()) << "then the rhythm again";
    stop();
  }
}

TEST_F(StirrerControlTest, ContinuouslyOnARunningOffPhaseStillEndsFirst) {
  tick("CheckBox43", true);
  stirringRest(65, 5, 5);
  setTemp(65);  // reached: the heater is off
  settle();
  const std::int64_t first = startBrew();
  at(first + 6000);  // in the off-phase
  ASSERT_FALSE(stirrerOn());
  setTemp(20);
  at(first + 8000);
  ASSERT_TRUE(heaterOn());
  // The on-phase ended at 5,100, and the off-phase takes another 5,100. The heater coming on in
  // between does not shorten it.
  at(first + 10199);
  EXPECT_FALSE(stirrerOn());
  at(first + 10200);
  EXPECT_TRUE(stirrerOn());
  // Thirty seconds without a gap, although the rhythm alone would pause after 5.1 seconds.
  EXPECT_EQ(stirrer(30000), std::string(300, '#'));
}

TEST_F(StirrerControlTest, StopSwitchesTheHeaterOffFirstSoAContinuousStirrerStopsToo) {
  tick("CheckBox43", true);
  stirringRest(65, 5, 5);
  startBrew();
  seconds(3);
  ASSERT_TRUE(heaterOn());
  ASSERT_TRUE(stirrerOn());
  stop();
  EXPECT_FALSE(heaterOn());
  EXPECT_FALSE(stirrerOn());
}

TEST_F(StirrerControlTest, TheBrewerCallSwitchesTheStirrerThroughItsHandlers) {
  rest(1, 20, "1", kAny, true);
  // The rest itself does not stir, so a stirrer running during the second message must come from
  // the answer to the first.
  f().get<CheckBox>("RuehrwerkWahl1").setChecked(false);
  rest(2, 20, "30", kAny);
  bool onDuringCall = false;
  fx.notice.answer(2);  // "Rührwerk Ein"
  fx.notice.answer(0, [&] { onDuringCall = stirrerOn(); });
  start();
  minutes(2);
  EXPECT_TRUE(onDuringCall);
}

TEST_F(StirrerControlTest, TheTwoOptionsExcludeEachOther) {
  struct Case { const char* before; const char* clicked; bool checked; bool box42; bool box43; };
  const Case cases[] = {
      {nullptr, "CheckBox43", true, false, true},       {"CheckBox42", "CheckBox43", true, false, true},
      {"CheckBox43", "CheckBox42", true, true, false},  {"CheckBox42", "CheckBox42", false, false, false},
      {"CheckBox43", "CheckBox43", false, false, false}};
  for (const Case& c : cases) {
    // The boxes keep their ticks from the previous row, so both are cleared before a row sets its
    // own starting point.
    tick("CheckBox42", false);
    tick("CheckBox43", false);
    if (c.before != nullptr) tick(c.before, true);
    tick(c.clicked, c.checked);
    EXPECT_EQ(f().get<CheckBox>("CheckBox42").checked(), c.box42) << c.clicked << " " << c.checked;
    EXPECT_EQ(f().get<CheckBox>("CheckBox43").checked(), c.box43) << c.clicked << " " << c.checked;
  }
}

}  // namespace
}  // namespace treberon

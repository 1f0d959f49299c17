/*
 * Calls the cooler's control tick directly and checks what it leaves behind: the intervals of its
 * two timers, the load's state and its picture. The tests set a temperature through coolingTick()
 * and read the result, with a target of 65 and a hysteresis of 2.0 K from the fixture. A mode
 * persists between ticks, so a test that wants a fresh decision has to release it first.
 */
#include "ControlFixture.h"

namespace treberon {
namespace {

constexpr std::uint32_t kHold = 9'999'999;

class CoolingControlTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    copies().SchalthystereseKuehlung = 2.0;
    s().TargetTemp = 65;
    s().CurrentRest = 1;
  }
  void coolingTick(Real tempC) {
    s().ActualTemp = tempC;
    control().cooling.TimerKSetTimer();
  }
};

TEST_F(CoolingControlTest, TheCoolerRunsWhileTheMashIsAboveTheTarget) {
  struct Case { const char* what; Real actual; int override; std::uint32_t ein; std::uint32_t aus; bool on; };
  const Case cases[] = {
      {"above the target", 66.0L, 0, 900, kHold, true},
      {"just above", 65.01L, 0, 900, kHold, true},
      {"at the target: reached", 65.0L, 0, 999, 999, false},
      {"below the target", 60.0L, 0, 999, 999, false},
      {"the heater forced off", 70.0L, 1, kHold, 900, false},
      {"the heater forced on", 70.0L, 2, kHold, 900, false},
  };
  for (const Case& c : cases) {
    // The first two cases want the same mode, and a tick that finds its mode already set switches
    // nothing. Without the release the second would pass on what the first left behind.
    control().cooling.release();  // no mode, as at the end of a brew
    s().HeaterOverride = c.override;
    coolingTick(c.actual);
    EXPECT_EQ(timers().TimerKEin.interval(), c.ein) << c.what;
    EXPECT_EQ(timers().TimerKAus.interval(), c.aus) << c.what;
    EXPECT_EQ(coolerOn(), c.on) << c.what;
    EXPECT_EQ(f().get<Image>("Image4").picture(), c.on ? "Graphics/Kühlung-ein.bmp" : "Graphics/Kühlung-aus.bmp")
        << c.what;
    // No case leaves the switch-on timer armed; the switch-off timer runs just while the cooler
    // does.
    EXPECT_FALSE(timers().TimerKEin.enabled()) << c.what;
    EXPECT_EQ(timers().TimerKAus.enabled(), c.on) << c.what;
  }
}

TEST_F(CoolingControlTest, TheHysteresisActsOnlyOnceTheRestIsReachedAndTheOptionIsTicked) {
  struct Case { bool option; bool restReached; Real after; bool cools; };
  const Case cases[] = {
      {true, true, 66.0L, false}, {true, true, 67.0L, false}, {true, true, 67.1L, true},
      {true, false, 65.1L, true}, {false, true, 65.1L, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "option " << c.option << ", reached " << c.restReached << ", " << c.after);
    tick("CheckBox37", c.option);
    s().RestReached[1] = c.restReached;
    // Reaching the target first switches the cooler off, the state from which the hysteresis
    // counts.
    coolingTick(65.0L);
    ASSERT_FALSE(coolerOn());
    coolingTick(c.after);
    EXPECT_EQ(coolerOn(), c.cools);
    // With the hysteresis, 67.1 gives 67.1 - 65 - 2 = 0.1 and cools, while 67.0 gives 0 and does
    // not. Without it 65.1 already gives 0.1.
    EXPECT_EQ(control().cooling.CoolDeviation(), c.after - 65.0L - (c.option && c.restReached ? 2.0L : 0.0L));
  }
}

TEST_F(CoolingControlTest, AModeAlreadySetSwitchesNothing) {
  coolingTick(70);
  s().PumpState = 0;  // as if someone else had switched it
  coolingTick(70);
  EXPECT_FALSE(coolerOn()) << "the tick found its mode and did not switch again";
}

TEST_F(CoolingControlTest, AFourthLoadUnderManualControlIsLeftAsTheBrewerSwitchedIt) {
  // The control goes by this caption, so setting it is enough to put the load under manual
  // control.
  f().get<Button>("Button15").setCaption("Auto");
  coolingTick(70);
  EXPECT_FALSE(coolerOn());
  EXPECT_EQ(timers().TimerKEin.interval(), 900u) << "the mode is still chosen";
}

}  // namespace
}  // namespace treberon

/*
 * Calls the heater's control tick directly and checks which mode it chooses and what that mode
 * does to the two switching timers, the heater's state and its picture. readings() supplies the
 * temperature and its rise, controlTick() decides, and the mode then persists until another is
 * wanted. Because of that persistence the table tests forget the mode or pass through the target
 * before they expect a new decision. One test runs a whole brew instead and watches the relay
 * port.
 */
#include "ControlFixture.h"

namespace treberon {
namespace {

// The interval of the timer that has nothing to do in a mode and is merely kept waiting.
constexpr std::uint32_t kHold = 9'999'999;

class HeaterModeTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    copies().Taktungstemperatur = 2.0;
    copies().Ueberschwingungsdaempfung = 1.0;
    copies().SchalthystereseHeizung = 2.0;
    // Two different pulse times, so that a mix-up of the on- and off-phase shows in the timer
    // intervals.
    copies().HeaterPulseOnSeconds = 3;
    copies().HeaterPulseOffSeconds = 7;
    s().TargetTemp = 65;
    s().CurrentRest = 1;
  }
  void controlTick() { control().heater.TimerHSetTimer(); }
};

TEST_F(HeaterModeTest, TheTickChoosesTheModeByDeviationBandAndGradient) {
  struct Case {
    const char* what;
    Real actual;
    Real rise;
    bool pulsed;      // CheckBox34
    bool limited;     // CheckBox36
    int override;     // HeaterOverride
    // TimerHEin waits out the off-phase and TimerHAus the on-phase: 3 s on and 7 s off read 7000
    // here and 3000 in aus.
    std::uint32_t ein;
    std::uint32_t aus;
    bool on;
    HeaterMode mode;  // held beside the timers
  };
  // The deviation is target minus reading, and the band of 2.0 K includes its edge: 62.9 is 2.1 K
  // below 65 and heats fully, 63.0 is 2.0 K below and pulses. Inside the band a rise of 1.0 K
  // already meets the limit and pauses, 0.9 K does not. The override outranks the temperature, as
  // the last two cases show.
  const Case cases[] = {
      {"far below: full heating", 60.0L, 0, true, true, 0, 900, kHold, true, HeaterMode::FullHeating},
      {"just outside the band", 62.9L, 0, true, true, 0, 900, kHold, true, HeaterMode::FullHeating},
      {"on the band edge: pulsing", 63.0L, 0, true, true, 0, 7000, 3000, true, HeaterMode::Pulsing},
      {"on the band edge, not pulsed: full heating", 63.0L, 0, false, true, 0, 900, kHold, true, HeaterMode::FullHeating},
      {"in the band, rising below the limit", 64.0L, 0.9L, true, true, 0, 7000, 3000, true, HeaterMode::Pulsing},
      {"in the band, rising at the limit: pause", 64.0L, 1.0L, true, true, 0, kHold, 900, false, HeaterMode::GradientPause},
      {"in the band, rising above the limit: pause", 64.0L, 1.5L, false, true, 0, kHold, 900, false, HeaterMode::GradientPause},
      {"no gradient limit: rising at 1.0", 64.0L, 1.0L, true, false, 0, 7000, 3000, true, HeaterMode::Pulsing},
      {"no gradient limit: rising fast", 64.0L, 5.0L, false, false, 0, 900, kHold, true, HeaterMode::FullHeating},
      {"the gradient does not act outside the band", 60.0L, 5.0L, true, true, 0, 900, kHold, true, HeaterMode::FullHeating},
      {"just below the target", 64.99L, 0, true, true, 0, 7000, 3000, true, HeaterMode::Pulsing},
      {"at the target: reached", 65.0L, 0, true, true, 0, 999, 999, false, HeaterMode::Reached},
      {"above the target: reached", 66.0L, 0, true, true, 0, 999, 999, false, HeaterMode::Reached},
      {"forced off far below", 50.0L, 0, true, true, 1, kHold, 900, false, HeaterMode::ForcedOff},
      {"forced on above the target", 70.0L, 0, true, true, 2, 900, kHold, true, HeaterMode::ForcedOn},
  };
  for (const Case& c : cases) {
    // Neighbouring cases often want the same mode, and a tick leaves a mode it finds set alone.
    // Forgetting it makes each case enter its mode afresh, so the timers and the picture come from
    // this case.
    control().heater.switchOffAndForgetMode();  // as after a stop
    tick("CheckBox34", c.pulsed);
    tick("CheckBox36", c.limited);
    s().HeaterOverride = c.override;
    // The options and the override are in place before the tick, which decides on them together
    // with this reading.
    readings(c.actual, c.rise);
    controlTick();
    EXPECT_EQ(timers().TimerHEin.interval(), c.ein) << c.what;
    EXPECT_EQ(timers().TimerHAus.interval(), c.aus) << c.what;
    EXPECT_EQ(heaterOn(), c.on) << c.what;
    EXPECT_EQ(control().heater.mode(), c.mode) << c.what;
    EXPECT_EQ(f().get<Image>("Image2").picture(), c.on ? "Graphics/Feuer-ein.bmp" : "Graphics/Feuer-aus.bmp")
        << c.what;
    // Switching on runs the on-phase timer; switched off, no timer is left
    // that could switch the heater on.
    EXPECT_EQ(timers().TimerHAus.enabled(), c.on) << c.what;
    EXPECT_FALSE(timers().TimerHEin.enabled()) << c.what;
  }
}

TEST_F(HeaterModeTest, TheLimitIsTheSettingOnlyWhileTheGradientOptionIsTicked) {
  tick("CheckBox36", true);
  controlTick();
  // The 1.0 is the Ueberschwingungsdaempfung from the fixture. With the box unticked a constant
  // replaces it, and even the rise of 5.0 K in the table above no longer pauses the heater.
  EXPECT_EQ(control().heater.GradientLimit(), 1.0L);
  tick("CheckBox36", false);
  controlTick();
  EXPECT_EQ(control().heater.GradientLimit(), HeaterControl::kNoGradientLimit);
}

TEST_F(HeaterModeTest, TheHysteresisActsOnlyOnceTheRestIsReachedAndTheOptionIsTicked) {
  struct Case {
    bool option;       // CheckBox37
    bool restReached;  // the rest's time runs
    Real after;        // the temperature after the target was reached
    bool heats;
  };
  const Case cases[] = {
      {true, true, 64.0L, false}, {true, true, 63.0L, false},  {true, true, 62.9L, true},
      {true, false, 64.9L, true}, {false, true, 64.9L, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "option " << c.option << ", reached " << c.restReached << ", " << c.after);
    tick("CheckBox37", c.option);
    s().RestReached[1] = c.restReached;
    // Reaching the target first switches the heater off, the state from which the hysteresis
    // counts.
    readings(65.0L, 0);
    controlTick();
    ASSERT_FALSE(heaterOn());
    readings(c.after, 0);
    controlTick();
    EXPECT_EQ(heaterOn(), c.heats);
    // With the hysteresis, 62.9 gives 65 - 62.9 - 2 = 0.1 and heats, while 63.0 gives 0 and stays
    // off. Without it 64.9 already gives 0.1.
    EXPECT_EQ(control().heater.HeatDeviation(),
              65.0L - c.after - (c.option && c.restReached ? 2.0L : 0.0L));
  }
}

TEST_F(HeaterModeTest, OnceHeatingAgainThePlainDeviationAppliesUntilTheTarget) {
  s().RestReached[1] = true;
  readings(65.0L, 0);
  controlTick();
  // 62.9 lies below 63.0, the point where the hysteresis of 2.0 K lets the heater come on again.
  readings(62.9L, 0);
  controlTick();
  ASSERT_TRUE(heaterOn());
  // Were the hysteresis still subtracted, the deviation would be 65 - 64.9 - 2 = -1.9 and the
  // heater would stop short of the target.
  readings(64.9L, 0);
  controlTick();
  EXPECT_TRUE(heaterOn()) << "no hysteresis on the way up";
  EXPECT_EQ(control().heater.HeatDeviation(), 65.0L - 64.9L);
  readings(65.0L, 0);
  controlTick();
  EXPECT_FALSE(heaterOn());
}

TEST_F(HeaterModeTest, ForcedModesSwitchAtEveryTickAndTheCoolerStaysOff) {
  struct Case { int override; bool heaterOn; };
  for (const Case& c : {Case{1, false}, Case{2, true}}) {
    s().HeaterOverride = c.override;
    // The temperature argues against the override: 70 is above the target while heating is forced,
    // 40 far below it while heating is forbidden.
    readings(c.heaterOn ? 70.0L : 40.0L, 0);
    for (int i = 0; i < 3; ++i) {
      // Whatever the state was, each tick sets it again.
      s().HeaterState = c.heaterOn ? 0 : 1;
      // Any state but 0 counts as running, so the cooler starts each round switched on and its
      // tick has to switch it off. This differs from the automatic modes, where a mode already set
      // is left alone.
      s().PumpState = 3;
      controlTick();
      control().cooling.TimerKSetTimer();
      EXPECT_EQ(heaterOn(), c.heaterOn) << c.override;
      EXPECT_FALSE(coolerOn()) << c.override;
    }
  }
}

TEST_F(HeaterModeTest, ForcedOffForHoursTheHeaterNeverComesOn) {
  // Longer than the 9 999 999 ms that only keep the other timer waiting.
  fx.switchRelaysThroughLpt();
  rest(1, 70, "600", kAny);
  start();
  // Set after the start, so the writes made up to here may still contain a heater that was on;
  // from marks where the checked ones begin.
  s().HeaterOverride = 1;
  const std::size_t from = fx.lptWrites().size();
  // 180 minutes are 10 800 000 ms, so a timer left waiting with 9 999 999 ms would come due within
  // this stretch.
  minutes(3 * 60);
  // Without new writes the loop below would pass without having checked one.
  ASSERT_GT(fx.lptWrites().size(), from);
  for (std::size_t i = from; i < fx.lptWrites().size(); ++i) {
    // Bit 0 of the written byte is the heater's relay; the other loads may switch as they like.
    ASSERT_EQ(fx.lptWrites()[i].value & 1, 0) << "write " << i - from;
  }
  s().HeaterOverride = 0;
  seconds(1);
  EXPECT_TRUE(heaterOn()) << "and heats once the brewer lets it";
}

TEST_F(HeaterModeTest, AModeAlreadySetIsLeftAloneSoThePulseRhythmRunsOn) {
  readings(64.0L, 0);
  controlTick();
  ASSERT_TRUE(heaterOn());
  // Entering the mode again would restart the 3 s on-phase and move this moment by the 1 ms the
  // clock advances below. With the clock standing still, a restart would give the same due time
  // and go unnoticed.
  const std::int64_t due = timers().TimerHAus.dueMs();
  fx.scheduler.advance(1);  // let time move without any tick in between
  controlTick();
  EXPECT_EQ(timers().TimerHAus.dueMs(), due) << "the on-phase is not restarted";
}

TEST_F(HeaterModeTest, AHeaterUnderManualControlIsLeftAsTheBrewerSwitchedIt) {
  // The control goes by this caption, so setting it is enough to put the heater under manual
  // control.
  f().get<Button>("Button13").setCaption("Auto");
  s().HeaterState = 0;
  readings(50.0L, 0);
  controlTick();
  EXPECT_FALSE(heaterOn()) << "the brewer keeps it off";
  EXPECT_EQ(timers().TimerHEin.interval(), 900u) << "the mode is still chosen";
  EXPECT_EQ(timers().TimerHAus.interval(), kHold);
  // The timers are armed as for a heater that is on, although it is off: manual control holds back
  // the switching, not the choice of mode.
  EXPECT_TRUE(timers().TimerHAus.enabled());
  // The opposite case: 70 is above the target, so the mode becomes reached, yet the heater stays
  // on.
  s().HeaterState = 1;
  readings(70.0L, 0);
  controlTick();
  EXPECT_TRUE(heaterOn()) << "and on, when the brewer switched it on";
  EXPECT_EQ(timers().TimerHEin.interval(), 999u);
}

// A Start re-arms the switching timers with intervals of its own (1000 ms);
// the mode held beside them is then none, and the next control tick enters
// the wanted mode afresh. A return to automatic control does the same.
TEST_F(HeaterModeTest, ReArmedTimersLeaveNoModeUntilTheNextTick) {
  struct Case { const char* what; Real actual; HeaterMode mode; std::uint32_t ein; };
  const Case cases[] = {
      {"full heating", 60.0L, HeaterMode::FullHeating, 900},
      {"pulsing", 64.0L, HeaterMode::Pulsing, 7000},
      {"reached", 66.0L, HeaterMode::Reached, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    control().heater.switchOffAndForgetMode();
    readings(c.actual, 0);
    controlTick();
    ASSERT_EQ(control().heater.mode(), c.mode);
    // 1000 belongs to none of the three modes tested here, and mode() reports none as soon as the
    // timers no longer carry the intervals of the mode held.
    timers().TimerHEin.setInterval(1000);
    timers().TimerHAus.setInterval(1000);
    EXPECT_EQ(control().heater.mode(), HeaterMode::None);
    controlTick();
    EXPECT_EQ(control().heater.mode(), c.mode);
    EXPECT_EQ(timers().TimerHEin.interval(), c.ein);
    timers().TimerHEin.setInterval(1000);
    // No tick follows, so this call itself has to bring back the mode and its interval, 7000 for
    // pulsing.
    control().heater.backUnderAutomaticControl();
    EXPECT_EQ(control().heater.mode(), c.mode) << "back under automatic control: entered at once";
    EXPECT_EQ(timers().TimerHEin.interval(), c.ein);
  }
}

}  // namespace
}  // namespace treberon

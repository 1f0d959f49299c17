#include "ControlFixture.h"

namespace treberon {
namespace {

// The rest target 65 °C lies in pulse stage 2 (Edit84 "70"): ComboBox17
// holds its on-pulse, ComboBox18 its off-pulse.
class HeaterRhythmTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    rest(1, 65, "90");
    setTemp(64);  // in the band of 2.0 K
    seconds(61);  // not rising: the gradient window holds only this reading
  }
  void pulses(int onSeconds, int offSeconds) {
    choose("ComboBox17", std::to_string(onSeconds));
    choose("ComboBox18", std::to_string(offSeconds));
  }
  // What pulsing should look like in 100 ms samples.
  static std::string expectedPulses(int onSeconds, int offSeconds, int ms) {
    std::string samples;
    while (static_cast<int>(samples.size()) < ms / 100) {
      samples += std::string(static_cast<std::size_t>(onSeconds) * 10, '#');
      samples += std::string(static_cast<std::size_t>(offSeconds) * 10, '.');
    }
    return samples.substr(0, static_cast<std::size_t>(ms / 100));
  }
  std::string heater(int ms) { return pattern([this] { return heaterOn(); }, ms); }
};

TEST_F(HeaterRhythmTest, InTheBandTheHeaterPulsesWithTheTimesOfTheTargetsStage) {
  pulses(3, 7);
  start();
  EXPECT_EQ(copies().HeaterPulseOnSeconds, 3);
  EXPECT_EQ(copies().HeaterPulseOffSeconds, 7);
  nextTemperatureTick();  // the first control tick
  EXPECT_EQ(heater(30000), expectedPulses(3, 7, 30000)) << "the ticks in between leave the rhythm alone";
}

TEST_F(HeaterRhythmTest, PulseTimesOfZeroAndTheMarksOfNoMode) {
  // An on-pulse of 0 keeps the heater off in the band; an off-pulse of 0
  // keeps it on. Pulses of 1 s look like the intervals Start leaves
  // behind, yet the first tick starts them.
  struct Case { int on; int off; };
  const Case cases[] = {{0, 5}, {5, 0}, {0, 0}, {1, 1}, {2, 1}, {1, 4}};
  for (const Case& c : cases) {
    pulses(c.on, c.off);
    start();
    nextTemperatureTick();
    const std::string expected = c.off == 0 ? std::string(200, '#')
                           : c.on == 0 ? std::string(200, '.')
                                       : expectedPulses(c.on, c.off, 20000);
    EXPECT_EQ(heater(20000), expected) << "on " << c.on << ", off " << c.off;
    f().get<BitBtn>("BitBtn3").click();
    ASSERT_FALSE(heaterOn());
    settle();
  }
}

TEST_F(HeaterRhythmTest, AfterAPauseTheFirstTickStartsTheWantedModeAgain) {
  pulses(5, 1);
  start();
  seconds(5);
  f().get<BitBtn>("BitBtn2").click();
  EXPECT_FALSE(heaterOn()) << "a pause switches the heater off";
  EXPECT_EQ(heater(10000), std::string(100, '.')) << "and it stays off";
  start();
  nextTemperatureTick();
  EXPECT_EQ(heater(12000), expectedPulses(5, 1, 12000)) << "a full on-pulse first";
}

TEST_F(HeaterRhythmTest, BackFromManualControlTheTickStartsTheModeAtOnce) {
  // The return to automatic control leaves TimerHEin at 0, which an
  // off-pulse of 0 would compare equal to.
  pulses(5, 0);
  start();
  seconds(3);
  HeaterControl& heater = control().heater;
  heater.TimerHAusTimer();
  heater.backUnderAutomaticControl();
  EXPECT_TRUE(heaterOn());
  EXPECT_EQ(pattern([this] { return heaterOn(); }, 5000), std::string(50, '#'));
}

TEST_F(HeaterRhythmTest, ANewOffPulseTakesEffectAtTheNextTickAndAnOnPulseAloneWaits) {
  pulses(3, 7);
  const std::int64_t startMs = now();
  start();
  at(startMs + 1500);
  choose("ComboBox17", "6");  // the on-pulse alone
  at(startMs + 5500);
  EXPECT_FALSE(heaterOn()) << "still 3 s on";
  choose("ComboBox18", "2");  // the off-pulse: the process tick picks it up, then the control tick enters it
  at(startMs + 7000);
  EXPECT_TRUE(heaterOn());
  const std::int64_t enteredMs = timers().TimerHAus.dueMs() - 6000;
  at(enteredMs);
  EXPECT_EQ(heater(16000), expectedPulses(6, 2, 16000));
}

TEST_F(HeaterRhythmTest, ARestHeldWithTheHysteresisAndItsCooler) {
  // Target 65, both hystereses 2.0 K: once reached the heater comes on only
  // below 63.0 and the cooler only above 67.0.
  setTemp(65);
  settle();
  start();
  seconds(3);
  ASSERT_TRUE(s().RestReached[1]);
  ASSERT_EQ(s().Relais4Role, "Kühlung");
  struct Step { double tempC; bool heater; bool cooler; };
  const Step steps[] = {{64.0, false, false}, {63.0, false, false}, {62.9, true, false}, {64.9, true, false},
                        {65.0, false, false}, {66.5, false, false}, {67.0, false, false}, {67.1, false, true},
                        {65.1, false, true},  {65.0, false, false}};
  for (const Step& step : steps) {
    setTemp(step.tempC);
    seconds(3);  // read, then acted upon
    EXPECT_EQ(heaterOn(), step.heater) << step.tempC;
    EXPECT_EQ(coolerOn(), step.cooler) << step.tempC;
  }
}

}  // namespace
}  // namespace treberon

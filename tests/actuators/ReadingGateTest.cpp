// Heater and cooler act only on a usable reading: none from the chosen
// source, a dead one or a refused one holds both off, whatever the
// brewer's override asks.
#include "ControlFixture.h"

namespace treberon {
namespace {

class ReadingGateTest : public ControlTest {
 protected:
  // The heater far below its target, the cooler far above its own: both
  // want to run whenever they may.
  void controlTicks() {
    s().TargetTemp = 65;
    s().ActualTemp = 40;
    control().heater.TimerHSetTimer();
    s().ActualTemp = 80;
    control().cooling.TimerKSetTimer();
  }
  void fileReading(const char* tempC) {
    fx.writeTemperatureFile("01.01.24 10:00:" + std::to_string(++line_) + ";0;" + tempC + "\r\n");
    fx.program->TemperatureTick();
  }
  int line_ = 0;
};

class HeaterAndCoolerGate : public ReadingGateTest, public ::testing::WithParamInterface<int> {};

TEST_P(HeaterAndCoolerGate, HoldOffWithoutAUsableReading) {
  const int override = GetParam();
  s().HeaterOverride = override;
  controlTicks();
  ASSERT_TRUE(heaterOn()) << "the simulation is a usable reading";
  ASSERT_EQ(coolerOn(), override == 0);

  f().get<Button>("Button20").click();  // the file, which has no reading yet
  fx.program->TemperatureTick();
  controlTicks();
  EXPECT_FALSE(heaterOn()) << "no reading";
  EXPECT_FALSE(coolerOn());

  fileReading("40.0");
  controlTicks();
  EXPECT_TRUE(heaterOn()) << "a fresh reading";
  EXPECT_EQ(coolerOn(), override == 0);

  fx.scheduler.advance(ReadingGate::kLiveMs);
  controlTicks();
  EXPECT_FALSE(heaterOn()) << "a minute old";
  EXPECT_FALSE(coolerOn());

  fileReading("40.5");
  fileReading("-127.00");  // the sensor gone: the last good reading ages on
  fx.scheduler.advance(ReadingGate::kLiveMs);
  fileReading("-127.00");
  controlTicks();
  EXPECT_FALSE(heaterOn()) << "only refused readings for a minute";
  EXPECT_FALSE(coolerOn());
}

// 0: automatic; 2: the brewer chose to go on heating at the rest's end.
INSTANTIATE_TEST_SUITE_P(Overrides, HeaterAndCoolerGate, ::testing::Values(0, 2));

}  // namespace
}  // namespace treberon

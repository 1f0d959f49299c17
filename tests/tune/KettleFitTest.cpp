// The fit recovers the kettle from a brew log that the simulator wrote for
// it, in the program's own log format with its 5 s rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KettleFit.h"
#include "TuneFixture.h"

namespace treberon::tune {
namespace {

using testing::KettleCase;
using testing::kettle;

class Identification : public ::testing::TestWithParam<KettleCase> {};

// Within 10 % of the truth; for the ambient temperature, 15 % of its
// distance to the mash's temperatures (where in a row the heater switched
// shifts it as well).
constexpr double kPulsePhaseSeconds = 3.0;
void expectNear(const char* what, const Estimate& e, double truth, double allowed) {
  if (!e.identifiable) return;
  EXPECT_NEAR(e.value, truth, allowed) << what << " (± " << e.sigma << ")";
}

TEST_P(Identification, TheFitRecoversEachParameterTheLogDetermines) {
  const KettleCase& c = GetParam();
  const LogReadResult read = parseBrewLog(testing::brewLogOf(c.kettle, testing::exampleRecipe()));
  ASSERT_TRUE(read.series) << read.problem;
  const FitOutcome outcome = fitKettle(*read.series);
  ASSERT_TRUE(outcome.fit) << outcome.problem;
  const KettleFit& fit = *outcome.fit;
  const KettleFigures f = kettleFor(fit, c.kettle.litres);

  // The heating rate and the sensor's lag are what the control depends on
  // most: every log with a heating phase determines them.
  ASSERT_TRUE(fit.heatRateKPerMin.identifiable);
  ASSERT_TRUE(fit.lagSeconds.identifiable) << fit.lagSeconds.value << " ± " << fit.lagSeconds.sigma;
  EXPECT_NEAR(f.kettle.watts, c.kettle.watts, 0.1 * c.kettle.watts);
  // The log's rows are 5 s apart and so are the shipped pulses: where within
  // a row the heater switched is not in the log, and a run of pulses keeps
  // one such moment throughout. Within 10 %, or within the lag the tuning
  // cannot tell apart from it.
  EXPECT_NEAR(f.kettle.lagSeconds, c.kettle.lagSeconds, std::max(0.1 * c.kettle.lagSeconds, kPulsePhaseSeconds));
  // The heat lost at the mash's temperatures is known also where the
  // split into loss per kelvin and ambient is not.
  const double lostWatts = c.kettle.lossWattsPerKelvin * (fit.meanReadingC - c.kettle.ambientC);
  EXPECT_NEAR(f.lossWattsAtMean, lostWatts, 0.1 * lostWatts);
  EXPECT_EQ(fit.lossPerHour.identifiable, fit.ambientC.identifiable);
  if (fit.lossPerHour.identifiable) {
    EXPECT_NEAR(f.kettle.lossWattsPerKelvin, c.kettle.lossWattsPerKelvin, 0.1 * c.kettle.lossWattsPerKelvin);
  }
  expectNear("ambient", fit.ambientC, c.kettle.ambientC, 0.15 * (fit.meanReadingC - c.kettle.ambientC));
  EXPECT_LT(fit.rmsErrorK, 0.1) << "the model is the simulator's own kettle";
  EXPECT_EQ(fit.rows, read.series->rows.size());
}

INSTANTIATE_TEST_SUITE_P(
    Kettles, Identification,
    ::testing::Values(KettleCase{"Default25L3kW", kettle(25, 3000, 10)}, KettleCase{"Small20L2kW", kettle(20, 2000, 10)},
                      KettleCase{"Medium50L3500W", kettle(50, 3500, 30)},
                      KettleCase{"Large100L9kW", kettle(100, 9000, 60)},
                      KettleCase{"HighLosses", kettle(25, 3000, 10, 40)},
                      KettleCase{"SensorLagging90s", kettle(25, 3000, 90)}),
    [](const auto& info) { return std::string(info.param.name); });

// The watts follow the litres named, the heating rate does not.
TEST(KettleFigures, WattsAndLossesScaleWithTheLitresNamed) {
  KettleFit fit;
  fit.heatRateKPerMin = {1.2, 0.01, true};
  fit.lossPerHour = {0.36, 0.02, true};
  fit.ambientC = {18, 0.5, true};
  fit.lagSeconds = {20, 1, true};
  const auto small = kettleFor(fit, 20);
  const auto large = kettleFor(fit, 60);
  EXPECT_NEAR(large.kettle.watts / small.kettle.watts, 3, 1e-9);
  EXPECT_NEAR(large.kettle.lossWattsPerKelvin / small.kettle.lossWattsPerKelvin, 3, 1e-9);
  // 1.2 K/min on 20 L of water: 20 · 4186 J/K · 0.02 K/s.
  EXPECT_NEAR(small.kettle.watts, 20 * 4186 * 1.2 / 60, 1e-6);
  EXPECT_EQ(small.kettle.lagSeconds, 20);
  EXPECT_EQ(small.kettle.ambientC, 18);
}

}  // namespace
}  // namespace treberon::tune

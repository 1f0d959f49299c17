// The kettle's sensor follows the mash with a first-order lag that is exact
// for each step, whatever the step's length: steps of mixed lengths give
// what the lag's formula gives for each of them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KettleModel.h"

namespace treberon::sim {
namespace {

TEST(KettleModel, TheSensorLagsByItsFormulaForStepsOfAnyLength) {
  const struct {
    const char* what;
    double lagSeconds;
    std::vector<double> steps;
  } cases[] = {
      {"tenths", 10, std::vector<double>(50, 0.1)},
      {"tenths, then seconds, then tenths", 10, {0.1, 0.1, 1, 1, 1, 0.1, 0.1, 2.5, 0.1}},
      {"a long lag", 120, {0.1, 1, 0.1, 30, 30, 0.1}},
      {"no lag", 0, {0.1, 1, 0.1}},
  };
  for (const auto& c : cases) {
    KettleParameters p;
    p.lagSeconds = c.lagSeconds;
    KettleModel kettle(p, 20);
    double sensor = 20;
    for (const double dt : c.steps) {
      kettle.step(dt, true, false);  // heating: the mash runs ahead of the sensor
      const double mash = kettle.mashTempC();  // far below the boil: the sensor sees the mash
      sensor = c.lagSeconds <= 0 ? mash : mash + (sensor - mash) * std::exp(-dt / c.lagSeconds);
      EXPECT_DOUBLE_EQ(kettle.sensorTempC(), sensor) << c.what << " after a step of " << dt << " s";
    }
    EXPECT_GT(kettle.mashTempC(), 20) << c.what;
    if (c.lagSeconds > 0) EXPECT_LT(kettle.sensorTempC(), kettle.mashTempC()) << c.what;
  }
}

}  // namespace
}  // namespace treberon::sim

/*
 * Checks the temperature rise over a window of readings, first on the class alone and then in the
 * running program. InitGradient fills the whole window with the current reading; each
 * UpdateGradient then adds one, and the rise is the newest less the oldest.
 */
#include <gtest/gtest.h>

#include "actuators/Gradient.h"
#include "fakes/ProgramFixture.h"

namespace treberon {
namespace {

// The update at 40 first makes the window uneven, so the test fails if any old reading survives
// the second filling.
TEST(Gradient, InitFillsTheWindowWithTheReadingAndNoRise) {
  SharedState state;
  Gradient gradient(state);
  state.ActualTemp = 40;
  gradient.UpdateGradient();
  state.ActualTemp = 21.5L;
  gradient.InitGradient();
  EXPECT_EQ(gradient.TempGradient(), 0);
  for (Real reading : gradient.GradientHistory()) EXPECT_EQ(reading, 21.5L);
}

TEST(Gradient, TheRiseIsTheNewestReadingLessTheOneFiftyNineTicksBefore) {
  // Readings rising by 0.25 K a tick from 20 °C.
  struct Case { int updates; Real rise; };
  // The rise grows up to 59 x 0.25 = 14.75 and stays there: after 60 updates the oldest reading is
  // 20.25 and the newest 35. Steps of 0.25 are exact in binary, so equality can be tested.
  const Case cases[] = {{1, 0.25L}, {10, 2.5L}, {59, 14.75L}, {60, 14.75L}, {200, 14.75L}};
  for (const Case& c : cases) {
    SharedState state;
    Gradient gradient(state);
    state.ActualTemp = 20;
    gradient.InitGradient();
    for (int i = 1; i <= c.updates; ++i) {
      state.ActualTemp = 20 + 0.25L * i;
      gradient.UpdateGradient();
    }
    EXPECT_EQ(gradient.TempGradient(), c.rise) << c.updates;
    EXPECT_EQ(gradient.GradientHistory().back(), state.ActualTemp) << c.updates;
  }
}

TEST(Gradient, AFallingTemperatureGivesANegativeGradient) {
  SharedState state;
  Gradient gradient(state);
  state.ActualTemp = 70;
  gradient.InitGradient();
  state.ActualTemp = 68;
  gradient.UpdateGradient();
  EXPECT_EQ(gradient.TempGradient(), -2);
}

TEST(Gradient, TheProgramStartsWithoutARiseAndEveryTemperatureTickUpdatesIt) {
  fakes::ProgramFixture fx;
  fx.program->FormCreate();
  const Gradient& gradient = fx.program->automaticControl().gradient;
  EXPECT_EQ(gradient.TempGradient(), 0);
  const Real startC = fx.state().ActualTemp;
  Form& f = fx.form1();
  f.get<Button>("Button20").click();  // the simulation
  // The track bar counts downwards in tenths of a degree: position 700 means (1000 - 700) / 10 =
  // 30.0.
  f.get<TrackBar>("TrackBar1").setPosition(1000 - 300);  // 30.0 °C
  fx.scheduler.advance(1000);
  ASSERT_EQ(fx.state().ActualTemp, 30.0L);
  // After one second the oldest reading is still the starting temperature.
  EXPECT_EQ(gradient.TempGradient(), 30.0L - startC);
  fx.scheduler.advance(60000);
  EXPECT_EQ(gradient.TempGradient(), 0) << "a minute later the window holds 30 °C only";
}

}  // namespace
}  // namespace treberon

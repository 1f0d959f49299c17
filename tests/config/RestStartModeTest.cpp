/*
 * Checks how the start mode of a rest is shown and changed, first on the plain text functions and
 * then on the buttons of the table. The button text carries the mode, and both the picture and the
 * next mode are worked out from it. One click goes from above target to below target, then to
 * independent, then back to the start.
 */
#include <gtest/gtest.h>

#include "config/RestStartMode.h"
#include "config/ScheduleFixture.h"

namespace treberon {
namespace {

constexpr const char* kAbove = "Bei Rasttemperaturüberschreitung";
constexpr const char* kIndependent = "Temperaturunabhängig";
constexpr const char* kBelow = "Bei Rasttemperaturunterschreitung";

TEST(RestStartMode, EachTextHasItsPictureAndItsSuccessor) {
  struct Case { const char* text; const char* picture; const char* next; };
  // An unknown text behaves like the independent mode: it gets the clock, and its successor is the
  // above-target mode, so one click leads back into the cycle. A different case or a trailing
  // blank is enough to make a text unknown.
  const Case cases[] = {
      {kAbove, "Graphics/Feuer.bmp", kBelow},
      {kBelow, "Graphics/Eis.bmp", kIndependent},
      {kIndependent, "Graphics/Uhr.bmp", kAbove},
      {"", "Graphics/Uhr.bmp", kAbove},
      {"bei rasttemperaturüberschreitung", "Graphics/Uhr.bmp", kAbove},  // the texts are compared exactly
      {"Temperaturunabhängig ", "Graphics/Uhr.bmp", kAbove},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(restStartModePicture(c.text), c.picture) << c.text;
    EXPECT_EQ(nextRestStartModeText(c.text), c.next) << c.text;
  }
}

TEST(RestStartMode, TextsReadBackAsTheirModes) {
  for (RestStartMode mode : {RestStartMode::AboveTarget, RestStartMode::Independent, RestStartMode::BelowTarget}) {
    EXPECT_EQ(parseRestStartMode(restStartModeText(mode)), mode);
  }
  // Parsing reports an unknown text as no value, whereas the picture function falls back to the
  // clock.
  EXPECT_FALSE(parseRestStartMode("Uhr").has_value());
}

TEST(RestStartMode, ThreeClicksOnAModeButtonShowIceClockFire) {
  testing::ScheduleFixture fx;
  BitBtn& button = fx.form1.get<BitBtn>("RastTypBtn4");
  ASSERT_EQ(button.text(), kAbove);
  EXPECT_EQ(button.picture(), "Graphics/Feuer.bmp");
  const std::pair<const char*, const char*> expected[] = {
      {kBelow, "Graphics/Eis.bmp"}, {kIndependent, "Graphics/Uhr.bmp"}, {kAbove, "Graphics/Feuer.bmp"}};
  for (const auto& [text, picture] : expected) {
    button.click();
    EXPECT_EQ(button.text(), text);
    EXPECT_EQ(button.picture(), picture);
  }
  EXPECT_EQ(fx.form1.get<BitBtn>("RastTypBtn3").text(), kAbove) << "only its own button changes";
}

TEST(RestStartMode, TheDefaultModeGoesToAllTenRests) {
  testing::ScheduleFixture fx;
  // One click takes row 2 out of step first, so the call has to overwrite differing modes as well
  // as equal ones.
  fx.row(2).RastTypBtn.click();
  fx.schedule().setAllRestStartModes(kIndependent);
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(fx.row(n).RastTypBtn.text(), kIndependent) << n;
    EXPECT_EQ(fx.row(n).RastTypBtn.picture(), "Graphics/Uhr.bmp") << n;
  }
}

}  // namespace
}  // namespace treberon

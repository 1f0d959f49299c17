/*
 * Checks the start settings file by saving one fixture and loading the result into a second, fresh
 * one, so a value lost in either direction shows up. The file is the 130 recipe lines followed by
 * eleven option lines, and the options live partly in form1 controls and partly in the fixture's
 * state. Further cases alter the three sensor batch lines, cut the file after the recipe part, and
 * load it through the recipe reader.
 */
#include <gtest/gtest.h>

#include "config/RecipeContent.h"
#include "config/ScheduleFixture.h"
#include "core/Text.h"

namespace treberon {
namespace {

using testing::ScheduleFixture;

// The lines are joined as UTF-8 and converted last, so an expected text compares byte for byte
// with the Windows-1252 file.
std::string crLf(const std::vector<std::string>& utf8Lines) { return text::toWindows1252(text::joinCrLf(utf8Lines)); }

// Gives the eleven options values that differ from their form defaults.
void setOptions(ScheduleFixture& fx) {
  fx.form1.get<Button>("Button1").setCaption("Alarm aktiv");
  fx.form1.get<CheckBox>("CheckBox33").setChecked(true);
  fx.form1.get<CheckBox>("CheckBox34").setChecked(false);
  fx.form1.get<CheckBox>("CheckBox36").setChecked(true);
  fx.form1.get<CheckBox>("CheckBox37").setChecked(true);
  fx.form1.get<Button>("Button31").setCaption("ETA");
  fx.state.SensorBatchChoice = 2;
  fx.state.SensorLeadTime = "45";
  fx.form1.get<CheckBox>("CheckBox41").setChecked(true);
}

std::vector<std::string> expectedOptionLines() {
  return {"Alarm aktiv", "TRUE", "FALSE", "TRUE", "TRUE", "ETA", "FALSE", "TRUE", "FALSE", "45", "TRUE"};
}

TEST(StartSettings, AllOf141LinesTravelThere) {
  ScheduleFixture saved;
  testing::fillEveryField(saved.schedule());
  setOptions(saved);
  const auto path = saved.dir / "Setup/settings.txt";
  ASSERT_TRUE(saved.subsystem->startSettings.SaveStartSettings(path));
  auto expected = testing::expectedRecipeLines();
  for (const auto& line : expectedOptionLines()) expected.push_back(line);
  // 130 recipe lines plus 11 options; a helper that gained or lost a line stops here, before the
  // long byte comparison.
  ASSERT_EQ(expected.size(), 141u);
  EXPECT_EQ(saved.dir.read("Setup/settings.txt"), crLf(expected));
}

TEST(StartSettings, AndBack) {
  ScheduleFixture saved;
  testing::fillEveryField(saved.schedule());
  setOptions(saved);
  const auto path = saved.dir / "Setup/settings.txt";
  ASSERT_TRUE(saved.subsystem->startSettings.SaveStartSettings(path));

  ScheduleFixture loaded;
  int followed = 0;
  // The check inside the callback pins the order: the caption must already be restored when the
  // follower runs, or the display would follow the old one.
  loaded.subsystem->startSettings.setProgressViewFollower([&] {
    EXPECT_EQ(loaded.form1.get<Button>("Button31").caption(), "ETA");
    ++followed;
  });
  // The load returns a failure, if there was one, so an empty result means success.
  EXPECT_FALSE(loaded.subsystem->startSettings.LoadStartSettings(path).has_value());
  testing::expectEveryField(loaded.schedule());
  EXPECT_EQ(loaded.subsystem->startSettings.values(), saved.subsystem->startSettings.values());
  EXPECT_EQ(loaded.form1.get<Button>("Button1").caption(), "Alarm aktiv");
  EXPECT_TRUE(loaded.form1.get<CheckBox>("CheckBox33").checked());
  EXPECT_TRUE(loaded.form1.get<CheckBox>("CheckBox41").checked());
  EXPECT_EQ(loaded.state.SensorBatchChoice, 2);
  EXPECT_EQ(loaded.state.SensorLeadTime, "45");
  EXPECT_EQ(followed, 1) << "the progress display follows the restored caption";
}

// A later flag overrides an earlier one: TRUE, TRUE, FALSE gives 2. The row with "true", "0", "1"
// shows that lower case and digits are read too.
TEST(StartSettings, TheLastTickedSensorBatchIsTheChoice) {
  struct Case { const char* l137; const char* l138; const char* l139; int choice; };
  const Case cases[] = {{"FALSE", "FALSE", "FALSE", 0}, {"TRUE", "FALSE", "FALSE", 1}, {"FALSE", "TRUE", "FALSE", 2},
                        {"TRUE", "TRUE", "FALSE", 2},   {"true", "0", "1", 3},          {"TRUE", "TRUE", "TRUE", 3}};
  for (const Case& c : cases) {
    ScheduleFixture fx;
    // Starting from 3 makes the row without a tick meaningful: the load must set the choice back
    // to 0, not leave it alone.
    fx.state.SensorBatchChoice = 3;
    auto lines = fx.subsystem->startSettings.values();
    lines[136] = c.l137;
    lines[137] = c.l138;
    lines[138] = c.l139;
    fx.dir.write("Setup/settings.txt", crLf(lines));
    EXPECT_FALSE(fx.subsystem->startSettings.LoadStartSettings(fx.dir / "Setup/settings.txt").has_value());
    EXPECT_EQ(fx.state.SensorBatchChoice, c.choice) << c.l137 << c.l138 << c.l139;
  }
}

TEST(StartSettings, TheChoiceInForceIsStoredEvenIfTheTimerDialogShowsAnother) {
  ScheduleFixture fx;
  fx.state.SensorBatchChoice = 3;
  fx.state.SensorLeadTime = "20";
  Form timerDialog(forms::form2());  // never opened: its boxes are unticked, "10"
  const auto lines = fx.subsystem->startSettings.values();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 136, lines.begin() + 140),
            (std::vector<std::string>{"FALSE", "FALSE", "TRUE", "20"}));
}

TEST(StartSettings, ARecipeLoadedAsStartSettingsStopsAtLine132) {
  ScheduleFixture fx;
  fx.dir.write("Setup/settings.txt", crLf(testing::expectedRecipeLines()));
  fx.form1.get<CheckBox>("CheckBox33").setChecked(true);
  const auto failure = fx.subsystem->startSettings.LoadStartSettings(fx.dir / "Setup/settings.txt");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->lineNumber, 132);
  // The recipe part is applied although the load as a whole reports a failure; it is not rolled
  // back.
  testing::expectEveryField(fx.schedule());
  EXPECT_TRUE(fx.form1.get<CheckBox>("CheckBox33").checked()) << "options after the stop keep their values";
}

TEST(StartSettings, AStartSettingsFileLoadsAsARecipe) {
  ScheduleFixture saved;
  testing::fillEveryField(saved.schedule());
  setOptions(saved);
  ASSERT_TRUE(saved.subsystem->startSettings.SaveStartSettings(saved.dir / "Setup/settings.txt"));
  ScheduleFixture loaded;
  EXPECT_FALSE(loaded.subsystem->recipe.LoadRecipe(saved.dir / "Setup/settings.txt").has_value());
  testing::expectEveryField(loaded.schedule());
  // "Gesamtrast" is the caption of the fresh fixture; the file holds "ETA", so reading the options
  // would change it.
  EXPECT_EQ(loaded.form1.get<Button>("Button31").caption(), "Gesamtrast") << "a recipe load reads no options";
}

}  // namespace
}  // namespace treberon

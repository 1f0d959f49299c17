// Fault injection: the program's folders made read-only under it. Every save
// fails without touching the old file, and the setup file's failure is told
// once. Root writes into read-only folders, so the test needs another user.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "config/ScheduleFixture.h"
#include "fakes/ProgramFixture.h"

namespace treberon {
namespace {

// Makes a folder read-only while it lives.
struct ReadOnly {
  explicit ReadOnly(std::filesystem::path dir) : folder(std::move(dir)) { ::chmod(folder.c_str(), 0555); }
  ~ReadOnly() { ::chmod(folder.c_str(), 0755); }
  std::filesystem::path folder;
};

TEST(ReadOnlyFolders, RecipesAndStartSettingsAreRefusedAndTheOldFilesStayWhole) {
  if (::geteuid() == 0) GTEST_SKIP() << "needs a user other than root: root writes into read-only folders";
  testing::ScheduleFixture fx;
  fx.row(1).Solltempwahl.setText("63");
  ASSERT_TRUE(fx.subsystem->recipe.SaveRecipe(fx.dir / "Rezepte/Weizen.rzt"));
  ASSERT_TRUE(fx.subsystem->startSettings.SaveStartSettings(fx.dir / "Setup/settings.txt"));
  const std::string recipe = fx.dir.read("Rezepte/Weizen.rzt");
  const std::string settings = fx.dir.read("Setup/settings.txt");
  fx.row(1).Solltempwahl.setText("72");
  const ReadOnly recipes(fx.dir / "Rezepte");
  const ReadOnly setup(fx.dir / "Setup");
  EXPECT_FALSE(fx.subsystem->recipe.SaveRecipe(fx.dir / "Rezepte/Weizen.rzt"));
  EXPECT_FALSE(fx.subsystem->startSettings.SaveStartSettings(fx.dir / "Setup/settings.txt"));
  EXPECT_EQ(fx.dir.read("Rezepte/Weizen.rzt"), recipe);
  EXPECT_EQ(fx.dir.read("Setup/settings.txt"), settings);
}

TEST(ReadOnlyFolders, TheSetupFileKeepsItsOldBytesAndTheBrewerIsToldOnce) {
  if (::geteuid() == 0) GTEST_SKIP() << "needs a user other than root: root writes into read-only folders";
  fakes::ProgramFixture fx;
  Settings& settings = fx.program->settings();
  ASSERT_TRUE(settings.SaveSettings());
  const std::string before = fx.dir.read("Setup/Setup.txt");
  const ReadOnly setup(fx.dir / "Setup");
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    fx.form1().get<Edit>("Edit62").setText(name);
    EXPECT_FALSE(settings.SaveSettings());
  }
  EXPECT_EQ(fx.dir.read("Setup/Setup.txt"), before);
  std::size_t told = 0;
  for (const auto& n : fx.notice.shown()) told += n.message.starts_with("Die Einstellungen konnten nicht") ? 1 : 0;
  EXPECT_EQ(told, 1u);
}

}  // namespace
}  // namespace treberon

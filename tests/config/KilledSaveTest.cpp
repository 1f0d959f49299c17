// Fault injection: a program killed with SIGKILL in the middle of its saves.
// Whatever moment the kill comes, the file on disk is the old or the new one,
// whole, and the next start clears what the cut saves left behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "config/ScheduleFixture.h"
#include "core/FileIo.h"
#include "fakes/ProgramFixture.h"

namespace treberon {
namespace {

constexpr int kKills = 40;

// Forks a child that saves `save(false)`, `save(true)`, … without end and
// kills it after a growing delay, again and again; after every kill the
// file must hold exactly `before` or `after`.
void killDuringSaves(const std::filesystem::path& file, const std::string& before, const std::string& after,
                     const std::function<void(bool)>& save) {
  int seenBefore = 0;
  int seenAfter = 0;
  for (int round = 0; round < kKills; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (bool second = false;; second = !second) save(second);
    }
    // Not a measure of anything: only spreads the kills over the save.
    std::this_thread::sleep_for(std::chrono::microseconds(300 + 600 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
    const auto bytes = fileio::readAll(file);
    ASSERT_TRUE(bytes.has_value()) << "round " << round << ": the file is gone";
    ASSERT_TRUE(*bytes == before || *bytes == after) << "round " << round << ": a torn file of " << bytes->size()
                                                     << " bytes";
    (*bytes == before ? seenBefore : seenAfter)++;
  }
  EXPECT_GT(seenBefore + seenAfter, 0);
  // The children are dead: every temporary file they left goes.
  fileio::removeStaleTemporaries(file.parent_path());
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path())) {
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }
}

TEST(KilledSaves, ARecipeAndTheStartSettingsAreAlwaysOldOrNewAndWhole) {
  testing::ScheduleFixture fx;
  auto& rows = fx.subsystem->schedule;
  const auto fill = [&](bool second) {
    for (int n = 1; n <= 10; ++n) {
      rows.row(n).Solltempwahl.setText(second ? "72" : "63");
      rows.row(n).RastNameWahl.setText(second ? std::string(400, 'B') : "Maltoserast");
    }
  };
  for (const char* name : {"Rezepte/Weizen.rzt", "Setup/settings.txt"}) {
    SCOPED_TRACE(name);
    const bool recipe = std::string(name).ends_with(".rzt");
    const auto file = fx.dir / name;
    const auto save = [&](bool second) {
      fill(second);
      recipe ? fx.subsystem->recipe.SaveRecipe(file) : fx.subsystem->startSettings.SaveStartSettings(file);
    };
    save(true);
    const std::string after = fx.dir.read(name);
    save(false);
    const std::string before = fx.dir.read(name);
    ASSERT_NE(before, after);
    killDuringSaves(file, before, after, save);
  }
}

TEST(KilledSaves, TheSetupFileIsAlwaysOldOrNewAndWhole) {
  fakes::ProgramFixture fx;
  Settings& settings = fx.program->settings();
  Edit& folder = fx.form1().get<Edit>("Edit62");
  const auto save = [&](bool second) {
    folder.setText(second ? "Sensor/" + std::string(300, 'x') + ".txt" : "log.txt");
    settings.SaveSettings();
  };
  const auto file = settings.setupFilePath();
  save(true);
  const std::string after = fx.dir.read("Setup/Setup.txt");
  save(false);
  const std::string before = fx.dir.read("Setup/Setup.txt");
  ASSERT_NE(before, after);
  killDuringSaves(file, before, after, save);
}

}  // namespace
}  // namespace treberon

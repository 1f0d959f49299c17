// Fault injection: the program's folders made read-only under it. Every save
// fails without touching the old file, and the setup file's failure is told
// once. Root writes into read-only folders, so as root each test runs again
// as "nobody".
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "config/ScheduleFixture.h"
#include "fakes/ProgramFixture.h"
#include "fakes/RunAsNobody.h"
#include "process/BrewFixture.h"

namespace treberon {
namespace {

// Names the running test by suite and test name, so the run as nobody repeats just this one.
fakes::NobodyRun runAsNobody() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return fakes::runTestAsNobody(std::string(test->test_suite_name()) + "." + test->name());
}

// Goes on with the test here, or returns: as root it has run again as "nobody".
#define RUN_HERE_UNLESS_ROOT()                                                                \
  switch (runAsNobody()) {                                                                    \
    case fakes::NobodyRun::NotRoot: break;                                                    \
    case fakes::NobodyRun::Passed: return;                                                    \
    case fakes::NobodyRun::Failed: FAIL() << "failed when run as nobody (its output is above)"; \
    case fakes::NobodyRun::Unavailable:                                                       \
      GTEST_SKIP() << "needs a user other than root: root writes into read-only folders";    \
  }

// Makes a folder read-only while it lives.
struct ReadOnly {
  // Mode 0555 forbids creating, renaming and deleting entries in the folder, while the files in it
  // keep their own modes. The destructor gives back 0755, so that the temporary folder can be
  // cleared afterwards.
  explicit ReadOnly(std::filesystem::path dir) : folder(std::move(dir)) { ::chmod(folder.c_str(), 0555); }
  ~ReadOnly() { ::chmod(folder.c_str(), 0755); }
  std::filesystem::path folder;
};

TEST(ReadOnlyFolders, RecipesAndStartSettingsAreRefusedAndTheOldFilesStayWhole) {
  // Comes before the fixture: as root, the macro leaves the test here once the run as nobody has
  // passed.
  RUN_HERE_UNLESS_ROOT();
  testing::ScheduleFixture fx;
  fx.row(1).Solltempwahl.setText("63");
  ASSERT_TRUE(fx.subsystem->recipe.SaveRecipe(fx.dir / "Rezepte/Weizen.rzt"));
  ASSERT_TRUE(fx.subsystem->startSettings.SaveStartSettings(fx.dir / "Setup/settings.txt"));
  const std::string recipe = fx.dir.read("Rezepte/Weizen.rzt");
  const std::string settings = fx.dir.read("Setup/settings.txt");
  // Makes the refused saves differ from the files on disk; with equal bytes the comparison below
  // would prove nothing.
  fx.row(1).Solltempwahl.setText("72");
  // Declared after the fixture, so both folders become writable again before the fixture is
  // destroyed.
  const ReadOnly recipes(fx.dir / "Rezepte");
  const ReadOnly setup(fx.dir / "Setup");
  EXPECT_FALSE(fx.subsystem->recipe.SaveRecipe(fx.dir / "Rezepte/Weizen.rzt"));
  EXPECT_FALSE(fx.subsystem->startSettings.SaveStartSettings(fx.dir / "Setup/settings.txt"));
  EXPECT_EQ(fx.dir.read("Rezepte/Weizen.rzt"), recipe);
  EXPECT_EQ(fx.dir.read("Setup/settings.txt"), settings);
}

TEST(ReadOnlyFolders, TheSetupFileKeepsItsOldBytesAndTheBrewerIsToldOnce) {
  RUN_HERE_UNLESS_ROOT();
  fakes::ProgramFixture fx;
  Settings& settings = fx.program->settings();
  ASSERT_TRUE(settings.SaveSettings());
  const std::string before = fx.dir.read("Setup/Setup.txt");
  const ReadOnly setup(fx.dir / "Setup");
  // Three different values give three saves to refuse, and the single message shows that repeats
  // stay quiet.
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    fx.form1().get<Edit>("Edit62").setText(name);
    EXPECT_FALSE(settings.SaveSettings());
  }
  EXPECT_EQ(fx.dir.read("Setup/Setup.txt"), before);
  std::size_t told = 0;
  for (const auto& n : fx.notice.shown()) told += n.message.starts_with("Die Einstellungen konnten nicht") ? 1 : 0;
  EXPECT_EQ(told, 1u);
}

TEST(ReadOnlyFolders, AJournalThatCannotBeWrittenIsToldOnceAndTheBrewGoesOn) {
  RUN_HERE_UNLESS_ROOT();
  BrewRig rig;
  rig.begin();
  rig.rest(1, 50, "30", BrewRig::kAny);
  rig.settle();
  // The folder is locked only once the rest is entered and settled, so the refusal falls on what
  // the running brew writes.
  const ReadOnly setup(rig.fx.dir / "Setup");
  rig.start();
  rig.minutes(5);
  rig.f().get<BitBtn>("BitBtn2").click();  // a pause is written at once
  // The pause still takes effect although its journal entry failed.
  EXPECT_EQ(rig.s().processState, ProcessState::Paused);
  std::size_t told = 0;
  for (const auto& n : rig.fx.notice.shown()) {
    // The full text is compared, so other notices are not counted.
    told += n.message == "Das Journal Setup/Brauvorgang_Journal.txt kann nicht geschrieben werden: Bricht das "
                         "Programm ab, kann dieser Brauvorgang beim nächsten Start nicht fortgesetzt werden."
                ? 1
                : 0;
  }
  EXPECT_EQ(told, 1u);
  // The failed writes must not leave a journal under its final name, where a later start could
  // find it.
  EXPECT_FALSE(std::filesystem::exists(rig.fx.dir / Program::kJournalFile));
}

}  // namespace
}  // namespace treberon

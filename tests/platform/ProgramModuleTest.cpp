// The program's own modules, loaded at their first use: the real modules
// of the build's program folder, and folders without them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ModuleAlarmSound.h"
#include "platform/ProgramModule.h"
#include "platform/keychain/KeychainAccess.h"
#include "platform/sound/SoundModuleEntry.h"

namespace treberon {
namespace {

namespace fs = std::filesystem;

// Reads the process's own memory map, where Linux lists mapped files by path, so it sees a library
// whether it came in at program start or was loaded later. The match is a substring, so
// "libQt6Multimedia" also finds a versioned file name such as libQt6Multimedia.so.6.
bool mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find(library) != std::string::npos) return true;
  }
  return false;
}

struct Folders {
  Folders() {
    fs::create_directories(empty);
    fs::create_directories(broken);
    // A text file under the module's name: the search finds it, but the dynamic loader refuses it.
    // That gives the "cannot be loaded" case, as opposed to the "missing" one.
    std::ofstream(broken / platform::kKeychainModuleFile) << "kein ELF";
    std::ofstream(broken / platform::kSoundModuleFile) << "kein ELF";
  }
  // Must stay declared before the paths: members are initialised in the order of declaration, and
  // both empty and broken are built from dir.path().
  QTemporaryDir dir;
  fs::path empty = dir.path().toStdString() + "/leer";
  fs::path broken = dir.path().toStdString() + "/kaputt";
  fs::path program = TREBERON_PROGRAM_DIR;
};

// Kept first: nothing before it has loaded the sound's module.
TEST(ModuleAlarmSound, LoadsQtMultimediaAtTheFirstSoundNotBeforeAndTellsNothingWhenItPlays) {
  // A condition on the test binary itself: if Qt Multimedia were linked in, it would be mapped
  // from the start and the checks after playLoop() would prove nothing.
  ASSERT_FALSE(mapped("libQt6Multimedia")) << "the platform adapters link Qt Multimedia";
  std::vector<std::string> told;
  platform::ModuleAlarmSound sound({TREBERON_PROGRAM_DIR}, [&](const std::string& m) { told.push_back(m); });
  sound.stop();  // the start switches the alarm off
  EXPECT_FALSE(mapped("libtreberon-sound.so"));
  EXPECT_FALSE(mapped("libQt6Multimedia"));
  sound.playLoop(TREBERON_PROGRAM_DIR "/Sound/alarm.wav");
  EXPECT_TRUE(mapped("libtreberon-sound.so"));
  EXPECT_TRUE(mapped("libQt6Multimedia"));
  sound.playLoop(TREBERON_PROGRAM_DIR "/Sound/alarm.wav");
  sound.stop();
  EXPECT_EQ(told, std::vector<std::string>{});
  // Qt Multimedia reads the sample on a thread of its own, which asks the
  // application for its library paths: the test's application must outlive
  // that read, or the process ends under it.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

TEST(ModuleAlarmSound, WithoutItsModuleTheAlarmIsSilentAndTheBrewerIsToldOnceWhatIsMissing) {
  Folders folders;
  // The text for the missing module is given to its full stop. The other one ends at the colon,
  // because the loader's own words follow there.
  const struct {
    fs::path folder;
    std::string problem;
  } cases[] = {
      {folders.empty, "das Modul libtreberon-sound.so fehlt (gesucht in " + folders.empty.string() + ")."},
      {folders.broken, "das Modul libtreberon-sound.so kann nicht geladen werden: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder.string());
    std::vector<std::string> told;
    platform::ModuleAlarmSound sound({c.folder}, [&](const std::string& m) { told.push_back(m); });
    sound.stop();
    EXPECT_TRUE(told.empty()) << "stopping a sound never played needs no module";
    sound.playLoop("/brauerei/Sound/alarm.wav");
    // The same failure a second time: told must still hold a single message after both calls.
    sound.playLoop("/brauerei/Sound/alarm.wav");
    sound.stop();
    ASSERT_EQ(told.size(), 1u);
    // rfind(text, 0) can match at position 0 alone, so the comparison with 0 is a test for the
    // beginning of the message.
    EXPECT_EQ(told[0].rfind("Die Tondatei /brauerei/Sound/alarm.wav kann nicht abgespielt werden: " + c.problem, 0), 0u)
        << told[0];
  }
}

TEST(ProgramModule, IsFoundInTheFirstFolderThatHoldsItAndSaysWhatIsWrongOtherwise) {
  Folders folders;
  // The first folder that holds the file decides. With broken before program the lookup must fail,
  // although a good module lies in the second folder; an empty folder is passed over.
  const struct {
    std::vector<fs::path> searched;
    const char* symbol;
    bool found;
    std::string problem;  // how it begins
  } cases[] = {
      {{folders.program}, platform::kMakeKeychainAccessFunction, true, ""},
      {{folders.empty, folders.program}, platform::kMakeKeychainAccessFunction, true, ""},
      {{folders.empty}, platform::kMakeKeychainAccessFunction, false,
       "das Modul libtreberon-keychain.so fehlt (gesucht in " + folders.empty.string() + ")"},
      {{folders.broken, folders.program}, platform::kMakeKeychainAccessFunction, false,
       "das Modul libtreberon-keychain.so kann nicht geladen werden: "},
      {{folders.program}, "treberon_no_such_function", false,
       "das Modul libtreberon-keychain.so ist unvollständig (treberon_no_such_function fehlt)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    platform::ProgramModule module(platform::kKeychainModuleFile, c.searched);
    EXPECT_EQ(module.function(c.symbol) != nullptr, c.found);
    EXPECT_EQ(module.problem().rfind(c.problem, 0), 0u) << module.problem();
    // Needed beside the prefix test: an empty expected text is a prefix of any message, so this
    // line is what demands that a successful lookup leaves no problem.
    EXPECT_EQ(module.problem().empty(), c.problem.empty()) << module.problem();
  }
}

TEST(ProgramModule, IsLookedForBesideTheExecutableAndInTheLibraryFolderOfTheInstall) {
  // The second folder is found from the parent of the one given: /usr/bin leads to /usr and so to
  // /usr/lib/treberon.
  EXPECT_EQ(platform::ProgramModule::foldersBeside("/usr/bin"),
            (std::vector<fs::path>{"/usr/bin", "/usr/lib/treberon"}));
  EXPECT_EQ(platform::ProgramModule::foldersBeside("/opt/t/ProgramDir"),
            (std::vector<fs::path>{"/opt/t/ProgramDir", "/opt/t/lib/treberon"}));
}

}  // namespace
}  // namespace treberon

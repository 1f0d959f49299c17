// The real treberon in a folder of its own, offscreen, with and without the
// modules it loads at their first use beside it: it starts either way, and
// without the keychain's module it keeps a password from the setup file in
// its own file and says what is missing (on standard error and in its
// window). No session bus, so the desktop store is missing in both cases.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "BatchProgramFolder.h"
#include "ChildProcess.h"

namespace treberon::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kStartMs = 15000;
constexpr int kExitMs = 5000;
constexpr const char* kMissing = "das Modul libtreberon-keychain.so fehlt";

std::string hexOf(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : text) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

TEST(MissingModules, TheProgramStartsAndSaysWhatIsMissingWhenAPasswordIsKept) {
  const struct {
    bool modules;
    bool toldMissing;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.modules ? "with the modules" : "without the modules");
    BatchProgramFolder folder(/*passwordFile=*/false);
    if (c.modules) {
      for (const char* module : {"libtreberon-keychain.so", "libtreberon-sound.so"}) {
        fs::copy_file(fs::path(TREBERON_EXE).parent_path() / module, folder.dir / module);
      }
    }
    // A password held in the clear by a setup file of earlier days: the
    // program moves it into the store.
    std::string setup = folder.dir.read("Setup/Setup.txt");
    const std::string line = "Password-Heizung;\r\n";
    ASSERT_NE(setup.find(line), std::string::npos);
    setup.replace(setup.find(line), line.size(), "Password-Heizung;geheim7\r\n");
    folder.dir.write("Setup/Setup.txt", setup);
    // A reading each second: each tick saves the settings.
    folder.dir.write("Temperatur/log.txt", "20.0\r\n");

    ChildProcess program({folder.executable().string()},
                         {{"QT_QPA_PLATFORM", "offscreen"},
                          {"DISPLAY", std::nullopt},
                          {"XDG_CONFIG_HOME", folder.configFolder()},
                          {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}},
                         folder.outputFile());
    const fs::path passwords = fs::path(folder.configFolder()) / "treberon" / "passwords";
    EXPECT_TRUE(waitUntil([&] { return folder.completeOffRuns() >= 1; }, kStartMs)) << folder.output();
    EXPECT_TRUE(waitUntil([&] { return fs::exists(passwords); }, kStartMs)) << folder.output();
    EXPECT_NE(folder.dir.read("config/treberon/passwords").find("Password-Heizung\t" + hexOf("geheim7")),
              std::string::npos);
    if (c.toldMissing) {
      EXPECT_TRUE(waitUntil([&] { return folder.output().find(kMissing) != std::string::npos; }, kStartMs))
          << folder.output();
    }
    program.signal(SIGTERM);
    const auto status = program.waitForExit(kExitMs);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << folder.output();
    EXPECT_EQ(folder.output().find(kMissing) != std::string::npos, c.toldMissing) << folder.output();
  }
}

}  // namespace
}  // namespace treberon::testing

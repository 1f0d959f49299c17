// The libraries of the features a brewer may never use (the smart plugs,
// the USB relay cards, MQTT, the KBH import) are not part of the program:
// treberon does not link them, an idle treberon has none of them mapped,
// and with them hidden from it (bind mounts in a user and mount namespace
// of its own) it starts, goes on switching its other outputs, and says what
// is missing when the feature is used.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BatchProgramFolder.h"
#include "ChildProcess.h"
#include "fakes/CommandRun.h"
#include "kbh/KbhTestDatabase.h"

namespace treberon::testing {
namespace {

constexpr int kStartMs = 15000;
constexpr int kExitMs = 5000;

const std::vector<std::string> kFeatureLibraries = {"libcurl.so.4",      "libftdi1.so.2",   "libhidapi-libusb.so.0",
                                                    "libusb-1.0.so.0",   "libmosquitto.so.1", "libsqlite3.so.0"};

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Where the dynamic linker finds the library, as its cache says.
std::string libraryPath(const std::string& soname) {
  const std::string cache = fakes::runCommand("PATH=$PATH:/sbin:/usr/sbin ldconfig -p").out;
  std::istringstream lines(cache);
  for (std::string line; std::getline(lines, line);) {
    const auto arrow = line.find(" => ");
    if (line.find(soname + " (") == std::string::npos || arrow == std::string::npos) continue;
    if (line.find("x86-64") == std::string::npos && line.find("64bit") == std::string::npos &&
        line.find("AArch64") == std::string::npos) continue;
    return line.substr(arrow + 4);
  }
  return {};
}

// A shell line that hides every feature library, then runs "$@" in its place.
std::string hidingScript() {
  std::string script = "set -e; ";
  for (const std::string& soname : kFeatureLibraries) {
    const std::string path = libraryPath(soname);
    if (!path.empty()) script += "mount --bind /dev/null " + path + "; ";
  }
  return script + "exec \"$@\"";
}

std::vector<std::string> hidden(const std::vector<std::string>& command) {
  std::vector<std::string> line = {"unshare", "-rm", "sh", "-c", hidingScript(), "sh"};
  line.insert(line.end(), command.begin(), command.end());
  return line;
}

// Why libraries cannot be hidden on this machine; empty when they can.
std::string whyNotHideable() {
  for (const std::string& soname : kFeatureLibraries) {
    if (libraryPath(soname).empty()) return soname + " is not installed, so it cannot be hidden";
  }
  const auto r = fakes::runCommand("unshare -rm sh -c " + quoted(hidingScript()) + " sh true 2>&1");
  if (r.status != 0) return "unshare -rm with bind mounts is refused here: " + r.out;
  return {};
}

std::vector<std::string> mappedFeatureLibraries(pid_t pid) {
  const std::string maps = readFile("/proc/" + std::to_string(pid) + "/maps");
  std::vector<std::string> found;
  for (const std::string& soname : kFeatureLibraries) {
    const std::string stem = soname.substr(0, soname.find(".so") + 3);
    if (maps.find("/" + stem) != std::string::npos) found.push_back(soname);
  }
  return found;
}

// The line of the setup that starts with `key` gets `value`.
void setSetupLine(BatchProgramFolder& folder, const std::string& key, const std::string& value) {
  std::istringstream in(folder.dir.read("Setup/Setup.txt"));
  std::string setup;
  bool done = false;
  for (std::string line; std::getline(in, line, '\n');) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!done && line.find(key) != std::string::npos) {
      line = line.substr(0, line.rfind(';') + 1) + value;
      done = true;
    }
    setup += line + "\r\n";
  }
  ASSERT_TRUE(done) << key;
  folder.dir.write("Setup/Setup.txt", setup);
}

std::unique_ptr<ChildProcess> launch(const BatchProgramFolder& folder, const std::vector<std::string>& command) {
  return std::make_unique<ChildProcess>(command,
                                        std::map<std::string, std::optional<std::string>>{
                                            {"QT_QPA_PLATFORM", "offscreen"},
                                            {"DISPLAY", std::nullopt},
                                            {"XDG_CONFIG_HOME", folder.configFolder()},
                                            {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}},
                                        folder.outputFile());
}

bool said(const BatchProgramFolder& folder, const std::string& text) {
  return folder.output().find(text) != std::string::npos;
}

TEST(FeatureLibraries, TheProgramLinksNoneOfThem) {
  const auto r = fakes::runCommand("readelf -d " + quoted(TREBERON_EXE) + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_NE(r.out.find("(NEEDED)"), std::string::npos) << r.out;
  for (const std::string& soname : kFeatureLibraries) {
    EXPECT_EQ(r.out.find("[" + soname + "]"), std::string::npos) << soname;
  }
}

TEST(FeatureLibraries, AnIdleProgramHasNoneOfThemMapped) {
  BatchProgramFolder folder;
  auto program = launch(folder, {folder.executable().string()});
  // The off-files of the startup's relay write: the program is up.
  ASSERT_TRUE(waitUntil([&] { return folder.completeOffRuns() >= 1; }, kStartMs)) << folder.output();
  EXPECT_EQ(mappedFeatureLibraries(program->pid()), std::vector<std::string>{});
  program->signal(SIGTERM);
  EXPECT_TRUE(program->waitForExit(kExitMs).has_value());
}

struct HiddenCase {
  const char* card;
  const char* cardLibrary;
};

class WithoutFeatureLibraries : public ::testing::TestWithParam<HiddenCase> {
 protected:
  void SetUp() override {
    if (const std::string why = whyNotHideable(); !why.empty()) GTEST_SKIP() << why;
  }
};

TEST_P(WithoutFeatureLibraries, TheProgramRunsAndSaysWhatIsMissingForEachFeatureInUse) {
  BatchProgramFolder folder;
  setSetupLine(folder, "\"USB\";", "1");
  setSetupLine(folder, "USB-Karten-Typ", GetParam().card);
  setSetupLine(folder, "\"WLAN\";", "1");
  setSetupLine(folder, "IP-Heizung;", "1");
  std::filesystem::create_directories(folder.dir / "log");
  folder.dir.write("Setup/Fernzugriff.ini",
                   "[Web]\r\nAktiv=0\r\n[MQTT]\r\nAktiv=1\r\nServer=127.0.0.1\r\nPort=1\r\nThema=treberon\r\n");
  auto program = launch(folder, hidden({folder.executable().string()}));

  const std::string plugs = "Die Bibliothek libcurl.so.4 fehlt (Paket libcurl4).";
  const std::string card = std::string("Die Bibliothek ") + GetParam().cardLibrary + " fehlt";
  const std::string mqtt = "Die Bibliothek libmosquitto.so.1 fehlt (Paket libmosquitto1).";
  EXPECT_TRUE(waitUntil([&] { return said(folder, plugs) && said(folder, card) && said(folder, mqtt); }, kStartMs))
      << folder.output();
  EXPECT_TRUE(waitUntil([&] { return readFile(folder.dir / "log/MQTT-Trace.log").find("MQTT: " + mqtt) !=
                                     std::string::npos; },
                        kStartMs))
      << readFile(folder.dir / "log/MQTT-Trace.log");
  // Told once each, however often the relays are written meanwhile.
  ASSERT_TRUE(waitUntil([&] { return folder.completeOffRuns() >= 2; }, kStartMs))
      << "the batch files go on being switched\n" << folder.output();
  const std::string output = folder.output();
  EXPECT_EQ(output.find(plugs), output.rfind(plugs)) << output;
  EXPECT_EQ(output.find(card), output.rfind(card)) << output;

  program->signal(SIGTERM);
  const auto status = program->waitForExit(kExitMs + 2000);
  ASSERT_TRUE(status.has_value()) << folder.output();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status << "\n" << folder.output();
}

INSTANTIATE_TEST_SUITE_P(Cards, WithoutFeatureLibraries,
                         ::testing::Values(HiddenCase{"Denkovi", "libftdi1.so.2"},
                                           HiddenCase{"IO-Warrior-Basis", "libhidapi-libusb.so.0"}),
                         [](const auto& info) { return std::string(info.param.card[0] == 'D' ? "Denkovi" : "IoWarrior"); });

TEST(KbhImportWithoutSqlite, TheDatabaseIsReadWhenSqliteIsThereAndTheMissingLibraryToldWhenNot) {
  fakes::TempDir dir;
  const auto sample = kbhtest::copySample(dir, kbhtest::kSampleV1);
  const auto present = fakes::runCommand(quoted(TREBERON_KBH_PROBE) + " " + quoted(sample.string()) + " 2>&1");
  EXPECT_EQ(present.status, 0) << present.out;
  EXPECT_EQ(present.out, "Sude: 1\n");
  if (const std::string why = whyNotHideable(); !why.empty()) GTEST_SKIP() << why;
  std::string command;
  for (const std::string& word : hidden({TREBERON_KBH_PROBE, sample.string()})) command += quoted(word) + " ";
  const auto missing = fakes::runCommand(command + "2>/dev/null");
  EXPECT_EQ(missing.status, 0) << missing.out;
  EXPECT_EQ(missing.out,
            "Meldung: Die Bibliothek libsqlite3.so.0 fehlt (Paket libsqlite3-0). "
            "KBH-Datenbanken können nicht gelesen werden.\nSude: 0\n");
}

}  // namespace
}  // namespace treberon::testing

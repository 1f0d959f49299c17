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
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "BatchProgramFolder.h"
#include "ChildProcess.h"
#include "XvfbServer.h"
#include "fakes/CommandRun.h"
#include "kbh/KbhTestDatabase.h"
#include "process/BrewJournal.h"
#include "program/Program.h"

namespace treberon::testing {
namespace {

// Starts the real program, or a small probe, with the feature libraries covered by empty files,
// and judges it from outside: by its output file, the batch scripts' run notes, its memory maps,
// its log and its window titles. The tests prepare setup, journal and scripts in the folder before
// the launch, then poll with deadlines, because the child works at its own pace. Tests that need
// the hiding first ask whyNotHideable() and skip with its reason where the machine refuses. The
// two constants are upper limits, not fixed delays.
constexpr int kStartMs = 15000;
constexpr int kExitMs = 5000;

// The full sonames are matched against the lists of ldconfig and readelf; for the memory maps they
// are cut after ".so".
const std::vector<std::string> kFeatureLibraries = {"libcurl.so.4",      "libftdi1.so.2",   "libhidapi-libusb.so.0",
                                                    "libusb-1.0.so.0",   "libmosquitto.so.1", "libsqlite3.so.0"};

// A file that does not exist yet reads as an empty string, so a poll may ask for a log or a run
// note before the child has written it.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text must not hold a single quote itself, which would end the quoting early; the script of
// hidingScript() puts only double quotes around its "$@".
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Where the dynamic linker finds the library, as its cache says.
std::string libraryPath(const std::string& soname) {
  // ldconfig often lies in an sbin folder that an ordinary user's PATH leaves out.
  const std::string cache = fakes::runCommand("PATH=$PATH:/sbin:/usr/sbin ldconfig -p").out;
  std::istringstream lines(cache);
  for (std::string line; std::getline(lines, line);) {
    const auto arrow = line.find(" => ");
    // The " (" behind the name keeps a longer soname from matching: libcurl.so.4 does not take a
    // line for libcurl.so.4x.
    if (line.find(soname + " (") == std::string::npos || arrow == std::string::npos) continue;
    // A 32-bit copy may be listed under the same soname; covering that one would leave the library
    // of a 64-bit program in place.
    if (line.find("x86-64") == std::string::npos && line.find("64bit") == std::string::npos &&
        line.find("AArch64") == std::string::npos) continue;
    // From "libcurl.so.4 (libc6,x86-64) => /lib/libcurl.so.4" the 4 characters of " => " are
    // skipped and the path remains.
    return line.substr(arrow + 4);
  }
  // Empty means not in the cache: hidingScript() passes over such a library, and whyNotHideable()
  // makes it a reason to skip.
  return {};
}

// A shell line that hides every feature library, then runs "$@" in its place.
std::string hidingScript() {
  // With set -e a refused mount ends the shell with an error before the command runs, so the
  // command never starts with only some of the mounts done.
  std::string script = "set -e; ";
  for (const std::string& soname : kFeatureLibraries) {
    const std::string path = libraryPath(soname);
    // The path stays but gives no bytes, so the dynamic linker cannot load it. The mount is seen
    // only inside the namespace that unshare made.
    if (!path.empty()) script += "mount --bind /dev/null " + path + "; ";
  }
  // exec puts the command in the shell's own process, and unshare without a fork option does the
  // same with the shell. A signal to the pid unshare was started under therefore reaches the
  // program itself.
  return script + "exec \"$@\"";
}

std::vector<std::string> hidden(const std::vector<std::string>& command) {
  // -r maps the user to root in a new user namespace, which permits the mounts, and -m keeps them
  // private. The last "sh" fills $0, so the command starts at $1 and "$@" holds all of it.
  std::vector<std::string> line = {"unshare", "-rm", "sh", "-c", hidingScript(), "sh"};
  line.insert(line.end(), command.begin(), command.end());
  return line;
}

// Why libraries cannot be hidden on this machine; empty when they can.
std::string whyNotHideable() {
  // Every library on the list has to be installed, even for a test that looks at one message only.
  for (const std::string& soname : kFeatureLibraries) {
    if (libraryPath(soname).empty()) return soname + " is not installed, so it cannot be hidden";
  }
  // A trial run with the same mounts and "true" as the command; 2>&1 brings the refusal's own
  // words into the skip message.
  const auto r = fakes::runCommand("unshare -rm sh -c " + quoted(hidingScript()) + " sh true 2>&1");
  if (r.status != 0) return "unshare -rm with bind mounts is refused here: " + r.out;
  return {};
}

std::vector<std::string> mappedFeatureLibraries(pid_t pid) {
  const std::string maps = readFile("/proc/" + std::to_string(pid) + "/maps");
  std::vector<std::string> found;
  for (const std::string& soname : kFeatureLibraries) {
    // The maps name the real file behind the soname's link, such as libcurl.so.4.8.0, so
    // "libcurl.so.4" is cut to "libcurl.so". The slash put before it below ties the match to the
    // start of a file name.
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
    // The carriage return is taken off here and put back with every line written, so the file
    // keeps its CRLF ends without doubling them.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The key may stand anywhere in the line, and only the first line that holds it changes. A
    // semicolon at the key's end keeps it from matching a longer name.
    if (!done && line.find(key) != std::string::npos) {
      // Everything up to the last semicolon stays and only the field behind it is replaced. In a
      // line without one, rfind gives npos, npos + 1 wraps to 0, and the value becomes the whole
      // line.
      line = line.substr(0, line.rfind(';') + 1) + value;
      done = true;
    }
    setup += line + "\r\n";
  }
  // This returns from the helper alone: an absent key marks the test as failed and skips the
  // write, while the caller goes on.
  ASSERT_TRUE(done) << key;
  folder.dir.write("Setup/Setup.txt", setup);
}

// The loads switched on through scripts of the folder that note their run.
void switchOnThroughScripts(BatchProgramFolder& folder) {
  for (const char* load : {"Heizung", "Ruehrwerk", "Pumpe", "Alarm"}) {
    const std::string script = std::string("Batch/") + load + "-Ein.sh";
    // The note goes to an absolute path, so it lands in the folder whatever directory the script
    // is run from.
    folder.dir.write(script, std::string("#!/bin/sh\necho ") + load + " >> '" + (folder.dir / "on-runs.txt").string() +
                                 "'\n");
    // A newly written file normally has no execute permission, which the script needs to be run
    // directly.
    std::filesystem::permissions(folder.dir / script, std::filesystem::perms::owner_all);
    setSetupLine(folder, std::string("Batch-") + load + "-Ein;", (folder.dir / script).string());
  }
}

// The shipped example recipe cut short in its first rest (57 °C, 10
// minutes), after 2 minutes of it.
std::string cutBrewJournal() {
  BrewJournalEntry e;
  e.recipeName = "Beispiel-Infusion";
  e.timeUnit = "Minuten";
  const auto recipe = std::filesystem::path(TREBERON_FACTORY_SETUP).parent_path().parent_path() /
                      "Rezepte/Beispiel-Infusion.rzt";
  std::istringstream lines(readFile(recipe));
  for (std::string line; std::getline(lines, line, '\n');) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    e.recipeLines.push_back(line);
  }
  // 2 * 60000 is 120000 ms, two of the rest's ten minutes, so eight are still to come when the
  // brew is resumed.
  e.rest = 1;
  e.elapsedMs = 2 * 60000;
  e.reached = true;
  e.written = {2026, 12, 21, 4, 5, 6, 0};
  return formatJournal(e);
}

// A reading of the sensor as the temperature file carries it, stamped now.
std::string readingLine(const char* celsius) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The stamp, such as "21.12.2026 04:05:06", takes 19 characters and the closing zero, well
  // within 32.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%d.%m.%Y %H:%M:%S", &local);
  return std::string(stamp) + ";" + celsius + "\r\n";
}

// Display and session bus are removed and the configuration goes to the folder, so the run does
// not depend on the desktop or the settings of whoever runs the tests.
std::unique_ptr<ChildProcess> launch(const BatchProgramFolder& folder, const std::vector<std::string>& command) {
  return std::make_unique<ChildProcess>(command,
                                        std::map<std::string, std::optional<std::string>>{
                                            {"QT_QPA_PLATFORM", "offscreen"},
                                            {"DISPLAY", std::nullopt},
                                            {"XDG_CONFIG_HOME", folder.configFolder()},
                                            {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}},
                                        folder.outputFile());
}

// The program with the feature libraries hidden, in a real window on `display`.
std::unique_ptr<ChildProcess> launchOnDisplay(const BatchProgramFolder& folder, const std::string& display) {
  // Unlike launch(), this wraps the command in hidden() itself, so callers must not do it again.
  // The xcb platform makes real X windows, which xdotool can find and send keys to.
  return std::make_unique<ChildProcess>(hidden({folder.executable().string()}),
                                        std::map<std::string, std::optional<std::string>>{
                                            {"QT_QPA_PLATFORM", "xcb"},
                                            {"DISPLAY", display},
                                            {"XDG_CONFIG_HOME", folder.configFolder()},
                                            {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}},
                                        folder.outputFile());
}

// Searches all output since the start, so a poll cannot miss a message that came between two
// looks.
bool said(const BatchProgramFolder& folder, const std::string& text) {
  return folder.output().find(text) != std::string::npos;
}

TEST(FeatureLibraries, TheProgramLinksNoneOfThem) {
  const auto r = fakes::runCommand("readelf -d " + quoted(TREBERON_EXE) + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.out;
  // Without this check, output that lists no libraries at all would let the loop below pass
  // without proving anything.
  ASSERT_NE(r.out.find("(NEEDED)"), std::string::npos) << r.out;
  for (const std::string& soname : kFeatureLibraries) {
    EXPECT_EQ(r.out.find("[" + soname + "]"), std::string::npos) << soname;
  }
}

// The link test reads the program's direct entries only; the maps also show what another library
// or a load at run time has brought in.
TEST(FeatureLibraries, AnIdleProgramHasNoneOfThemMapped) {
  BatchProgramFolder folder;
  auto program = launch(folder, {folder.executable().string()});
  // The off-files of the startup's relay write: the program is up.
  ASSERT_TRUE(waitUntil([&] { return folder.completeOffRuns() >= 1; }, kStartMs)) << folder.output();
  EXPECT_EQ(mappedFeatureLibraries(program->pid()), std::vector<std::string>{});
  program->signal(SIGTERM);
  EXPECT_TRUE(program->waitForExit(kExitMs).has_value());
}

// cardLibrary has to be one of kFeatureLibraries, or it would not be hidden and the expected
// message would not come.
struct HiddenCase {
  const char* card;
  const char* cardLibrary;
};

class WithoutFeatureLibraries : public ::testing::TestWithParam<HiddenCase> {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running.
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
  // The text stops before the package name, which the case does not carry.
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
  // One copy of the output serves both checks. Equal first and last positions mean that the
  // message does not occur a second time, even after a second round of relay writes.
  const std::string output = folder.output();
  EXPECT_EQ(output.find(plugs), output.rfind(plugs)) << output;
  EXPECT_EQ(output.find(card), output.rfind(card)) << output;

  program->signal(SIGTERM);
  const auto status = program->waitForExit(kExitMs + 2000);
  ASSERT_TRUE(status.has_value()) << folder.output();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status << "\n" << folder.output();
}

// Test names may hold only letters, digits and underscores, so the card "IO-Warrior-Basis" cannot
// name its own case.
INSTANTIATE_TEST_SUITE_P(Cards, WithoutFeatureLibraries,
                         ::testing::Values(HiddenCase{"Denkovi", "libftdi1.so.2"},
                                           HiddenCase{"IO-Warrior-Basis", "libhidapi-libusb.so.0"}),
                         [](const auto& info) { return std::string(info.param.card[0] == 'D' ? "Denkovi" : "IoWarrior"); });

// Under an X server of its own: the brew cut short is resumed with the
// keyboard (Enter on each window of the program, the missing libraries'
// notices and the question), and its rest heats through the batch files.
TEST(BrewWithoutFeatureLibraries, AResumedBrewHeatsWhileTheUsbCardAndThePlugsSayTheirLibraryIsMissing) {
  if (const std::string why = whyNotHideable(); !why.empty()) GTEST_SKIP() << why;
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "Xvfb and xdotool are needed to answer the program's windows";
  }
  BatchProgramFolder folder;
  switchOnThroughScripts(folder);
  // The card type stays as the folder's setup has it; the check for libftdi1.so.2 below counts on
  // a card that needs this library.
  setSetupLine(folder, "\"USB\";", "1");
  setSetupLine(folder, "\"WLAN\";", "1");
  setSetupLine(folder, "IP-Heizung;", "1");
  // The journal has to be in place before the launch, because the question is asked at the start.
  folder.dir.write(Program::kJournalFile, cutBrewJournal());
  std::filesystem::create_directories(folder.dir / "Temperatur");
  std::filesystem::create_directories(folder.dir / "log");
  XvfbServer server(folder.dir / "display.txt", kStartMs);
  ASSERT_FALSE(server.display().empty()) << folder.dir.read("display.txt");
  auto program = launchOnDisplay(folder, server.display());
  const std::string windows = "xdotool search --name '^Informationen$' 2>/dev/null";
  const std::string display = "DISPLAY=" + server.display() + " ";
  const auto feedSensor = [&] {
    // 20.0 lies far below the rest's 57 °C, so a resumed brew has to heat. The pause sets the pace
    // of the polls that call this.
    std::ofstream(folder.dir / "Temperatur/log.txt", std::ios::app) << readingLine("20.0");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  };
  // A start without a live reading is refused: the sensor is fed for a
  // while before the question is answered.
  ASSERT_TRUE(waitUntil(
      [&] {
        feedSensor();
        return !fakes::runCommand(display + windows).out.empty();
      },
      kStartMs))
      << folder.output();
  // 15 readings with 200 ms after each keep the sensor live for at least 3 seconds.
  for (int i = 0; i < 15; ++i) feedSensor();
  // The same window may be found in several polls; a set counts its id once.
  std::set<std::string> answered;
  // Notices and question may come one after another, so each poll feeds the sensor, presses Enter
  // in every window found and then looks for the heater's note. The limit is 3 * 15000 = 45000 ms.
  const bool heated = waitUntil(
      [&] {
        feedSensor();
        std::istringstream ids(fakes::runCommand(display + windows).out);
        for (std::string id; std::getline(ids, id);) {
          fakes::runCommand(display + "xdotool windowfocus " + id + " key Return 2>/dev/null");
          answered.insert(id);
        }
        return readFile(folder.dir / "on-runs.txt").find("Heizung") != std::string::npos;
      },
      3 * kStartMs);
  EXPECT_TRUE(heated) << folder.output() << "\n" << fakes::runCommand(display + "xwininfo -root -tree 2>&1").out;
  EXPECT_TRUE(said(folder, "Die Bibliothek libcurl.so.4 fehlt (Paket libcurl4).")) << folder.output();
  EXPECT_TRUE(said(folder, "Die Bibliothek libftdi1.so.2 fehlt (Paket libftdi1-2).")) << folder.output();
  // Two notices, for libcurl and libftdi1, and the question make 3.
  EXPECT_GE(answered.size(), 3u) << "a window for each missing library, and the question";
  program->signal(SIGTERM);
  const auto status = program->waitForExit(kExitMs + 2000);
  ASSERT_TRUE(status.has_value()) << folder.output();
  // Only a regular exit is asked for, not status 0: under X the leak check of a debug build can
  // change the status.
  EXPECT_TRUE(WIFEXITED(*status)) << *status << "\n" << folder.output();
}

// Under an X server of its own: the sheet "KBH Rezept Import" chosen with
// the keyboard (Ctrl+Shift+Tab twice: "Hilfe", then the sheet) opens the
// database it last showed, and says that SQLite is missing.
TEST(KbhImportWithoutSqlite, TheSheetSaysSqliteIsMissingWhenChosen) {
  if (const std::string why = whyNotHideable(); !why.empty()) GTEST_SKIP() << why;
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "Xvfb and xdotool are needed to choose the sheet";
  }
  BatchProgramFolder folder;
  const auto sample = kbhtest::copySample(folder.dir, kbhtest::kSampleV1);
  // The first line names the database to be opened when the sheet is chosen.
  folder.dir.write("Import/file.txt", sample.string() + "\r\n\r\nFALSE\r\nFALSE\r\n60\r\n60\r\n");
  XvfbServer server(folder.dir / "display.txt", kStartMs);
  ASSERT_FALSE(server.display().empty()) << folder.dir.read("display.txt");
  auto program = launchOnDisplay(folder, server.display());
  const std::string display = "DISPLAY=" + server.display() + " ";
  const std::string mainWindow = "xdotool search --name '^Treberon V' 2>/dev/null";
  ASSERT_TRUE(waitUntil([&] { return !fakes::runCommand(display + mainWindow).out.empty(); }, kStartMs))
      << folder.output();
  const std::string missing = "Die Bibliothek libsqlite3.so.0 fehlt (Paket libsqlite3-0).";
  // This has to be checked before the keys are sent, or the message could not be tied to the
  // choice of the sheet.
  EXPECT_FALSE(said(folder, missing)) << "SQLite is asked for only when the sheet is chosen";
  const std::string id = fakes::runCommand(display + mainWindow + " | head -1").out;
  // The id is cut at its newline, which would otherwise end the shell command before the keys. The
  // pause separates the two sheet changes.
  fakes::runCommand(display + "xdotool windowfocus " + id.substr(0, id.find('\n')) +
                    " key ctrl+shift+Tab sleep 0.3 key ctrl+shift+Tab 2>/dev/null");
  EXPECT_TRUE(waitUntil([&] { return said(folder, missing); }, kStartMs)) << folder.output();
  EXPECT_TRUE(waitUntil(
      [&] { return !fakes::runCommand(display + "xdotool search --name '^Informationen$' 2>/dev/null").out.empty(); },
      kExitMs))
      << "the message is shown in a window";
  program->signal(SIGTERM);
  const auto status = program->waitForExit(kExitMs + 2000);
  ASSERT_TRUE(status.has_value()) << folder.output();
  EXPECT_TRUE(WIFEXITED(*status)) << *status << "\n" << folder.output();
}

TEST(KbhImportWithoutSqlite, TheDatabaseIsReadWhenSqliteIsThereAndTheMissingLibraryToldWhenNot) {
  fakes::TempDir dir;
  const auto sample = kbhtest::copySample(dir, kbhtest::kSampleV1);
  // This half needs no hiding, so it is checked even on a machine where the rest is skipped.
  const auto present = fakes::runCommand(quoted(TREBERON_KBH_PROBE) + " " + quoted(sample.string()) + " 2>&1");
  EXPECT_EQ(present.status, 0) << present.out;
  EXPECT_EQ(present.out, "Sude: 1\n");
  if (const std::string why = whyNotHideable(); !why.empty()) GTEST_SKIP() << why;
  std::string command;
  // Each word is quoted on its own, so the outer shell hands on the script's "$@" unexpanded.
  for (const std::string& word : hidden({TREBERON_KBH_PROBE, sample.string()})) command += quoted(word) + " ";
  // Standard error is dropped here, because the output is compared to the letter.
  const auto missing = fakes::runCommand(command + "2>/dev/null");
  EXPECT_EQ(missing.status, 0) << missing.out;
  EXPECT_EQ(missing.out,
            "Meldung: Die Bibliothek libsqlite3.so.0 fehlt (Paket libsqlite3-0). "
            "KBH-Datenbanken können nicht gelesen werden.\nSude: 0\n");
}

}  // namespace
}  // namespace treberon::testing

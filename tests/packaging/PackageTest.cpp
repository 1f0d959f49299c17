// The Debian package as a brewer gets it: its files and control fields, the
// checks Debian's tools make, and its treberon unpacked into a temp root and
// started under Xvfb with an empty home.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "app/ChildProcess.h"
#include "app/XvfbServer.h"
#include "core/forms/Forms.h"
#include "fakes/CommandRun.h"
#include "fakes/TempDir.h"

namespace treberon::testing {
namespace {

namespace fs = std::filesystem;
using Environment = std::map<std::string, std::optional<std::string>>;

// Checks the built package in two stages: first its files, control fields and metadata as
// unpacked, then the programs in it, running on a virtual display. The package is unpacked once
// per suite into a temp root that the suite's tests share and should leave unchanged, while each
// test of a running program has its own work folder, home and display. Those tests look at the
// program only from outside, through the window list, the files it writes, its output and its exit
// status. Most waits poll for such a sign before the next step, so a later check does not race the
// program's start.
constexpr int kStartMs = 20000;
constexpr int kExitMs = 10000;

const std::vector<std::string> kCommands = {"treberon", "fuehlwerk", "treberon-sim", "treberon-import",
                                            "treberon-kettle", "treberon-tune"};

// Single quotes let spaces and dollar signs reach the command unchanged. The path itself must hold
// no single quote, since that would end the quoting early.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Joins stderr to the output, so that a tool's complaints show up in the failure text. Where the
// output is compared as a value, as in field(), runCommand is called directly.
fakes::CommandRun run(const std::string& command) { return fakes::runCommand(command + " 2>&1"); }

// A file that cannot be opened gives an empty string and no error. The polling waits rely on this,
// as they read logs that the program may not have created yet.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  // The stream is a temporary, so it is flushed and closed at the end of this statement and a
  // program started next finds the whole text.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The one package of this build.
fs::path packageFile() {
  std::vector<fs::path> found;
  std::error_code ec;
  // With the error code, a missing package folder gives an empty loop instead of an exception, and
  // the caller then sees an empty path.
  for (const auto& entry : fs::directory_iterator(TREBERON_PACKAGE_DIR, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("treberon_", 0) == 0 && entry.path().extension() == ".deb") found.push_back(entry.path());
  }
  // Several packages count as none: with an old and a new one side by side it would be unclear
  // which is tested, so the result is empty and SetUp reports it.
  return found.size() == 1 ? found.front() : fs::path();
}

// Every file and folder below `root` with its size and time of change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> snapshot(const fs::path& root) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::error_code ec;
    // Folders get size 0 but keep their time of change. A file that is created and deleted again
    // between two snapshots therefore still shows, through the time of the folder it was in.
    const auto size = entry.is_regular_file() ? entry.file_size(ec) : 0;
    files[entry.path().lexically_relative(root).string()] = {size, entry.last_write_time(ec)};
  }
  return files;
}

// The names added, removed or changed between two snapshots.
template <typename Snapshot>
std::vector<std::string> changes(const Snapshot& before, const Snapshot& after) {
  // For example, with a and b before, and a changed a and a new c after, the result is a, c, "b
  // (gone)". An empty result means that nothing was touched.
  std::vector<std::string> names;
  for (const auto& [name, state] : after) {
    const auto it = before.find(name);
    if (it == before.end() || it->second != state) names.push_back(name);
  }
  for (const auto& [name, state] : before) {
    if (after.find(name) == after.end()) names.push_back(name + " (gone)");
  }
  return names;
}

// The setup file with the batch-file relays switched on.
void switchOnBatchRelays(const fs::path& setupFile) {
  std::istringstream in(readFile(setupFile));
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Steuerung ", 0) == 0 && line.find("\"BATCH\";") != std::string::npos) {
      // The 8 is the length of "BATCH"; with its quotes and semicolon, so the line is kept up to
      // there and the rest replaced: a line ending in "BATCH";0 then ends in "BATCH";1. The cut
      // also takes the carriage return, which getline leaves on the line, so it is put back here.
      line = line.substr(0, line.find("\"BATCH\";") + 8) + "1\r";
    }
    out += line + "\n";
  }
  writeFile(setupFile, out);
}

// The static members are shared with InstalledProgram, which derives from this class. GoogleTest
// runs the suite setup and teardown for each of the two suites, so each unpacks the package afresh
// and removes it at its end.
class Package : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    deb_ = packageFile();
    // Only notes the lack of a package here; SetUp turns it into a failure of each test, with a
    // hint how to build one. Without a package root_ stays null, so root() may be called only once
    // SetUp has passed.
    if (deb_.empty()) return;
    root_ = std::make_unique<fakes::TempDir>();
    unpacked_ = run("dpkg-deb -x " + quoted(deb_) + " " + quoted(root_->path())).status == 0;
  }
  static void TearDownTestSuite() { root_.reset(); }

  void SetUp() override {
    ASSERT_FALSE(deb_.empty()) << "no single treberon_*.deb in " << TREBERON_PACKAGE_DIR
                               << ": bash scripts/package.sh";
    ASSERT_TRUE(unpacked_);
  }

  static fs::path root() { return root_->path(); }
  static std::string field(const std::string& name) {
    // Asked for a single field, dpkg-deb prints the value without the field's name, so only the
    // line end has to be taken off before comparing.
    auto r = fakes::runCommand("dpkg-deb -f " + quoted(deb_) + " " + name);
    while (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r.out;
  }

  static fs::path deb_;
  static std::unique_ptr<fakes::TempDir> root_;
  static bool unpacked_;
};

fs::path Package::deb_;
std::unique_ptr<fakes::TempDir> Package::root_;
bool Package::unpacked_ = false;

TEST_F(Package, HoldsTheCommandsTheTemplateTheMenuTheDevicesAndTheManuals) {
  struct Expected {
    const char* path;
    bool executable;
  };
  const Expected expected[] = {
      {"usr/bin/treberon", true},
      {"usr/bin/fuehlwerk", true},
      {"usr/bin/treberon-sim", true},
      {"usr/bin/treberon-import", true},
      {"usr/bin/treberon-kettle", true},
      {"usr/share/treberon/Setup/Setup.txt", false},
      {"usr/share/treberon/Setup/Standard_Setup.txt", false},
      {"usr/share/treberon/Rezepte/Beispiel-Infusion.rzt", false},
      {"usr/share/treberon/Batch/Heizung-Ein.bat", true},
      {"usr/share/treberon/Batch/Alarm-Aus.bat", true},
      {"usr/share/treberon/Digitemp/Digitemp.bat", true},
      {"usr/share/treberon/Graphics/treberon-256.png", false},
      {"usr/share/treberon/Graphics/Warnung85.bmp", false},
      {"usr/share/treberon/Help/Help.html", false},
      {"usr/share/applications/org.treberon.Treberon.desktop", false},
      {"usr/share/applications/org.treberon.Fuehlwerk.desktop", false},
      {"usr/share/icons/hicolor/scalable/apps/treberon.svg", false},
      {"usr/share/icons/hicolor/48x48/apps/treberon.png", false},
      {"usr/share/icons/hicolor/128x128/apps/treberon.png", false},
      {"usr/share/icons/hicolor/256x256/apps/treberon.png", false},
      {"usr/share/metainfo/org.treberon.Treberon.metainfo.xml", false},
      {"usr/lib/treberon/libtreberon-sound.so", false},
      {"usr/lib/treberon/libtreberon-keychain.so", false},
      {"usr/lib/udev/rules.d/70-treberon-relays.rules", false},
      {"usr/lib/udev/rules.d/70-fuehlwerk-sensor.rules", false},
      {"usr/share/man/man1/treberon.1.gz", false},
      {"usr/share/man/man1/fuehlwerk.1.gz", false},
      {"usr/share/man/man1/treberon-sim.1.gz", false},
      {"usr/share/man/man1/treberon-import.1.gz", false},
      {"usr/share/man/man1/treberon-kettle.1.gz", false},
      {"usr/share/man/man1/treberon-tune.1.gz", false},
      {"usr/share/doc/treberon/copyright", false},
      {"usr/share/doc/treberon/changelog.gz", false},
  };
  for (const auto& e : expected) {
    const fs::path file = root() / e.path;
    // Has to end the test when the file is missing, since the permissions read next would be
    // meaningless.
    ASSERT_TRUE(fs::is_regular_file(file)) << e.path;
    // Looks at the execute bit for others, because the files belong to root once installed and a
    // brewer runs them as an ordinary user.
    const bool executable = (fs::status(file).permissions() & fs::perms::others_exec) != fs::perms::none;
    EXPECT_EQ(executable, e.executable) << e.path;
  }
  // Only below /usr: nothing in /opt, /etc or a home, no folder of a build machine.
  for (const auto& top : fs::directory_iterator(root())) EXPECT_EQ(top.path().filename(), "usr");
  // A running program puts .treberon.lock into its folder. If the package were built from a folder
  // in which the program had run, such leftovers would be shipped to everyone.
  for (const auto& entry : fs::recursive_directory_iterator(root())) {
    const std::string name = entry.path().filename().string();
    EXPECT_NE(name, ".treberon.lock") << entry.path();
    EXPECT_NE(name, "settings.txt") << entry.path();
  }
  // The template holds the brewer's folders, even empty ones.
  for (const char* sub : {"Temperatur", "log", "Import", "curl", "Sound"}) {
    EXPECT_TRUE(fs::is_directory(root() / "usr/share/treberon" / sub)) << sub;
  }
  // The udev rules give the seat's user the devices.
  const std::string relays = readFile(root() / "usr/lib/udev/rules.d/70-treberon-relays.rules");
  for (const char* device : {"ATTRS{idVendor}==\"0403\"", "ATTRS{idVendor}==\"07c0\"", "SUBSYSTEM==\"tty\""}) {
    EXPECT_NE(relays.find(device), std::string::npos) << device;
  }
  EXPECT_NE(relays.find("TAG+=\"uaccess\""), std::string::npos);
  EXPECT_NE(readFile(root() / "usr/lib/udev/rules.d/70-fuehlwerk-sensor.rules").find("TAG+=\"uaccess\""),
            std::string::npos);
}

// The modules the program loads at their first use load from the package,
// stripped as they are, and offer the program their one function.
TEST_F(Package, ModulesLoadAndOfferTheirFunction) {
  const struct {
    const char* file;
    const char* function;
  } modules[] = {
      {"usr/lib/treberon/libtreberon-sound.so", "treberon_make_alarm_sound"},
      {"usr/lib/treberon/libtreberon-keychain.so", "treberon_make_keychain_access"},
  };
  for (const auto& m : modules) {
    // RTLD_NOW resolves every function at once, so a symbol missing from the libraries fails here
    // and not at the first alarm. RTLD_LOCAL keeps the names of one module from being used to
    // complete the next.
    void* module = ::dlopen((root() / m.file).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << m.file << ": " << ::dlerror();
    EXPECT_NE(::dlsym(module, m.function), nullptr) << m.file;
    // This is the mangled name of QtAlarmSound's stop method, an internal of the sound module.
    // Finding it would mean that internals are exported beside the entry function.
    EXPECT_EQ(::dlsym(module, "_ZN8treberon8platform12QtAlarmSound4stopEv"), nullptr)
        << m.file << " shows more than its entry";
  }
}

TEST_F(Package, ControlFieldsNameVersionArchitectureAndTheLibrariesFound) {
  EXPECT_EQ(field("Package"), "treberon");
  EXPECT_EQ(field("Version"), TREBERON_VERSION);
  EXPECT_EQ(field("Architecture"), fakes::runCommand("dpkg --print-architecture | tr -d '\\n'").out);
  // The version macro is joined to its neighbours as a string literal, so it must be defined with
  // quotes. The name has the form treberon_version_architecture.deb.
  EXPECT_EQ(deb_.filename().string(), "treberon_" TREBERON_VERSION "_" + field("Architecture") + ".deb");
  const std::string depends = field("Depends");
  // Found by shlibdeps in the programs' and their modules' libraries
  // (SQLite through treberon-import), and the platform plugin Qt loads.
  for (const char* library : {"libqt6widgets6", "libhidapi-hidraw0", "libsqlite3-0", "qt6-qpa-plugins",
                              "libqt6multimedia6", "libqt6keychain1"}) {
    EXPECT_NE(depends.find(library), std::string::npos) << depends;
  }
  // What treberon loads when a feature is first used: recommended, not required.
  const std::string recommends = field("Recommends");
  for (const char* library : {"digitemp", "libcurl4", "libftdi1-2", "libhidapi-libusb0", "libmosquitto1"}) {
    EXPECT_NE(recommends.find(library), std::string::npos) << recommends;
    // A library named in both fields would be forced on every brewer. The search is for part of a
    // string, so full package names matter: libhidapi-libusb0 is not found in libhidapi-hidraw0,
    // but a bare libhidapi would be.
    EXPECT_EQ(depends.find(library), std::string::npos) << depends;
  }
}

TEST_F(Package, EveryCommandAnswersHelpAndVersion) {
  for (const std::string& command : kCommands) {
    const fs::path exe = root() / "usr/bin" / command;
    // DISPLAY is removed so that the command has to answer without a screen, as on a server or in
    // a package build. An answer given only after the windows are set up would fail.
    const auto version = fakes::runCommand("env -u DISPLAY " + quoted(exe) + " --version 2>&1");
    EXPECT_EQ(version.status, 0) << command;
    EXPECT_EQ(version.out, command + " " TREBERON_VERSION "\n");
    const auto help = fakes::runCommand("env -u DISPLAY " + quoted(exe) + " --help 2>&1");
    EXPECT_EQ(help.status, 0) << command;
    // rfind with start 0 can match only at the beginning, so 0 means that the help opens with this
    // text; found further on it would give npos.
    EXPECT_EQ(help.out.rfind("Aufruf: " + command, 0), 0u) << help.out;
  }
}

TEST_F(Package, DesktopEntriesAndMetainfoPassDebiansChecks) {
  for (const char* entry : {"org.treberon.Treberon.desktop", "org.treberon.Fuehlwerk.desktop"}) {
    const auto r = run("desktop-file-validate " + quoted(root() / "usr/share/applications" / entry));
    EXPECT_EQ(r.status, 0) << entry << "\n" << r.out;
    EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
    const std::string text = readFile(root() / "usr/share/applications" / entry);
    // The leading line break ties each key to the start of a line. Without it "Name=" would also
    // be found inside "GenericName=".
    for (const char* key : {"\nName=", "\nName[de]=", "\nComment=", "\nComment[de]=", "\nIcon=treberon\n",
                            "\nCategories=", "\nKeywords=", "\nKeywords[de]="}) {
      EXPECT_NE(text.find(key), std::string::npos) << entry << " lacks " << key;
    }
  }
  const fs::path metainfo = root() / "usr/share/metainfo/org.treberon.Treberon.metainfo.xml";
  // With --no-net the check does not fetch the links in the file, so the result does not depend on
  // a connection.
  const auto r = run("appstreamcli validate --no-net " + quoted(metainfo));
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string text = readFile(metainfo);
  EXPECT_NE(text.find("<release version=\"" TREBERON_VERSION "\" date=\"" TREBERON_RELEASE_DATE "\">"),
            std::string::npos);
  EXPECT_NE(text.find("<p xml:lang=\"de\">"), std::string::npos);
  // Each screenshot is one of docs/screenshots.
  const std::regex image("<image>[^<]*/([^/<]+)</image>");
  int screenshots = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), image), end; it != end; ++it, ++screenshots) {
    EXPECT_TRUE(fs::is_regular_file(fs::path(TREBERON_SOURCE_DIR) / "docs/screenshots" / (*it)[1].str()))
        << (*it)[1];
  }
  // Without this the loop above would pass when no image is listed at all.
  EXPECT_GE(screenshots, 1);
}

TEST_F(Package, LintianFindsNoError) {
  if (fakes::runCommand("command -v lintian").status != 0) GTEST_SKIP() << "lintian is not installed";
  const auto r = run("lintian --allow-root --no-tag-display-limit " + quoted(deb_));
  std::istringstream lines(r.out);
  // Goes by the lines and not by lintian's exit status. Only those starting with "E: " fail the
  // test; warnings, which start with "W: ", are let through.
  for (std::string line; std::getline(lines, line);) EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
}

// The unpacked treberon on a display of its own, with an empty home.
class InstalledProgram : public Package {
 protected:
  void SetUp() override {
    Package::SetUp();
    // A failed ASSERT leaves only the function it stands in, so the base class's failure has to be
    // asked for here. Otherwise a display would be started for a package that is not there.
    if (HasFatalFailure()) return;
    if (fakes::runCommand("command -v Xvfb && command -v xwininfo").status != 0) {
      GTEST_SKIP() << "Xvfb and xwininfo are needed to see the windows";
    }
    server_ = std::make_unique<XvfbServer>(work.path() / "display.txt", kStartMs);
    ASSERT_FALSE(server_->display().empty()) << readFile(work.path() / "display.txt");
    // Only the home is made, not the Treberon folder in it, as making that is the program's own
    // task in these tests.
    fs::create_directory(home());
  }

  fs::path home() const { return work.path() / "home"; }
  fs::path folder() const { return home() / "Treberon"; }

  // The path goes in front of the arguments as the program's own name. HOME leads to the test's
  // empty home, so the folder the program makes is the one folder() returns, and its output is
  // kept for the failure texts.
  std::unique_ptr<ChildProcess> start(const fs::path& exe, const std::string& output,
                                      std::vector<std::string> args = {}) const {
    args.insert(args.begin(), exe.string());
    return std::make_unique<ChildProcess>(args,
                                          Environment{{"DISPLAY", server_->display()},
                                                      {"HOME", home().string()},
                                                      {"QT_QPA_PLATFORM", "xcb"},
                                                      {"TREBERON_HOME", std::nullopt},
                                                      {"XDG_CONFIG_HOME", std::nullopt},
                                                      {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}},
                                          work.path() / output);
  }
  // Lists the whole window tree with each title in quotes, which is why the searches include the
  // quotes. If xwininfo fails the text is empty and a wait simply tries again.
  std::string windows() const {
    return fakes::runCommand("xwininfo -display " + server_->display() + " -root -tree 2>/dev/null").out;
  }
  // The main window's caption: "Treberon V01.62B".
  bool mainWindowShown() const { return windows().find("\"" + forms::kMainCaption + "\"") != std::string::npos; }
  // Ends it as a signal from the desktop does; its exit status.
  static int stop(ChildProcess& program) {
    program.signal(SIGTERM);
    const auto status = program.waitForExit(kExitMs);
    // Gives -1 both when the program is still running after the limit and when a signal ended it,
    // so comparing with 0 accepts only an orderly exit.
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
  }
  // Started until its window shows, then ended.
  void startAndStop(const fs::path& exe, const std::string& output) {
    auto program = start(exe, output);
    // A failure here ends this helper but not the test that called it. The program is then
    // released by its unique_ptr.
    ASSERT_TRUE(waitUntil([&] { return mainWindowShown(); }, kStartMs)) << windows() << readFile(work.path() / output);
    EXPECT_EQ(stop(*program), 0) << readFile(work.path() / output);
  }

  // Declared before the server and so destroyed after it: the display ends before the folder with
  // its output file is deleted.
  fakes::TempDir work;
  std::unique_ptr<XvfbServer> server_;
};

TEST_F(InstalledProgram, FirstStartMakesTheFolderFromTheTemplateAndTellsWhereItIs) {
  auto program = start(root() / "usr/bin/treberon", "first.txt");
  ASSERT_TRUE(waitUntil([&] { return mainWindowShown(); }, kStartMs)) << windows() << readFile(work.path() / "first.txt");
  EXPECT_TRUE(waitUntil([&] { return windows().find("\"Informationen\"") != std::string::npos; }, kStartMs))
      << "the notice of the new folder";
  // Checked while the program runs, because .treberon.lock exists only until the orderly end
  // below.
  for (const char* file : {"Setup/Setup.txt", "Rezepte/Beispiel-Infusion.rzt", "Batch/Heizung-Ein.bat",
                           "Graphics/Thermo20.jpg", "Help/Help.html", ".treberon.lock"}) {
    EXPECT_TRUE(fs::is_regular_file(folder() / file)) << file;
  }
  EXPECT_TRUE(fs::is_directory(folder() / "Temperatur"));
  EXPECT_EQ(readFile(folder() / "Rezepte/Beispiel-Infusion.rzt"),
            readFile(root() / "usr/share/treberon/Rezepte/Beispiel-Infusion.rzt"));
  EXPECT_EQ(stop(*program), 0);
  EXPECT_FALSE(fs::exists(folder() / ".treberon.lock")) << "released at the end";
  // The prefix stays as installed.
  for (const auto& entry : fs::recursive_directory_iterator(root() / "usr/share/treberon")) {
    EXPECT_NE(entry.path().filename(), ".treberon-shipped");
  }
}

TEST_F(InstalledProgram, BrewersRecipeSurvivesASecondStartAndAnUpdate) {
  startAndStop(root() / "usr/bin/treberon", "first.txt");
  const fs::path recipe = folder() / "Rezepte/Beispiel-Infusion.rzt";
  ASSERT_TRUE(fs::is_regular_file(recipe));
  // An added line makes the recipe differ from the shipped one, which is how an overwrite by
  // either of the later starts would be noticed.
  const std::string mine = readFile(recipe) + "Meine Rast\r\n";
  writeFile(recipe, mine);

  startAndStop(root() / "usr/bin/treberon", "second.txt");
  EXPECT_EQ(readFile(recipe), mine);

  // The newer version: another root with a changed example and a new recipe.
  fakes::TempDir newer;
  ASSERT_EQ(run("cp -a " + quoted(root() / "usr") + " " + quoted(newer.path())).status, 0);
  writeFile(newer / "usr/share/treberon/Rezepte/Beispiel-Infusion.rzt", "ein neues Beispiel\r\n");
  writeFile(newer / "usr/share/treberon/Rezepte/Beispiel-Neu.rzt", "neu\r\n");
  // Started from the new root, so the program uses the template beside it. Both rules are then
  // seen at once: the edited recipe is kept though its example changed, and the recipe that is new
  // is added.
  startAndStop(newer / "usr/bin/treberon", "update.txt");
  EXPECT_EQ(readFile(recipe), mine);
  EXPECT_EQ(readFile(folder() / "Rezepte/Beispiel-Neu.rzt"), "neu\r\n");
}

TEST_F(InstalledProgram, SecondInstanceOnTheSameFolderIsRefusedAndWritesNothing) {
  // The setup file exists only after a first start, so the program runs once before the relays can
  // be switched on in it.
  startAndStop(root() / "usr/bin/treberon", "first.txt");
  // The batch-file relays on: the shipped files note every switching in Batch/.
  switchOnBatchRelays(folder() / "Setup/Setup.txt");
  auto first = start(root() / "usr/bin/treberon", "running.txt");
  const fs::path relayLog = folder() / "Batch/Relais-Protokoll.txt";
  // Settled: every load switched off once (the fourth load's file comes last).
  ASSERT_TRUE(waitUntil([&] { return mainWindowShown() && readFile(relayLog).find("Pumpe aus") != std::string::npos; },
                        kStartMs))
      << windows() << readFile(work.path() / "running.txt");
  const std::string relays = readFile(relayLog);
  // Taken only after the first instance has settled. A relay switched later by it would look like
  // a write of the second instance.
  const auto before = snapshot(folder());

  auto second = start(root() / "usr/bin/treberon", "second.txt");
  const std::string refusal = "Treberon läuft bereits mit dem Ordner " + folder().string();
  ASSERT_TRUE(waitUntil([&] { return readFile(work.path() / "second.txt").find(refusal) != std::string::npos; },
                        kStartMs))
      << readFile(work.path() / "second.txt");
  EXPECT_EQ(changes(before, snapshot(folder())), std::vector<std::string>{});
  EXPECT_EQ(readFile(relayLog), relays) << "the second instance switched relays";
  second->signal(SIGTERM);
  EXPECT_TRUE(second->waitForExit(kExitMs).has_value());
  // Compared again after the end, since a refused instance could still write or remove something,
  // such as the other's lock, on its way out.
  EXPECT_EQ(changes(before, snapshot(folder())), std::vector<std::string>{});
  EXPECT_EQ(stop(*first), 0);
}

TEST_F(InstalledProgram, CrashedProgramLeavesNoLockBehind) {
  startAndStop(root() / "usr/bin/treberon", "first.txt");
  auto crashed = start(root() / "usr/bin/treberon", "crashed.txt");
  ASSERT_TRUE(waitUntil([&] { return mainWindowShown(); }, kStartMs));
  crashed->signal(SIGKILL);
  ASSERT_TRUE(crashed->waitForExit(kExitMs).has_value());
  ASSERT_TRUE(fs::exists(folder() / ".treberon.lock")) << "the lock of the killed program is still there";
  // Waits for the killed program's window to leave the display. While it is still listed,
  // startAndStop would take it for the window of the new start and send the signal too early.
  waitUntil([&] { return !mainWindowShown(); }, kExitMs);
  startAndStop(root() / "usr/bin/treberon", "after.txt");
}

TEST_F(InstalledProgram, FuehlwerkFindsTheSameFolderAndWritesItsTemperatureFileThere) {
  // A folder with only the temperature file of an earlier brew: the shipped files join it.
  writeFile(folder() / "Temperatur/log.txt", "03.01.2027 10:00:00;65.5\r\n");
  fs::create_directory(work.path() / "runtime", work.path());
  // The XDG rules ask for a runtime folder that only its owner can enter, so the mode is set
  // explicitly and does not depend on the work folder or the umask.
  fs::permissions(work.path() / "runtime", fs::perms::owner_all);
  auto bridge = std::make_unique<ChildProcess>(
      std::vector<std::string>{(root() / "usr/bin/fuehlwerk").string()},
      Environment{{"DISPLAY", server_->display()},
                  {"HOME", home().string()},
                  {"QT_QPA_PLATFORM", "xcb"},
                  {"TREBERON_HOME", std::nullopt},
                  {"XDG_RUNTIME_DIR", (work.path() / "runtime").string()},
                  {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}},
      work.path() / "fuehlwerk.txt");
  // xwininfo prints the title followed by the window's instance and class in brackets. Matching
  // the instance as well keeps another window with the same title from counting.
  ASSERT_TRUE(waitUntil([&] { return windows().find("\"Fuehlwerk\": (\"fuehlwerk\"") != std::string::npos; }, kStartMs))
      << windows() << readFile(work.path() / "fuehlwerk.txt");
  // Its default temperature file is the folder's: reset at the start.
  EXPECT_TRUE(waitUntil([&] { return readFile(folder() / "Temperatur/log.txt").find("65.5") == std::string::npos; },
                        kStartMs))
      << readFile(folder() / "Temperatur/log.txt");
  EXPECT_TRUE(fs::is_regular_file(folder() / "Setup/Setup.txt"));
  EXPECT_TRUE(fs::is_regular_file(folder() / "Rezepte/Beispiel-Infusion.rzt"));
  bridge->signal(SIGTERM);
  EXPECT_TRUE(bridge->waitForExit(kExitMs).has_value());
}

// The build's program folder still runs in place (a copy of it, so that the
// build's own folder stays as it is): its own folder, not ~/Treberon/, and
// the batch relays' default files found in it.
TEST_F(InstalledProgram, ProgramFolderOfTheBuildRunsInPlace) {
  const fs::path inPlace = work.path() / "ProgramDir";
  ASSERT_EQ(run("cp -a " + quoted(TREBERON_PROGRAM_DIR) + " " + quoted(inPlace)).status, 0);
  // The build's folder may have been used before. An old relay log would already hold "Pumpe aus"
  // and end the wait below before this program had switched anything. Removing a file that is not
  // there is no error.
  for (const char* stale : {".treberon.lock", ".treberon-shipped", "Batch/Relais-Protokoll.txt"}) fs::remove(inPlace / stale);
  for (const auto& entry : fs::directory_iterator(inPlace / "Batch")) {
    if (entry.path().extension() == ".zustand") fs::remove(entry.path());
  }
  // Takes the setup from the sources, so that settings changed in the build's folder have no
  // influence on the test.
  fs::copy_file(fs::path(TREBERON_SOURCE_DIR) / "data/ProgramDir/Setup/Standard_Setup.txt", inPlace / "Setup/Setup.txt",
                fs::copy_options::overwrite_existing);
  switchOnBatchRelays(inPlace / "Setup/Setup.txt");
  auto program = start(inPlace / "treberon", "inplace.txt");
  ASSERT_TRUE(waitUntil(
      [&] { return mainWindowShown() && readFile(inPlace / "Batch/Relais-Protokoll.txt").find("Pumpe aus") != std::string::npos; },
      kStartMs))
      << windows() << readFile(work.path() / "inplace.txt");
  // The lock shows which folder the program has chosen, so it is looked for while the program
  // still runs.
  EXPECT_TRUE(fs::exists(inPlace / ".treberon.lock"));
  EXPECT_FALSE(fs::exists(folder())) << "no ~/Treberon/ for a program folder";
  EXPECT_NE(readFile(inPlace / "Batch/Relais-Protokoll.txt").find("Heizung aus"), std::string::npos);
  EXPECT_FALSE(fs::exists(inPlace / ".treberon-shipped")) << "a program folder is its own template";
  EXPECT_EQ(stop(*program), 0) << readFile(work.path() / "inplace.txt");
}

}  // namespace
}  // namespace treberon::testing

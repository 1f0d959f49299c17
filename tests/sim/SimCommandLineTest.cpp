// treberon-sim as a brewer calls it: a child process on a program folder,
// which it only reads, writing into an out folder of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "program/Program.h"
#include "core/Text.h"
#include "fakes/CommandRun.h"
#include "fakes/NamedPipe.h"
#include "process/BrewJournal.h"
#include "fakes/TempDir.h"
#include "links/TemperatureAcquisition.h"

namespace treberon {
namespace {

namespace fs = std::filesystem;
using SimResult = fakes::CommandRun;

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every entry under `root` and the root itself, links not followed: its
// kind, rights, size and the times of its last change of content and of
// state, and the bytes of a file or the target of a link. A rewrite with
// the same bytes, a change of rights or a file made and removed again in a
// folder all show.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  const auto describe = [](const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return std::string("gone");
    std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
                       std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + " " +
                       std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec) + " ";
    if (S_ISREG(st.st_mode)) what += fileBytes(p);
    if (S_ISLNK(st.st_mode)) what += fs::read_symlink(p).string();
    return what;
  };
  entries["."] = describe(root);
  // By name as it stands: fs::relative would follow the links.
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    entries[e.path().lexically_relative(root).string()] = describe(e.path());
  }
  return entries;
}

// The names that differ between two snapshots, or nothing.
std::vector<std::string> changes(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
  std::vector<std::string> changed;
  for (const auto& [name, what] : before) {
    const auto now = after.find(name);
    if (now == after.end()) {
      changed.push_back("removed: " + name);
    } else if (now->second != what) {
      changed.push_back("changed: " + name);
    }
  }
  for (const auto& [name, what] : after) {
    if (!before.count(name)) changed.push_back("added: " + name);
  }
  return changed;
}

// The folder that "Ausgabeordner: …" of the summary names.
fs::path namedOutFolder(const std::string& out) {
  const std::string label = "Ausgabeordner: ";
  const auto at = out.find(label);
  if (at == std::string::npos) return {};
  return out.substr(at + label.size(), out.find('\n', at) - at - label.size());
}

std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().rfind(prefix, 0) == 0) found.push_back(it->path());
  }
  return found;
}

class SimCommandLine : public ::testing::Test {
 protected:
  SimCommandLine() {
    for (const char* folder : {"Temperatur", "Setup", "log", "Rezepte"}) fs::create_directories(dir / folder);
    fs::copy_file(TREBERON_EXAMPLE_RECIPE, dir / "Rezepte/Beispiel-Infusion.rzt");
  }
  // Run with $TMPDIR in a folder of the test, so that a run without --out
  // leaves nothing in the machine's temp folder.
  SimResult sim(const std::string& arguments) const {
    return fakes::runCommand("TMPDIR=" + tmp.path().string() + " " + std::string(TREBERON_SIM_EXE) + " " + arguments +
                             " 2>&1");
  }
  std::string recipe() const { return " --recipe " + (dir / "Rezepte/Beispiel-Infusion.rzt").string(); }
  std::string common() const { return "--dir " + dir.path().string() + " --out " + out.path().string() + recipe(); }
  // The brewer's folder as a brewer has it: the example program folder, a
  // sensor's reading, an old brew log, start settings, the journal of a
  // crashed brew and one that an earlier simulator left; a link and a named
  // pipe among the recipes.
  void furnishBrewersFolder() {
    const fs::path example = fs::path(TREBERON_EXAMPLE_RECIPE).parent_path().parent_path();
    fs::copy(example, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    dir.write("Temperatur/log.txt", "01.01.27 10:00:00;0;21.50\r\n");
    dir.write("log/log_Alt_01012027100000.log", "01.01.27 10:00:00;0;0;0;0;21.5;52.0\r\n");
    dir.write(Program::kJournalFile, "left by a real brew\r\n");
    dir.write(Program::kDryRunJournalFile, "left by an earlier simulator\r\n");
    fs::create_symlink("Beispiel-Infusion.rzt", dir / "Rezepte/Verweis.rzt");
    ASSERT_TRUE(fakes::makeNamedPipe(dir / "Rezepte/Rohr.rzt"));
    // Start settings as Button17 saves them, made by a dry run of their own.
    fakes::TempDir scratch;
    ASSERT_EQ(sim("--dir " + dir.path().string() + " --out " + scratch.path().string() + recipe() +
                  " --max-hours 0.01 --press 1:Button17")
                  .status,
              0);
    fs::copy_file(scratch / "Setup/settings.txt", dir / "Setup/settings.txt");
  }
  fakes::TempDir dir;
  fakes::TempDir out;
  fakes::TempDir tmp;
};

TEST_F(SimCommandLine, ARecipeRunsToItsEndWithItsBrewerCallsAndATrace) {
  const auto trace = out / "trace.txt";
  const SimResult r = sim(common() + " --start-temp 56 --answer-after 30 --trace " + trace.string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\tcaptioned\tRast wurde beendet!\\r\\rJodprobe machen\\r\\r- OK um Brauvorgang fortzusetzen."),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\tinformation\tBrauvorgang wurde beendet \\r- mit OK fortsetzen!"), std::string::npos);
  EXPECT_NE(r.out.find("Rast 3: Aufheizen"), std::string::npos);
  EXPECT_NE(r.out.find("Rechenzeit:"), std::string::npos);
  const auto lines = text::splitLines(out.read("trace.txt"));
  ASSERT_GT(lines.size(), 3600u) << "an hour and more of virtual seconds";
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ';'), 9) << lines[0];
  EXPECT_NE(lines.back().find(";Stopped"), std::string::npos) << lines.back();
  // The brew log of the recipe was written, into the out folder.
  EXPECT_EQ(filesStartingWith(out / "log", "log_Beispiel-Infusion_").size(), 1u);
  EXPECT_TRUE(filesStartingWith(dir / "log", "log_").empty());
}

TEST_F(SimCommandLine, TheSetupFileOfTheFolderStaysAsItWas) {
  dir.write("Setup/Setup.txt", "Installationsverzeichnis;Standard\r\n");
  // 0.1 hours are six virtual minutes, far less than the recipe needs. Reaching the limit still
  // counts as success, hence status 0.
  ASSERT_EQ(sim(common() + " --max-hours 0.1").status, 0);
  EXPECT_EQ(dir.read("Setup/Setup.txt"), "Installationsverzeichnis;Standard\r\n");
}

TEST_F(SimCommandLine, BadArgumentsAndFoldersExitWithStatus2) {
  const std::string cases[] = {
      "",
      "--dir",
      "--dir /nonexistent/treberon",
      common() + " --kettle watts=viel",
      common() + " --kettle farbe=blau",
      common() + " --max-hours 0",
      common() + " --unbekannt 1",
      "--dir " + dir.path().string() + " --recipe /nonexistent.rzt",
      common() + " --out ''",
      common() + " --out",
  };
  for (const auto& args : cases) {
    const SimResult r = sim(args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
    EXPECT_NE(r.out.find("treberon-sim: "), std::string::npos) << args;
  }
}

TEST_F(SimCommandLine, WhatCannotRunGivesTheProgramsMessageAndStatus2) {
  fakes::TempDir bare;  // no folder Temperatur: no reading will ever come
  dir.write("Rezepte/Halb.rzt", "57\r\n10\r\n63\r\n");
  // Each case pairs arguments with a text its message must contain, such as the file or option at
  // fault. The status is 2 in all of them, so the text alone tells whether the right check refused
  // the run.
  const struct {
    std::string args;
    const char* said;
  } cases[] = {
      {"--dir " + bare.path().string(), "liefert keinen Messwert"},
      {"--dir " + dir.path().string() + " --recipe " + (dir / "Rezepte/Halb.rzt").string(), "Halb.rzt"},
      {common() + " --max-hours 1e300", "--max-hours"},
      {common() + " --press 10:BitBtn99", "BitBtn99"},
      {common() + " --press BitBtn3", "--press"},
      {common() + " --timer-start -5", "--timer-start"},
      {common() + " --queue a,b,c,d,e,f", "fünf"},
      {common() + " --cut bald", "--cut"},
  };
  for (const auto& c : cases) {
    const SimResult r = sim(c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST_F(SimCommandLine, HelpPrintsTheUsage) {
  for (const char* flag : {"--help", "-h"}) {
    const SimResult r = sim(flag);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.rfind("Aufruf: treberon-sim", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("--press"), std::string::npos);
    EXPECT_NE(r.out.find("--out"), std::string::npos);
  }
}

TEST_F(SimCommandLine, PausedAndResumedByItsButtonsAtTheirSeconds) {
  const auto trace = out / "trace.txt";
  const SimResult r = sim(common() + " --start-temp 56 --press 900:BitBtn2 --press 960:BitBtn1 --trace " + trace.string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("900\tpress\tBitBtn2"), std::string::npos) << r.out;
  std::string at899, at900, at961;
  for (const auto& line : text::splitLines(out.read("trace.txt"))) {
    if (line.rfind("899;", 0) == 0) at899 = line;
    if (line.rfind("900;", 0) == 0) at900 = line;
    if (line.rfind("961;", 0) == 0) at961 = line;
  }
  EXPECT_NE(at899.find(";Running"), std::string::npos) << at899;
  EXPECT_NE(at900.find(";Paused"), std::string::npos) << at900;
  EXPECT_NE(at961.find(";Running"), std::string::npos) << at961;
}

// Seconds of "H:MM:SS" after `label` in the run's summary.
int summarySeconds(const std::string& out, const std::string& label) {
  const auto at = out.find(label);
  if (at == std::string::npos) return -1;
  int h = 0, m = 0, sec = 0;
  // Reads right behind the label, so "0:12:30" gives 12 * 60 + 30 = 750. A missing label or an
  // incomplete time gives -1, which no real duration can be.
  if (std::sscanf(out.c_str() + at + label.size(), "%d:%d:%d", &h, &m, &sec) != 3) return -1;
  return h * 3600 + m * 60 + sec;
}

// The second of the first trace line whose rest (fourth field) is `rest`.
int firstSecondInRest(const std::string& trace, int rest) {
  for (const auto& line : text::splitLines(trace)) {
    std::size_t field = 0;
    // Steps behind three semicolons to the fourth field: in "120;45.0;63;2;..." field becomes 4, 9
    // and then 12, where the 2 stands. Each line needs at least three semicolons, since npos + 1
    // would start again at 0.
    for (int k = 0; k < 3; ++k) field = line.find(';', field) + 1;
    // stoi stops at the semicolon, so the whole line can be passed to read its leading second.
    if (std::stoi(line.substr(field)) == rest) return std::stoi(line);
  }
  return -1;
}

TEST_F(SimCommandLine, ARunCutShortGoesOnInItsRestWithItsTimeAtTheNextRunInTheSameOutFolder) {
  // A journal of the brewer's own, from a crash of the program: dry runs keep it as it is.
  const std::string brewersJournal = "left by a real brew\r\n";
  dir.write(Program::kJournalFile, brewersJournal);
  // Cut 40 minutes in, in the second rest (63 °C for 35 minutes).
  const SimResult cut = sim(common() + " --start-temp 56 --answer-after 30 --cut 2400");
  ASSERT_EQ(cut.status, 0) << cut.out;
  EXPECT_NE(cut.out.find("abgebrochen"), std::string::npos) << cut.out;
  EXPECT_NE(cut.out.find("ein Lauf mit --out " + out.path().string() + " setzt ihn fort"), std::string::npos)
      << cut.out;
  const auto journal = parseJournal(out.read(Program::kDryRunJournalFile));
  ASSERT_TRUE(journal) << out.read(Program::kDryRunJournalFile);
  ASSERT_EQ(journal->rest, 2);
  ASSERT_TRUE(journal->reached);
  const int minutesRun = static_cast<int>(journal->elapsedMs / 60000);
  ASSERT_GT(minutesRun, 0);
  EXPECT_FALSE(fs::exists(dir / Program::kDryRunJournalFile)) << "the journal is the out folder's";

  // Another out folder knows nothing of the brew: it starts afresh.
  fakes::TempDir other;
  const SimResult fresh = sim("--dir " + dir.path().string() + " --out " + other.path().string() + " --max-hours 0.01");
  EXPECT_EQ(fresh.out.find("unterbrochen"), std::string::npos) << fresh.out;

  // Started again on a cooled mash, without a recipe: the question takes it up.
  const auto trace = out / "trace.txt";
  const SimResult again = sim("--dir " + dir.path().string() + " --out " + out.path().string() +
                              " --start-temp 40 --trace " + trace.string());
  ASSERT_EQ(again.status, 0) << again.out;
  EXPECT_NE(again.out.find("\tplaced\tDer Brauvorgang \"Beispiel-Infusion\" wurde in Rast 2 nach " +
                           std::to_string(minutesRun) + " min unterbrochen (am "),
            std::string::npos)
      << again.out;
  EXPECT_EQ(again.out.find("press\tBitBtn1"), std::string::npos) << "no fresh start: " << again.out;
  const std::string lines = out.read("trace.txt");
  EXPECT_EQ(firstSecondInRest(lines, 1), -1) << "rest 1 is done";
  const int start = firstSecondInRest(lines, 2);
  const int heating = summarySeconds(again.out, "Rast 2: Aufheizen ");
  ASSERT_GT(heating, 60) << "the cooled mash is heated to 63 °C first: " << again.out;
  // After the heating, what was left of the 35 minutes.
  const int restSeconds = firstSecondInRest(lines, 3) - start - heating;
  EXPECT_NEAR(restSeconds, (35 - minutesRun) * 60, 62) << again.out;
  EXPECT_EQ(lines.substr(lines.rfind(';')), ";Stopped\n");
  EXPECT_FALSE(fs::exists(out / Program::kDryRunJournalFile)) << "the brew has ended";
  EXPECT_EQ(dir.read(Program::kJournalFile), brewersJournal) << "the brewer's journal was never touched";
}

TEST_F(SimCommandLine, AWeldedHeaterRelayBoilsTheKettleButNoHotter) {
  const auto trace = out / "trace.txt";
  ASSERT_EQ(sim(common() + " --kettle stuck_on=1 --max-hours 3 --trace " + trace.string()).status, 0);
  double hottest = 0;
  for (const auto& line : text::splitLines(out.read("trace.txt"))) hottest = std::max(hottest, std::stod(line.substr(line.find(';') + 1)));
  EXPECT_GT(hottest, 99.0);
  EXPECT_LE(hottest, 100.0);
}

TEST_F(SimCommandLine, TheBrewersFolderStaysByteForByteThroughRunsCutsAndResumes) {
  furnishBrewersFolder();
  const auto before = snapshot(dir.path());
  fakes::TempDir elsewhere;
  const std::string d = "--dir " + dir.path().string();
  const std::string o = " --out " + out.path().string();
  const std::string resumed = " --out " + (elsewhere / "fortgesetzt").string();  // made by the cut
  const std::string queue =
      " --queue " + (dir / "Rezepte/Beispiel-Infusion.rzt").string() + "," + (dir / "Rezepte/Verweis.rzt").string();
  const struct {
    const char* what;
    std::string args;
    const char* said;
  } runs[] = {
      {"a whole brew in a new folder under $TMPDIR, with a trace",
       d + recipe() + " --start-temp 56 --trace " + (elsewhere / "trace.txt").string(), "Ausgabeordner: "},
      {"a queue, and the start settings saved by their button", d + o + queue + " --start-temp 60 --press 2:Button17",
       "Settings wurden überschrieben!"},
      {"the settings reset by their button", d + o + recipe() + " --start-temp 56 --press 600:Button2",
       "Einstellungen auf Standardeinstellungen zurücksetzen?"},
      {"a run cut short", d + resumed + recipe() + " --start-temp 56 --cut 2400", "abgebrochen"},
      {"its resume", d + resumed + " --start-temp 40", "wurde in Rast 2 nach "},
      {"a brew of the start settings, without a recipe", d + o + " --start-temp 56", "Brauvorgang wurde beendet"},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    const SimResult r = sim(run.args);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(run.said), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("gesperrt"), std::string::npos) << "every press was a click: " << r.out;
    EXPECT_EQ(changes(before, snapshot(dir.path())), std::vector<std::string>{}) << r.out;
  }
}

TEST_F(SimCommandLine, TheOutFolderHoldsTheLogTheTemperatureFileAndTheJournalAndTheSummaryNamesIt) {
  furnishBrewersFolder();
  // Without --out: a new folder under $TMPDIR, named in the summary.
  const SimResult cut = sim("--dir " + dir.path().string() + recipe() + " --start-temp 56 --cut 2400");
  ASSERT_EQ(cut.status, 0) << cut.out;
  const fs::path named = namedOutFolder(cut.out);
  ASSERT_FALSE(named.empty()) << cut.out;
  EXPECT_EQ(named.parent_path(), tmp.path());
  EXPECT_EQ(named.filename().string().rfind("treberon-sim-", 0), 0u) << named;
  EXPECT_EQ(named.filename().string().size(), std::string("treberon-sim-XXXXXX").size()) << named;
  EXPECT_NE(cut.out.find("ein Lauf mit --out " + named.string() + " setzt ihn fort"), std::string::npos) << cut.out;
  EXPECT_TRUE(fs::is_regular_file(named / ".treberon-sim"));
  EXPECT_EQ(fs::status(named).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
      << "the copy of the SetupFile may hold passwords";

  // The brew log, the sensor's readings and the journal.
  const auto logs = filesStartingWith(named / "log", "log_Beispiel-Infusion_");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_GT(fs::file_size(logs[0]), 1000u);
  const auto readings = text::splitLines(fileBytes(named / "Temperatur/log.txt"));
  ASSERT_FALSE(readings.empty());
  EXPECT_EQ(readings.back().find(TemperatureAcquisition::kInitialLine), std::string::npos) << readings.back();
  EXPECT_EQ(readings.back().find("21.50"), std::string::npos) << "not the brewer's reading: " << readings.back();
  const auto journal = parseJournal(fileBytes(named / Program::kDryRunJournalFile));
  ASSERT_TRUE(journal);
  EXPECT_EQ(journal->rest, 2);

  // What the engine reads, copied: files of their own, not links; not the
  // brewer's journals, not the pipe, not the brewer's logs and readings.
  for (const char* file : {"Setup/Setup.txt", "Setup/Standard_Setup.txt", "Setup/settings.txt",
                           "Rezepte/Beispiel-Infusion.rzt", "Rezepte/Verweis.rzt", "log/Test-Log.log"}) {
    EXPECT_EQ(fs::symlink_status(named / file).type(), fs::file_type::regular) << file;
    EXPECT_EQ(fileBytes(named / file), fileBytes(dir / file)) << file;
  }
  EXPECT_FALSE(fs::exists(named / Program::kJournalFile));
  EXPECT_FALSE(fs::exists(fs::symlink_status(named / "Rezepte/Rohr.rzt")));
  EXPECT_FALSE(fs::exists(named / "log/log_Alt_01012027100000.log"));

  // Named again, it is taken up: the brew goes on and ends, its journal goes.
  const SimResult again = sim("--dir " + dir.path().string() + " --out " + named.string() + " --start-temp 40");
  ASSERT_EQ(again.status, 0) << again.out;
  EXPECT_NE(again.out.find("wurde in Rast 2 nach "), std::string::npos) << again.out;
  EXPECT_EQ(namedOutFolder(again.out), named);
  EXPECT_FALSE(fs::exists(named / Program::kDryRunJournalFile));
  EXPECT_FALSE(filesStartingWith(named / "log", "log_Beispiel-Infusion_").empty());
  // The log viewer's copy of the running brew's log, made as it ended.
  EXPECT_TRUE(fs::is_regular_file(named / "log/temp.log"));
  std::size_t folders = 0;
  for (const auto& e : fs::directory_iterator(tmp.path())) folders += e.is_directory() ? 1 : 0;
  EXPECT_EQ(folders, 1u) << "no second folder for the resume";
}

TEST_F(SimCommandLine, AnOutFolderTakenUpAgainFollowsTheBrewersFolderAndKeepsItsJournal) {
  furnishBrewersFolder();
  ASSERT_EQ(sim(common() + " --start-temp 56 --cut 2400").status, 0);
  ASSERT_TRUE(fs::exists(out / Program::kDryRunJournalFile));
  // Since then the brewer has a new recipe and no start settings; the out
  // folder holds what an earlier brewer's folder had.
  dir.write("Rezepte/Neu.rzt", fileBytes(dir / "Rezepte/Beispiel-Infusion.rzt"));
  fs::remove(dir / "Setup/settings.txt");
  out.write("Rezepte/Fremd.rzt", "57\r\n");
  out.write("Setup/Alt/Setup.txt", "x\r\n");
  const auto unchanged = fs::last_write_time(out / "Setup/Setup.txt");

  const SimResult again = sim("--dir " + dir.path().string() + " --out " + out.path().string() + " --max-hours 0.01");
  EXPECT_NE(again.out.find("wurde in Rast 2 nach "), std::string::npos) << "the journal was kept: " << again.out;
  EXPECT_EQ(fileBytes(out / "Rezepte/Neu.rzt"), fileBytes(dir / "Rezepte/Neu.rzt"));
  for (const char* gone : {"Setup/settings.txt", "Rezepte/Fremd.rzt", "Setup/Alt"}) {
    EXPECT_FALSE(fs::exists(out / gone)) << gone;
  }
  // A copy that already holds the brewer's bytes is not written again.
  EXPECT_EQ(fs::last_write_time(out / "Setup/Setup.txt"), unchanged);
}

TEST_F(SimCommandLine, AnOutFolderNotOursOrInTheProgramFolderIsRefusedAndLeftAsItWas) {
  fakes::TempDir elsewhere;
  elsewhere.write("brauer/Notizen.txt", "meins\r\n");
  elsewhere.write("datei.txt", "x");
  const auto theirs = snapshot(elsewhere.path());
  const auto brewers = snapshot(dir.path());
  const struct {
    fs::path out;
    const char* said;
  } cases[] = {
      {elsewhere / "brauer", "ist nicht leer und stammt nicht von treberon-sim"},
      {elsewhere / "datei.txt", "ist kein Ordner"},
      {elsewhere / "fehlt/neu", "kann nicht angelegt werden"},
      {dir.path(), "liegt im Programmordner"},
      {dir / "Temperatur", "liegt im Programmordner"},
      {dir / "neu", "liegt im Programmordner"},
      {dir.path().parent_path(), "liegt im Programmordner"},  // holds it
  };
  for (const auto& c : cases) {
    const SimResult r = sim("--dir " + dir.path().string() + " --out " + c.out.string() + recipe());
    EXPECT_EQ(r.status, 2) << c.out << "\n" << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << c.out << "\n" << r.out;
  }
  EXPECT_EQ(changes(theirs, snapshot(elsewhere.path())), std::vector<std::string>{});
  EXPECT_EQ(changes(brewers, snapshot(dir.path())), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST_F(SimCommandLine, ARunThatCannotStartLeavesNoOutFolderBehind) {
  fakes::TempDir elsewhere;
  const fs::path made = elsewhere / "neu";
  for (const std::string& out : {std::string(), " --out " + made.string()}) {
    const SimResult r = sim("--dir " + dir.path().string() + out + recipe() + " --press 10:BitBtn99");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("BitBtn99"), std::string::npos) << r.out;
  }
  const SimResult r = sim("--dir " + dir.path().string() + " --out " + made.string() + recipe() +
                          " --trace " + (elsewhere / "fehlt/trace.txt").string());
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_FALSE(fs::exists(made));
  EXPECT_TRUE(fs::is_empty(tmp.path()));
  // An empty folder that was there stays; it is ours now.
  const SimResult empty = sim(common() + " --press 10:BitBtn99");
  EXPECT_EQ(empty.status, 2) << empty.out;
  EXPECT_TRUE(fs::is_directory(out.path()));
}

TEST_F(SimCommandLine, AnInstallFolderNamedInTheSetupFileIsNotFollowed) {
  // The first line moves the program to that folder once the SetupFile is
  // loaded; the factory settings, loaded by "Button2", say the same.
  fakes::TempDir installed;
  const fs::path example = fs::path(TREBERON_EXAMPLE_RECIPE).parent_path().parent_path();
  std::string setup = fileBytes(example / "Setup/Setup.txt");
  setup = "Installationsverzeichnis;" + installed.path().string() + "/" + setup.substr(setup.find("\r\n"));
  dir.write("Setup/Setup.txt", setup);
  dir.write("Setup/Standard_Setup.txt", setup);
  const auto brewers = snapshot(dir.path());
  const auto theirs = snapshot(installed.path());
  const SimResult r = sim(common() + " --start-temp 56 --press 600:Button2");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Hinweis: Das Installationsverzeichnis \"" + installed.path().string() + "/\""),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Einstellungen auf Standardeinstellungen"), std::string::npos) << r.out;
  EXPECT_EQ(filesStartingWith(out / "log", "log_Beispiel-Infusion_").size(), 1u);
  EXPECT_EQ(changes(theirs, snapshot(installed.path())), std::vector<std::string>{});
  EXPECT_EQ(changes(brewers, snapshot(dir.path())), std::vector<std::string>{});
}

TEST_F(SimCommandLine, TheCopiesMayBeWrittenAndRemovedWhateverRightsTheBrewersFilesHave) {
  furnishBrewersFolder();
  fs::permissions(dir / "Setup", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  fs::permissions(dir / "Setup/Setup.txt", fs::perms::owner_read, fs::perm_options::replace);
  const SimResult r = sim(common() + " --start-temp 56 --max-hours 0.2");
  EXPECT_EQ(r.status, 0) << r.out;
  // The copies may be written and removed by the run that owns them.
  EXPECT_NE(fs::status(out / "Setup").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_NE(fs::status(out / "Setup/Setup.txt").permissions() & fs::perms::owner_write, fs::perms::none);
  const SimResult again = sim(common() + " --start-temp 56 --max-hours 0.2");
  EXPECT_EQ(again.status, 0) << again.out;
  fs::permissions(dir / "Setup", fs::perms::owner_all, fs::perm_options::add);
}

}  // namespace
}  // namespace treberon

// treberon-sim as a brewer calls it: a child process on a program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program/Program.h"
#include "core/Text.h"
#include "fakes/CommandRun.h"
#include "process/BrewJournal.h"
#include "fakes/TempDir.h"

namespace treberon {
namespace {

using SimResult = fakes::CommandRun;

// Runs the built program with these arguments and hands back its exit status and output. 2>&1
// joins the error stream to r.out, so a test finds a message whichever stream it went to. Nothing
// quotes the arguments, so a path in them must have no spaces.
SimResult sim(const std::string& arguments) {
  return fakes::runCommand(std::string(TREBERON_SIM_EXE) + " " + arguments + " 2>&1");
}

// Each test gets a new fixture, so traces, journals and logs left in dir by one test play no part
// in the next. A test that calls sim twice relies on the opposite: the second run finds what the
// first left in the folder.
class SimCommandLine : public ::testing::Test {
 protected:
  SimCommandLine() {
    for (const char* folder : {"Temperatur", "Setup", "log", "Rezepte"}) std::filesystem::create_directories(dir / folder);
    std::filesystem::copy_file(TREBERON_EXAMPLE_RECIPE, dir / "Rezepte/Beispiel-Infusion.rzt");
  }
  // The arguments of a valid run. Tests append to them, so in a failing case the appended option
  // alone is at fault.
  std::string common() const { return "--dir " + dir.path().string() + " --recipe " + (dir / "Rezepte/Beispiel-Infusion.rzt").string(); }
  fakes::TempDir dir;
};

TEST_F(SimCommandLine, ARecipeRunsToItsEndWithItsBrewerCallsAndATrace) {
  const auto trace = dir / "trace.txt";
  const SimResult r = sim(common() + " --start-temp 56 --answer-after 30 --trace " + trace.string());
  ASSERT_EQ(r.status, 0) << r.out;
  // The doubled backslashes are meant: the output shows a carriage return as the two characters
  // \r, which keeps a message on one line.
  EXPECT_NE(r.out.find("\tcaptioned\tRast wurde beendet!\\r\\rJodprobe machen\\r\\r- OK um Brauvorgang fortzusetzen."),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\tinformation\tBrauvorgang wurde beendet \\r- mit OK fortsetzen!"), std::string::npos);
  EXPECT_NE(r.out.find("Rast 3: Aufheizen"), std::string::npos);
  EXPECT_NE(r.out.find("Rechenzeit:"), std::string::npos);
  const auto lines = text::splitLines(dir.read("trace.txt"));
  ASSERT_GT(lines.size(), 3600u) << "an hour and more of virtual seconds";
  // Nine semicolons make ten fields. The tests here read the second first, the temperature second,
  // the rest fourth and the state last, so a moved field breaks them.
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ';'), 9) << lines[0];
  EXPECT_NE(lines.back().find(";Stopped"), std::string::npos) << lines.back();
  // The brew log of the recipe was written.
  bool logged = false;
  for (const auto& e : std::filesystem::directory_iterator(dir / "log")) {
    // rfind with position 0 is a test for the beginning of the name; what follows the recipe's
    // name is left open.
    logged = logged || e.path().filename().string().rfind("log_Beispiel-Infusion_", 0) == 0;
  }
  EXPECT_TRUE(logged);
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
  };
  for (const auto& args : cases) {
    const SimResult r = sim(args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
    // The prefix shows that the program itself refused the arguments; a status of 2 alone could
    // come from elsewhere.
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
  }
}

TEST_F(SimCommandLine, PausedAndResumedByItsButtonsAtTheirSeconds) {
  const auto trace = dir / "trace.txt";
  // The pause lasts from second 900 to 960. The trace is read one second before it, in its first
  // second and one second after the resume.
  const SimResult r = sim(common() + " --start-temp 56 --press 900:BitBtn2 --press 960:BitBtn1 --trace " + trace.string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("900\tpress\tBitBtn2"), std::string::npos) << r.out;
  std::string at899, at900, at961;
  for (const auto& line : text::splitLines(dir.read("trace.txt"))) {
    // The semicolon belongs to the prefix: without it, 899 would also match second 8990. A second
    // missing from the trace leaves its string empty, and the expectation below fails.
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

TEST_F(SimCommandLine, ARunCutShortGoesOnInItsRestWithItsTimeAtTheNextRun) {
  // A journal of the brewer's own, from a crash of the program: dry runs keep it as it is.
  const std::string brewersJournal = "left by a real brew\r\n";
  dir.write(Program::kJournalFile, brewersJournal);
  // Cut 40 minutes in, in the second rest (63 °C for 35 minutes).
  const SimResult cut = sim(common() + " --start-temp 56 --answer-after 30 --cut 2400");
  ASSERT_EQ(cut.status, 0) << cut.out;
  EXPECT_NE(cut.out.find("abgebrochen"), std::string::npos) << cut.out;
  const auto journal = parseJournal(dir.read(Program::kDryRunJournalFile));
  ASSERT_TRUE(journal) << dir.read(Program::kDryRunJournalFile);
  // The cut must fall inside rest 2 with its temperature reached; only then is the elapsed time a
  // part of the 35 minutes.
  ASSERT_EQ(journal->rest, 2);
  ASSERT_TRUE(journal->reached);
  // Whole minutes, rounded down as in the program's question: 754000 ms give 12. With 0 the test
  // could not tell a resumed rest from one started afresh.
  const int minutesRun = static_cast<int>(journal->elapsedMs / 60000);
  ASSERT_GT(minutesRun, 0);

  // Started again on a cooled mash, without a recipe: the question takes it up.
  const auto trace = dir / "trace.txt";
  const SimResult again = sim("--dir " + dir.path().string() + " --start-temp 40 --trace " + trace.string());
  ASSERT_EQ(again.status, 0) << again.out;
  EXPECT_NE(again.out.find("\tplaced\tDer Brauvorgang \"Beispiel-Infusion\" wurde in Rast 2 nach " +
                           std::to_string(minutesRun) + " min unterbrochen (am "),
            std::string::npos)
      << again.out;
  EXPECT_EQ(again.out.find("press\tBitBtn1"), std::string::npos) << "no fresh start: " << again.out;
  const std::string lines = dir.read("trace.txt");
  EXPECT_EQ(firstSecondInRest(lines, 1), -1) << "rest 1 is done";
  const int start = firstSecondInRest(lines, 2);
  // Taken from the summary, because the trace counts heating and holding alike as rest 2.
  const int heating = summarySeconds(again.out, "Rast 2: Aufheizen ");
  ASSERT_GT(heating, 60) << "the cooled mash is heated to 63 °C first: " << again.out;
  // After the heating, what was left of the 35 minutes.
  const int restSeconds = firstSecondInRest(lines, 3) - start - heating;
  // The dropped part of a minute explains the tolerance: after 12 min 34 s, 1346 s are left, but
  // (35 - 12) * 60 gives 1380. The two seconds above a minute allow for the steps of the trace.
  EXPECT_NEAR(restSeconds, (35 - minutesRun) * 60, 62) << again.out;
  EXPECT_EQ(lines.substr(lines.rfind(';')), ";Stopped\n");
  EXPECT_FALSE(std::filesystem::exists(dir / Program::kDryRunJournalFile)) << "the brew has ended";
  EXPECT_EQ(dir.read(Program::kJournalFile), brewersJournal) << "the brewer's journal was never touched";
}

TEST_F(SimCommandLine, AWeldedHeaterRelayBoilsTheKettleButNoHotter) {
  const auto trace = dir / "trace.txt";
  ASSERT_EQ(sim(common() + " --kettle stuck_on=1 --max-hours 3 --trace " + trace.string()).status, 0);
  double hottest = 0;
  // The temperature is the second field; stod stops at the semicolon behind it. An empty trace
  // leaves hottest at 0 and fails the lower bound.
  for (const auto& line : text::splitLines(dir.read("trace.txt"))) hottest = std::max(hottest, std::stod(line.substr(line.find(';') + 1)));
  EXPECT_GT(hottest, 99.0);
  EXPECT_LE(hottest, 100.0);
}

}  // namespace
}  // namespace treberon

// treberon-tune as the brewer runs it, as a child process on a program
// folder of the test's own.
#include <gtest/gtest.h>

#include "TuneFixture.h"
#include "core/FileIo.h"
#include "fakes/CommandRun.h"

namespace treberon::tune {
namespace {

namespace fs = std::filesystem;

// Runs the tuning program as a child process and judges it by its exit status, its German output
// and what it leaves in the Setup folder. Each test that needs a program folder copies the shipped
// one into a temporary directory, so runs don't see each other's files. The tests expect status 0
// for success, 1 for a log that can't be fitted and 2 for wrong arguments. The folder listings
// reveal extra files as well as missing ones.
fakes::CommandRun tune(const std::string& arguments) {
  return fakes::runCommand(std::string(TREBERON_TUNE_EXE) + " " + arguments + " 2>&1");
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // A directory iterator gives its entries in no specified order; sorting lets the tests compare
  // whole lists and pick a name by position.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TuneCommand, TheExampleLogIsFittedAndTunedAndApplied) {
  fakes::TempDir dir;
  testing::copyShippedProgramFolder(dir.path());
  const std::string before = dir.read("Setup/Setup.txt");
  const std::string folder = "--dir '" + dir.path().string() + "' --log '" + (dir / "log/Test-Log.log").string() +
                             "' --recipe '" + testing::threeRestRecipe(dir / "Rezepte") + "' --threads 3";
  // The run without --apply comes first, on the same folder, so that the unchanged Setup.txt and
  // listing can be checked before the second run writes.
  const auto dry = tune(folder);
  ASSERT_EQ(dry.status, 0) << dry.out;
  // 2495 rows have 2494 steps of 5 s between them: 12470 s, or 3:27:50.
  EXPECT_NE(dry.out.find("Kessel aus dem Log (2495 Zeilen, 3:27:50)"), std::string::npos) << dry.out;
  EXPECT_NE(dry.out.find("Fehler der Anpassung"), std::string::npos);
  EXPECT_NE(dry.out.find("Vorhersage mit den jetzigen Einstellungen"), std::string::npos);
  EXPECT_EQ(dir.read("Setup/Setup.txt"), before) << "without --apply nothing is written";
  EXPECT_EQ(namesIn(dir / "Setup"), (std::vector<std::string>{"Setup.txt", "Standard_Setup.txt"}));

  const auto applied = tune(folder + " --apply");
  ASSERT_EQ(applied.status, 0) << applied.out;
  ASSERT_NE(applied.out.find("Das SetupFile wurde geändert"), std::string::npos) << applied.out;
  EXPECT_NE(applied.out.find("Zeile 27 Puls- / Gradientbereich"), std::string::npos) << applied.out;
  EXPECT_NE(dir.read("Setup/Setup.txt"), before);
  const auto names = namesIn(dir / "Setup");
  ASSERT_EQ(names.size(), 3u);
  // The stamp in the copy's name isn't known here, so it is found by position: '.' sorts before
  // '_' and "Se" before "St", which puts the copy between Setup.txt and Standard_Setup.txt.
  EXPECT_EQ(names[1].rfind("Setup_vor_Anpassung_", 0), 0u);
  EXPECT_EQ(dir.read("Setup/" + names[1]), before);
}

TEST(TuneCommand, WithoutALogTheNewestBrewLogIsFitted) {
  fakes::TempDir dir;
  testing::copyShippedProgramFolder(dir.path());
  const std::string log = testing::brewLogOf(testing::kettle(30, 2500, 20), testing::exampleRecipe());
  // The copied folder already holds the shipped Test-Log.log, so the program has a choice to make,
  // and the output must name this file.
  dir.write("log/log_Beispiel_03012027120000.log", log);
  const auto r = tune("--dir '" + dir.path().string() + "' --litres 30");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("log_Beispiel_03012027120000.log"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("litres: 30.0 (angegeben)"), std::string::npos) << r.out;
}

struct BadLogFile {
  const char* name;
  // There is no expected text per case, since each of these logs must lead to the same message.
  std::string bytes;
};

class BadLogFiles : public ::testing::TestWithParam<BadLogFile> {};

TEST_P(BadLogFiles, GetTheMessageAndNoFileIsWritten) {
  fakes::TempDir dir;
  testing::copyShippedProgramFolder(dir.path());
  dir.write("log/schlecht.log", GetParam().bytes);
  const std::string before = dir.read("Setup/Setup.txt");
  // --apply is given so that a write would be due if the log were accepted, and --recipe because
  // --apply without it is already refused with status 2.
  const auto r = tune("--dir '" + dir.path().string() + "' --log '" + (dir / "log/schlecht.log").string() +
                      "' --recipe '" + (dir / "Rezepte/Beispiel-Infusion.rzt").string() + "' --apply");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("lässt sich der Kessel nicht bestimmen"), std::string::npos) << r.out;
  EXPECT_EQ(dir.read("Setup/Setup.txt"), before);
  EXPECT_EQ(namesIn(dir / "Setup"), (std::vector<std::string>{"Setup.txt", "Standard_Setup.txt"}));
}

// A row such as "05.03.2016;09:12:05;1;1;0;0;17.86;57;" takes 39 bytes with its line end, so 40
// bytes hold about one row and 1000 about 25, some two minutes of brewing. A count beyond the
// log's size gives the whole log.
std::string exampleHead(std::size_t bytes) {
  return fileio::readAll(fs::path(TREBERON_SHIPPED_DIR) / "log/Test-Log.log")->substr(0, bytes);
}

INSTANTIATE_TEST_SUITE_P(Logs, BadLogFiles,
                         ::testing::Values(BadLogFile{"Empty", ""}, BadLogFile{"Cut", exampleHead(1000)},
                                           BadLogFile{"OtherColumns", "a;b;c\r\n1;2;3\r\n"},
                                           BadLogFile{"OneRow", exampleHead(40)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TuneCommand, WrongArgumentsAreTold) {
  const auto noDir = tune("--log x.log");
  EXPECT_EQ(noDir.status, 2);
  EXPECT_NE(noDir.out.find("--dir fehlt"), std::string::npos) << noDir.out;
  // /tmp need not be a program folder: the missing --recipe is what has to be reported.
  const auto applyAlone = tune("--dir /tmp --apply");
  EXPECT_EQ(applyAlone.status, 2);
  EXPECT_NE(applyAlone.out.find("--apply braucht --recipe"), std::string::npos) << applyAlone.out;
  // The "-3" has to be taken as the value of --litres and refused as an amount, not read as
  // another option.
  const auto litres = tune("--dir /tmp --litres -3");
  EXPECT_EQ(litres.status, 2);
  EXPECT_NE(litres.out.find("Keine gültige Menge"), std::string::npos) << litres.out;
}

}  // namespace
}  // namespace treberon::tune

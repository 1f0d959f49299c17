// treberon-import as a brewer calls it: a child process on copies of the
// samples; its listing and recipes are those of the tab.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "config/RecipeText.h"
#include "core/Text.h"
#include "fakes/CommandRun.h"
#include "fakes/TempDir.h"
#include "kbh/KbhDatabaseSource.h"
#include "kbh/KbhPlans.h"
#include "kbh/KbhTestBrews.h"
#include "kbh/KbhTestDatabase.h"

namespace treberon {
namespace {

// What treberon-import printed on each of its two outputs, and its exit status.
struct CommandRun {
  // Minus one until a run has filled it in, so an unused result cannot pass for exit status 0.
  int status = -1;
  std::string out;
  std::string err;
};

// The fixture runs the built program through a shell and keeps inputs, outputs and its error text
// in one temporary folder, which a test gets fresh.
class ImportCommand : public ::testing::Test {
 protected:
  // The error output goes to a file so that the two streams stay apart; each run overwrites it.
  // The arguments are pasted in unquoted, so paths and values used here must be free of spaces and
  // shell characters.
  CommandRun run(const std::string& arguments) {
    const fakes::CommandRun r = fakes::runCommand(std::string(TREBERON_IMPORT_EXE) + " " + arguments + " 2>" +
                                                  (dir / "err.txt").string());
    return {r.status, r.out, dir.read("err.txt")};
  }
  // Works on a copy, so the stored sample stays as it is. copy_file throws if the target exists,
  // so a test can fetch a given sample once.
  std::filesystem::path sample(const char* name) {
    const auto target = dir / name;
    std::filesystem::copy_file(std::filesystem::path(TREBERON_KBH_SAMPLES) / name, target);
    return target;
  }
  fakes::TempDir dir;
};

TEST_F(ImportCommand, ListsTheBrewInUtf8AsTheTabShowsIt) {
  const auto db = sample("kbh-v1-db23-vorlage.sqlite");
  const CommandRun r = run(db.string() + " --list");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string expected = text::joinCrLf(
      {"Datensatz: 1 / 1", "ID: 1", "Name: Beispielsud", "Einmaischen - 57°C - 0 min.",
       "Eiweißrast (57°) - 57°C - 10 min.", "Maltoserast (60°-65°) - 63°C - 35 min.",
       "Verzuckerung (70°-75°) - 72°C - 20 min.", "Abmaischen (78°) - 78°C - 0 min.", "", "",
       std::string(58, '='), "", "Gesamtkochdauer - 90 min.", "", "Vorderwürzhopfen :", "31.65 g - Perle", "",
       "Hopfengabe nach :", "90 min. - 20.24 g - Tettnanger", "", "Nachisomerisierungszeit - 10 min.", ""});
  // Byte for byte, including the CRLF line ends and the umlauts in UTF-8, and nothing else may be
  // printed to this output.
  EXPECT_EQ(r.out, expected);
}

TEST_F(ImportCommand, WritesEachPlanAsTheExportDoes) {
  const auto db = sample("kbh-v2-db2009-beispiel.sqlite");
  // These options repeat the flags passed to the program below; a value changed in one place must
  // be changed in the other, or the recipes differ.
  kbh::PlanOptions options;
  options.stirMash = true;
  options.boilPointC = "98";
  options.stirOnS = "60";
  options.stirOffS = "30";
  // Index 0 is the position in the list, while --brew 1 in the command is the ID of the brew; in
  // this sample both mean the same one.
  const kbh::BrewSelection s = kbh::KbhDatabaseSource(db, kbh::linkedSqlite()).select(kbh::BrewFilter::All, 0);
  const std::pair<const char*, kbh::Plan> plans[] = {
      {"mash", kbh::Plan::Mash}, {"boil", kbh::Plan::Boil}, {"combined", kbh::Plan::Combined}};
  for (const auto& [word, plan] : plans) {
    SCOPED_TRACE(word);
    const auto out = dir / (std::string(word) + ".rzt");
    const CommandRun r = run(db.string() + " --brew 1 --plan " + word + " -o " + out.string() +
                      " --boil-point 98 --stir-mash --stir-on 60 --stir-off 30");
    EXPECT_EQ(r.status, 0) << r.err;
    // The expected text is built in this process by the same plan code, so what is tested is how
    // the program reads its options, picks the brew and writes the file, not the contents of the
    // plan.
    EXPECT_EQ(dir.read(out.filename().string()), encodeRecipeText(kbh::buildPlan(s.brew, plan, options)));
  }
}

TEST_F(ImportCommand, BadInputGivesTheMessageAndExitTwo) {
  dir.write("kaputt.sqlite", "keine Datenbank");
  dir.write("leer.sqlite", "");
  std::filesystem::create_directories(dir / "ordner.sqlite");
  // Opening a pipe that nobody writes to would wait forever, so the program has to turn it down by
  // its file type before reading from it.
  ASSERT_EQ(mkfifo((dir / "pipe.sqlite").c_str(), 0600), 0);
  const auto db = sample("kbh-v1-db23-vorlage.sqlite");
  // A brew with a rest in °F: refused, nothing written.
  const auto hot = dir / "heiss.sqlite";
  std::filesystem::copy_file(db, hot);
  // The number 152 is a plausible °F value but is taken as °C, outside 0 to 110. The message names
  // the rest by its number and name, so the brewer can find it.
  kbhtest::runSql(hot, "UPDATE Rasten SET RastTemp = 152 WHERE ID = 2;");
  // A database error while the brew is read: no recipe either.
  const auto noHops = dir / "ohne-hopfen.sqlite";
  std::filesystem::copy_file(db, noHops);
  // The brew itself can still be found; the error comes up later, when its hops are read. The
  // message therefore names the brew as well as the missing table.
  kbhtest::runSql(noHops, "DROP TABLE Hopfengaben;");
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {(dir / "kaputt.sqlite").string() + " --list", "Fehler der KBH-Datenbank: Die Datei ist keine SQLite-Datenbank."},
      {(dir / "leer.sqlite").string() + " --list", "ist leer."},
      {(dir / "ordner.sqlite").string() + " --list", "ist ein Ordner"},
      {(dir / "pipe.sqlite").string() + " --list", "ist keine gewöhnliche Datei"},
      {hot.string() + " --brew 1 --plan mash -o " + (dir / "x.rzt").string(),
       "treberon-import: Kein Rezept importiert, nichts geschrieben:\ntreberon-import: Sud 1 „Beispielsud“, Rast 2 "
       "„Maltoserast (60°-65°)“: Temperatur 152 °C liegt nicht zwischen 0 und 110 °C."},
      {noHops.string() + " --brew 1 --plan mash -o " + (dir / "x.rzt").string(),
       "treberon-import: Sud 1 „Beispielsud“: Fehler der KBH-Datenbank: Es fehlt die Tabelle Hopfengaben."},
      {(dir / "fehlt.sqlite").string() + " --list", "gibt es nicht"},
      {db.string() + " --brew 7 --plan mash -o " + (dir / "x.rzt").string(), "Kein Sud mit der ID 7"},
      {db.string() + " --list --filter oft", "Unbekannter Filter: oft"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CommandRun r = run(c.arguments);
    EXPECT_EQ(r.status, 2);
    // The messages are searched for as parts, since most rows give only the telling piece and
    // leave out the path.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // The rows that ask for a recipe share this one target, so a single check after the loop covers
  // them all.
  EXPECT_FALSE(std::filesystem::exists(dir / "x.rzt"));
}

// A combined recipe without room for the whole boil is written, and the
// command line says what it lacks.
TEST_F(ImportCommand, SaysWhatDoesNotFitTheRecipe) {
  // Seven rests, two hop additions and the ten minutes after the boil need more than the ten
  // places of a combined recipe. The end of the boil and the isomerisation are what falls out.
  kbhtest::TestBrew brew;
  for (int i = 1; i <= 7; ++i) brew.rests.push_back({kbhtest::quoted("R" + std::to_string(i)), "65", "10"});
  brew.hops = {{false, "60", "10", "'Perle'"}, {false, "30", "10", "'Saaz'"}};
  brew.postIso = "10";
  const auto db = kbhtest::buildDatabase(dir, "lang.sqlite", kbhtest::databaseSql(kbhtest::Schema::V2Maischplan, {brew}));
  const CommandRun r = run(db.string() + " --brew 1 --plan combined -o " + (dir / "g.rzt").string());
  EXPECT_EQ(r.status, 0) << r.err;
  // What is missing is a hint and not an error, hence status 0. The comparison is exact, so no
  // second message may appear beside it.
  EXPECT_EQ(r.err, "treberon-import: Hinweis: Im Gesamtrezept (höchstens zehn Rasten) fehlt: Restkochzeit, "
                   "Isomerisierung.\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "g.rzt"));
}

TEST_F(ImportCommand, ListsTheRecipesOfABeerXmlFile) {
  std::filesystem::copy_file(TREBERON_BEERXML_EXAMPLE, dir / "rezepte.xml");
  const CommandRun r = run((dir / "rezepte.xml").string() + " --list");
  EXPECT_EQ(r.status, 0) << r.err;
  // For BeerXML the ID is the recipe's place in the file, counted from 1. One --list call prints
  // every recipe, and each has its own heading with the total.
  EXPECT_NE(r.out.find("Datensatz: 1 / 2\r\nID: 1\r\nName: Helles Lagerbier\r\n"), std::string::npos);
  EXPECT_NE(r.out.find("Datensatz: 2 / 2\r\nID: 2\r\nName: Weizen\r\n"), std::string::npos);
}

}  // namespace
}  // namespace treberon

// The sheet "KBH Rezept Import" in the whole program: opening a database,
// the filter and the scroll bar, the settings file, and the six conversions.
#include <gtest/gtest.h>

#include "config/RecipeText.h"
#include "core/Text.h"
#include "fakes/ProgramFixture.h"
#include "kbh/KbhDatabaseSource.h"
#include "kbh/KbhListing.h"
#include "kbh/KbhPlans.h"
#include "kbh/KbhTestBrews.h"
#include "kbh/KbhTestDatabase.h"
#include "kbh/KbhTexts.h"

namespace treberon {
namespace {

using Lines = std::vector<std::string>;

// Runs the whole program on a fake file dialog and fake notices. A test shows the sheet first,
// since that brings in the stored settings, and then opens a database.
class ImportTab : public ::testing::Test {
 protected:
  ImportTab() { fx.program->FormCreate(); }
  Form& f() { return fx.form1(); }
  std::string text(const char* edit) { return f().get<Edit>(edit).text(); }
  Lines listing() {
    const auto& lines = f().get<Memo>("memMaisch").lines();
    return Lines(lines.begin(), lines.end());
  }
  void open(const std::filesystem::path& db) {
    // The answer has to be in place before the click, which asks for the file.
    fx.files.choose(db.string());
    f().get<Button>("btnOpen").click();
  }
  void showTab() { f().get<PageControl>("PageControl1").selectPage("TabSheet5"); }
  // Searches all notices since the start, so a check that something was not said must come before
  // the step that says it.
  bool noticeSaid(const std::string& message) {
    for (const auto& n : fx.notice.shown()) {
      if (n.message == message) return true;
    }
    return false;
  }
  // Reads the sample without going through the form, which gives the expected values a source
  // independent of the fields under test.
  kbh::KbhBrew sampleBrew() { return kbh::KbhDatabaseSource(sample, kbh::linkedSqlite()).select(kbh::BrewFilter::All, 0).brew; }

  fakes::ProgramFixture fx;
  // Declared before sample, whose initialiser copies into this folder.
  fakes::TempDir data;
  std::filesystem::path sample = kbhtest::copySample(data, kbhtest::kSampleV1);
};

TEST_F(ImportTab, WithoutSettingsTheTabShowsNothing) {
  showTab();
  EXPECT_EQ(text("Edit89"), "");
  EXPECT_EQ(text("Edit90"), "");
  EXPECT_TRUE(listing().empty());
}

TEST_F(ImportTab, OpeningListsTheBrewAndSavesTheSettings) {
  showTab();
  open(sample);
  EXPECT_EQ(text("Edit90"), sample.string());
  EXPECT_EQ(text("Edit89"), "1 / 1");
  EXPECT_EQ(text("ebID"), "1");
  EXPECT_EQ(text("ebName"), "Beispielsud");
  EXPECT_EQ(listing(), kbh::listingLines(sampleBrew()));
  // One setting per line: the database, the export folder (none chosen yet), the two check boxes,
  // and the values of Edit91 and Edit92.
  EXPECT_EQ(fx.dir.read("Import/file.txt"), sample.string() + "\r\n\r\nFALSE\r\nFALSE\r\n9999\r\n0\r\n");
}

TEST_F(ImportTab, TheFilterAndTheScrollBarStepThroughTheBrews) {
  std::vector<kbhtest::TestBrew> brews;
  for (int i = 1; i <= 12; ++i) {
    kbhtest::TestBrew b;
    b.id = std::to_string(i);
    b.name = kbhtest::quoted("Sud " + std::to_string(i));
    // Three unbrewed and nine used-up brews, so the filter must change both the total and the brew
    // shown.
    b.status = i <= 3 ? 0 : 3;
    brews.push_back(b);
  }
  const auto db = kbhtest::buildDatabase(data, "zwoelf.sqlite", kbhtest::databaseSql(kbhtest::Schema::V2Rasten, brews));
  showTab();
  open(db);
  // Opening shows the last brew. The text counts from 1, while the scroll bar counts from 0: for
  // three brews its maximum is 2, and position 0 reads "1 / 3".
  EXPECT_EQ(text("Edit89"), "12 / 12");
  EXPECT_EQ(text("ebName"), "Sud 12");
  f().get<ComboBox>("ComboBox43").select(1);  // "ungebraut"
  EXPECT_EQ(text("Edit89"), "3 / 3");
  EXPECT_EQ(text("ebName"), "Sud 3");
  EXPECT_EQ(f().get<TrackBar>("ScrollBar1").max(), 2);
  f().get<TrackBar>("ScrollBar1").setPosition(0);
  EXPECT_EQ(text("Edit89"), "1 / 3");
  EXPECT_EQ(text("ebName"), "Sud 1");
}

TEST_F(ImportTab, AFilterWithoutMatchClearsTheFieldsAndConversionsRefuse) {
  showTab();
  open(sample);
  f().get<ComboBox>("ComboBox43").select(2);  // "gebraut": the sample is not brewed
  EXPECT_EQ(text("Edit89"), "");
  EXPECT_EQ(text("ebName"), "");
  EXPECT_EQ(text("ebID"), "");
  // The listing is replaced by the message, so no line of the brew shown before may remain.
  EXPECT_EQ(listing(), Lines{kbh::kNoBrewForFilter});
  f().get<Button>("Button3").click();
  EXPECT_TRUE(noticeSaid(kbh::kNoBrewShown));
  // The conversion must refuse and not fall back on the brew shown before the filter changed.
  EXPECT_FALSE(std::filesystem::exists(fx.dir / "Import/temp.rzt"));
}

TEST_F(ImportTab, ImportWritesTheFixedFilesAndLoadsTheRecipe) {
  showTab();
  open(sample);
  // Set before the import, because the plans depend on it; the options below carry the same choice
  // into the expected files.
  f().get<CheckBox>("CheckBox44").setChecked(true);
  const kbh::KbhBrew brew = sampleBrew();
  kbh::PlanOptions options;
  options.stirMash = true;
  f().get<Button>("Button12").click();
  // One click writes the mash, the boil and the combined plan, and each is compared byte for byte
  // with the plan built directly.
  EXPECT_EQ(fx.dir.read("Import/temp.rzt"), encodeRecipeText(kbh::mashPlan(brew, options)));
  EXPECT_EQ(fx.dir.read("Import/temp2.rzt"), encodeRecipeText(kbh::boilPlan(brew, options)));
  EXPECT_EQ(fx.dir.read("Import/temp3.rzt"), encodeRecipeText(kbh::buildPlan(brew, kbh::Plan::Combined, options)));
  EXPECT_EQ(fx.state().RecipeName, "temp");
  EXPECT_EQ(f().caption(), "Treberon V01.62B - temp");
  // Loaded: five mash rests, then first wort, the addition, isomerisation.
  for (int n = 1; n <= 8; ++n) EXPECT_TRUE(f().get<CheckBox>("Rastwahl" + std::to_string(n)).checked()) << n;
  // The combined plan has eight steps, so the ninth must be off.
  EXPECT_FALSE(f().get<CheckBox>("Rastwahl9").checked());
  EXPECT_EQ(f().get<Edit>("RastNameWahl2").text(), "Eiweißrast (57°)");
  EXPECT_EQ(f().get<Edit>("RastMeldeWahl6").text(), "31.65 g Perle");
  EXPECT_TRUE(f().get<CheckBox>("RuehrwerkWahl1").checked());
  // The settings were saved by the click on the check box.
  EXPECT_EQ(text::splitLines(fx.dir.read("Import/file.txt")).at(2), "TRUE");
}

TEST_F(ImportTab, ExportWritesTheChosenFileAndKeepsItsFolder) {
  showTab();
  open(sample);
  // The dialog is faked, so the target folder has to exist beforehand.
  std::filesystem::create_directories(data / "Rezepte");
  const auto target = data / "Rezepte" / "Kochen.rzt";
  fx.files.choose(target.string());
  f().get<Button>("Button5").click();
  ASSERT_FALSE(fx.files.shown().empty());
  // The suggested name joins the brew's name and the kind of plan; the user's choice of another
  // name decides where the file goes.
  EXPECT_EQ(fx.files.shown().back().fileName, "Beispielsud-Kochen.rzt");
  EXPECT_EQ(data.read("Rezepte/Kochen.rzt"), encodeRecipeText(kbh::boilPlan(sampleBrew(), {})));
  // Must stand before the second export, which does overwrite and leaves this notice in the list.
  EXPECT_FALSE(noticeSaid("Rezept wurde überschrieben!"));
  EXPECT_EQ(text::splitLines(fx.dir.read("Import/file.txt")).at(1), (data / "Rezepte").string());

  // The second export goes to the same file with the other plan, so the folder kept, the notice
  // and the replaced content can all be seen.
  fx.files.choose(target.string());
  f().get<Button>("Button4").click();
  EXPECT_EQ(fx.files.shown().back().folder, (data / "Rezepte").string());
  EXPECT_TRUE(noticeSaid("Rezept wurde überschrieben!"));
  EXPECT_EQ(data.read("Rezepte/Kochen.rzt"), encodeRecipeText(kbh::mashPlan(sampleBrew(), {})));
}

TEST_F(ImportTab, StoredSettingsComeBackWithoutBeingSaved) {
  const std::string stored = "/nicht/da.sqlite\r\n/tmp\r\nTRUE\r\nFALSE\r\n120\r\n30\r\n";
  // Has to be written before the sheet is shown, which is when the settings are read.
  fx.dir.write("import/file.txt", stored);
  showTab();
  // A stored database that is gone: the empty one of the program folder,
  // which has no brews (and is not created).
  EXPECT_EQ(text("Edit90"), (fx.dir / "import/no.sqlite").string());
  EXPECT_FALSE(std::filesystem::exists(fx.dir / "import/no.sqlite"));
  EXPECT_TRUE(f().get<CheckBox>("CheckBox44").checked());
  EXPECT_FALSE(f().get<CheckBox>("CheckBox51").checked());
  EXPECT_EQ(text("Edit91"), "120");
  EXPECT_EQ(text("Edit92"), "30");
  EXPECT_TRUE(listing().empty());
  // Filling the check boxes and fields from the file must not trigger the saving that a user's
  // click does; otherwise the missing database path would be replaced.
  EXPECT_EQ(fx.dir.read("import/file.txt"), stored);
}

TEST_F(ImportTab, StirrerSecondsAreCheckedWhenLeft) {
  showTab();
  open(sample);
  // A bad entry becomes 60 and not the value before it: on the first round the stored value was
  // 9999. 10000 is refused as too large.
  const struct {
    const char* entry;
    const char* kept;
    bool told;
  } cases[] = {{"abc", "60", true}, {"10000", "60", true}, {"45", "45", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // Counted and not searched for by text, because a notice of the first round would otherwise
    // satisfy the second.
    const std::size_t before = fx.notice.shown().size();
    Edit& on = f().get<Edit>("Edit91");
    on.setText(c.entry);
    // Leaving the field triggers the check and the saving.
    on.leave();
    EXPECT_EQ(on.text(), c.kept);
    EXPECT_EQ(fx.notice.shown().size() > before, c.told);
    EXPECT_EQ(text::splitLines(fx.dir.read("Import/file.txt")).at(4), c.kept);
  }
}

// A brew with a fault anywhere in its records gives no recipe: no file is
// written, the current recipe stays, and the message names brew, record and
// field.
TEST_F(ImportTab, ADamagedBrewLeavesTheCurrentRecipeAlone) {
  const struct {
    const char* what;
    const char* sql;
    std::string named;
  } cases[] = {
      {"a rest in °F", "UPDATE Rasten SET RastTemp = 152 WHERE ID = 2;",
       "Sud 1 „Beispielsud“, Rast 2 „Maltoserast (60°-65°)“: Temperatur 152 °C liegt nicht zwischen 0 und 110 °C."},
      {"a hop time that is text", "UPDATE Hopfengaben SET Zeit = 'bald' WHERE Vorderwuerze = 0;",
       "Kein Eintrag in DB vorhanden: Sud 1 „Beispielsud“, Hopfengaben Zeile 2: keine Zahl oder es fehlt die Spalte Zeit."},
      {"a boil time that is text", "UPDATE Sud SET KochdauerNachBitterhopfung = 'lang';",
       "Kein Eintrag in DB vorhanden: Sud 1 „Beispielsud“, Sud: keine Zahl oder es fehlt die Spalte "
       "KochdauerNachBitterhopfung."},
  };
  showTab();
  open(sample);
  // Imports the intact sample first, so there is a current recipe and a file that the failed
  // imports could spoil.
  f().get<Button>("Button12").click();
  const std::string loaded = fx.dir.read("Import/temp3.rzt");
  const std::string rest2 = text("RastNameWahl2");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy each round, so the faults do not add up and each message names just its own.
    const auto damaged = kbhtest::copySample(data, kbhtest::kSampleV1);
    kbhtest::runSql(damaged, c.sql);
    open(damaged);
    const std::size_t before = fx.notice.shown().size();
    for (const char* button : {"Button12", "Button6"}) f().get<Button>(button).click();
    ASSERT_GT(fx.notice.shown().size(), before);
    // The notice says that nothing was written and gives the reason after a carriage return. Only
    // the last one is compared, so the count above makes sure that it belongs to this round.
    EXPECT_EQ(fx.notice.shown().back().message, "Kein Rezept importiert, nichts geschrieben:\r" + c.named);
    EXPECT_EQ(fx.dir.read("Import/temp3.rzt"), loaded);
    EXPECT_EQ(text("RastNameWahl2"), rest2);
    // Removed so that the next round starts from a new copy.
    std::filesystem::remove(damaged);
  }
}

// An import that leaves steps out says which.
TEST_F(ImportTab, AnImportSaysWhatDidNotFit) {
  kbhtest::TestBrew brew;
  // Ten rests and the mash-in make eleven steps for ten places. The mash-in takes the first, so R1
  // lands in the second, R9 in the tenth, and R10 is the one left out.
  for (int i = 1; i <= 10; ++i) brew.rests.push_back({kbhtest::quoted("R" + std::to_string(i)), "65", "10"});
  const auto db = kbhtest::buildDatabase(data, "lang.sqlite", kbhtest::databaseSql(kbhtest::Schema::V1, {brew}));
  showTab();
  open(db);
  f().get<Button>("Button3").click();
  ASSERT_FALSE(fx.notice.shown().empty());
  EXPECT_EQ(fx.notice.shown().back().message, "Im Maischplan (höchstens zehn Rasten) fehlt: Rast 10 „R10“.");
  EXPECT_EQ(text("RastNameWahl10"), "R9");
}

}  // namespace
}  // namespace treberon

// The brewer's recipe commands and the start settings in the running
// program: dialogs, messages, RecipeName and the window title.
#include <gtest/gtest.h>

#include "config/FileSizeLimit.h"
#include "config/RecipeContent.h"
#include "core/Text.h"
#include "fakes/ProgramFixture.h"

namespace treberon {
namespace {

// Holds a program whose folders exist but whose FormCreate has not run yet. A test that needs a
// start settings file must write it before start(), because startup reads it.
class RecipeCommands : public ::testing::Test {
 protected:
  RecipeCommands() {
    std::filesystem::create_directories(fx.dir / "Rezepte");
    std::filesystem::create_directories(fx.dir / "Setup");
  }

  void start() { fx.program->FormCreate(); }
  MashScheduleSubsystem& schedule() { return fx.program->mashSchedule(); }
  // Goes through the form's own button, so the wiring is tested along with the command. BitBtn9
  // saves a recipe, BitBtn8 loads one and Button17 stores the start settings.
  void click(const std::string& name) { fx.form1().find(name)->click(); }
  std::string path(const std::string& relative) const { return (fx.dir / relative).string(); }
  // Gives the texts in the order shown. Kind and position of a notice have to be read from
  // fx.notice.shown().
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& layout : fx.notice.shown()) texts.push_back(layout.message);
    return texts;
  }

  fakes::ProgramFixture fx;
};

TEST_F(RecipeCommands, SavingAsWeizenWritesWeizenRztAndNamesTheWindow) {
  start();
  testing::fillEveryField(schedule().schedule);
  // An answer given to choose() serves one dialog. It has to be given again before the second save
  // below, or that dialog would count as cancelled.
  fx.files.choose(path("Rezepte/Weizen.rzt"));
  click("BitBtn9");
  // The file is compared byte for byte, so the UTF-8 lines of the test are first brought into
  // Windows-1252 with CR LF.
  EXPECT_EQ(fx.dir.read("Rezepte/Weizen.rzt"), text::toWindows1252(text::joinCrLf(testing::expectedRecipeLines())));
  EXPECT_EQ(fx.state().RecipeName, "Weizen");
  EXPECT_EQ(fx.form1().caption(), "Treberon V01.62B - Weizen");
  EXPECT_TRUE(messages().empty()) << "a new file is not announced";

  fx.files.choose(path("Rezepte/Weizen.rzt"));
  click("BitBtn9");
  EXPECT_EQ(messages(), std::vector<std::string>{"Rezept wurde überschrieben!"});
  EXPECT_EQ(fx.notice.shown().back().kind, NoticeKind::Information);
  EXPECT_EQ(fx.notice.shown().back().left, 20 + 350);
}

TEST_F(RecipeCommands, TheDialogsOfferRecipesFromTheFolderRezepte) {
  start();
  fx.files.choose(path("Rezepte/Pils.rzt"));
  click("BitBtn9");
  click("BitBtn9");  // cancelled
  click("BitBtn8");  // cancelled
  // Stops the test here if a dialog is missing, since the indexes 0 to 2 below would otherwise
  // reach past the end.
  ASSERT_EQ(fx.files.shown().size(), 3u);
  for (const FileDialogRequest& r : fx.files.shown()) {
    EXPECT_EQ(r.filter, "Rezept-Datei|*.rzt|Alle Dateien|*.*");
    EXPECT_EQ(r.defaultExtension, "rzt");
    EXPECT_EQ(r.folder, path("Rezepte"));
  }
  EXPECT_EQ(fx.files.shown()[0].kind, FileDialogKind::Save);
  EXPECT_EQ(fx.files.shown()[1].fileName, path("Rezepte/Pils.rzt")) << "the save dialog offers the last name";
  EXPECT_EQ(fx.files.shown()[2].kind, FileDialogKind::Open);
  EXPECT_EQ(fx.files.shown()[2].fileName, "") << "the load dialog starts without a name";
  EXPECT_EQ(fx.state().RecipeName, "Pils") << "a cancelled save changes nothing";
}

TEST_F(RecipeCommands, AnOpenDialogIsMovedBesideTheMainWindow50MsLater) {
  start();
  fx.form1().setPosition(100, 40);
  // The callback runs while the dialog is open. Time moves only through advance(), so nothing may
  // have happened after 49 ms and the move must come with the 50th.
  fx.files.cancel([&] {
    fx.scheduler.advance(49);
    EXPECT_TRUE(fx.dialogs.moves.empty());
    fx.scheduler.advance(1);
  });
  click("BitBtn8");
  // The dialog lands 200 to the right of the main window and 100 below its top: 100 + 200 = 300
  // and 40 + 100 = 140.
  EXPECT_EQ(fx.dialogs.moves, (std::vector<std::pair<int, int>>{{300, 140}}));
}

TEST_F(RecipeCommands, AFailedSaveTellsTheBrewerAndKeepsTheOldFile) {
  start();
  const std::string old = "alt\r\n";
  fx.dir.write("Rezepte/Weizen.rzt", old);
  fx.files.choose(path("Rezepte/Weizen.rzt"));
  {
    // The limit holds for every file this process writes, so the block ends it before the checks.
    // 64 bytes are too few for any recipe: the 130 line ends alone take 260.
    const testing::FileSizeLimit limit(64);
    click("BitBtn9");
  }
  EXPECT_EQ(fx.dir.read("Rezepte/Weizen.rzt"), old);
  ASSERT_EQ(fx.notice.shown().size(), 1u) << "no \"überschrieben\" for a file that was not replaced";
  EXPECT_EQ(fx.notice.shown()[0].kind, NoticeKind::Warning);
  EXPECT_EQ(messages()[0], "Das Rezept wurde nicht gespeichert:\rDie Datei \"" + path("Rezepte/Weizen.rzt") +
                               "\" konnte nicht geschrieben werden.\rEine vorhandene Datei dieses Namens ist unverändert.");
  // The name and the title are taken over after a successful save, so both still stand as they
  // were at startup.
  EXPECT_EQ(fx.state().RecipeName, "noname");
  EXPECT_EQ(fx.form1().caption(), "Treberon V01.62B");
}

TEST_F(RecipeCommands, LoadingNamesTheWindowAndShowsTheRestNames) {
  start();
  auto lines = testing::expectedRecipeLines();
  fx.dir.write("Rezepte/Dunkel.rzt", text::toWindows1252(text::joinCrLf(lines)));
  // Leaves the rest settings view first. Otherwise Button29 would be visible at the end even if
  // the load did not switch back.
  schedule().views.Button29Click();
  fx.files.choose(path("Rezepte/Dunkel.rzt"));
  click("BitBtn8");
  testing::expectEveryField(schedule().schedule);
  EXPECT_EQ(fx.state().RecipeName, "Dunkel");
  EXPECT_EQ(fx.form1().caption(), "Treberon V01.62B - Dunkel");
  EXPECT_EQ(fx.form1().get<CheckBox>("Rastwahl3").caption(), "Rast Ä3");
  EXPECT_TRUE(fx.form1().get<Button>("Button29").visible()) << "back in the rest settings view";
}

TEST_F(RecipeCommands, CancellingTheLoadStillShowsTheRestNames) {
  start();
  schedule().views.Button29Click();
  // Setting the name does not change the caption by itself. The caption follows when the click
  // brings the rest settings view back, which happens although no file was chosen.
  fx.form1().get<Edit>("RastNameWahl2").setText("Maltoserast");
  click("BitBtn8");
  EXPECT_EQ(fx.form1().get<CheckBox>("Rastwahl2").caption(), "Maltoserast");
  EXPECT_FALSE(fx.form1().get<Panel>("Panel13").visible());
  EXPECT_EQ(fx.state().RecipeName, "noname");
}

TEST_F(RecipeCommands, ALoadThatStopsQuotesTheLineAndKeepsTheName) {
  start();
  fx.files.choose(path("Rezepte/Pils.rzt"));
  click("BitBtn9");
  auto lines = testing::expectedRecipeLines();
  lines[44] = "vielleicht";
  fx.dir.write("Rezepte/kaputt.rzt", text::toWindows1252(text::joinCrLf(lines)));
  fx.files.choose(path("Rezepte/kaputt.rzt"));
  click("BitBtn8");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], "Die Datei \"" + path("Rezepte/kaputt.rzt") +
                               "\" wurde nur bis Zeile 44 geladen.\rZeile 45 \"vielleicht\" ist kein Wahrheitswert "
                               "(TRUE oder FALSE).");
  EXPECT_EQ(fx.notice.shown()[0].kind, NoticeKind::Warning);
  EXPECT_EQ(fx.state().RecipeName, "Pils");
  EXPECT_EQ(fx.form1().caption(), "Treberon V01.62B - Pils");
  EXPECT_TRUE(fx.form1().get<CheckBox>("Rastwahl1").checked()) << "lines before the stop are read";
}

TEST_F(RecipeCommands, ATypedNameOfAMissingFileChangesNothing) {
  start();
  // A value that differs from the default, so that a load which reset the rows before opening the
  // file would show.
  fx.form1().get<Edit>("Solltempwahl1").setText("64");
  fx.files.choose(path("Rezepte/Tippfehler.rzt"));
  click("BitBtn8");
  EXPECT_EQ(messages(), std::vector<std::string>{"Die Datei \"" + path("Rezepte/Tippfehler.rzt") +
                                                 "\" konnte nicht geöffnet werden."});
  EXPECT_EQ(fx.form1().get<Edit>("Solltempwahl1").text(), "64");
  EXPECT_EQ(fx.state().RecipeName, "noname");
}

TEST_F(RecipeCommands, StoringTheSettingsTwiceTellsTheSecondTime) {
  start();
  click("Button17");
  EXPECT_TRUE(messages().empty());
  // A settings file begins with the 130 lines of a recipe and adds 11 of its own.
  EXPECT_EQ(text::splitLines(fx.dir.read("Setup/settings.txt")).size(), 141u);
  click("Button17");
  EXPECT_EQ(messages(), std::vector<std::string>{"Settings wurden überschrieben!"});
  EXPECT_EQ(fx.form1().caption(), "Treberon V01.62B") << "the title does not change";
  EXPECT_EQ(fx.form1().get<Button>("Button17").hint(),
            "Setting speichern:\r\nAktuelle Rast- und Brauprozess-Einstellungen\r\nwerden als Start-Einstellungen "
            "übernommen.");
}

TEST_F(RecipeCommands, AFailedStoreOfTheSettingsTellsTheBrewer) {
  start();
  // Saving does not create a missing folder, so removing it makes the store fail for any user,
  // root included.
  std::filesystem::remove_all(fx.dir / "Setup");
  click("Button17");
  ASSERT_EQ(messages().size(), 1u);
  // rfind with position 0 matches at the start only, which leaves the rest of the message open.
  EXPECT_EQ(messages()[0].rfind("Die Settings wurden nicht gespeichert:", 0), 0u) << messages()[0];
}

TEST_F(RecipeCommands, StartupReadsTheStartSettings) {
  {
    // A second program writes the file into the folder of the first and is gone before that one
    // starts. What the checks find can therefore have come through the file alone.
    fakes::ProgramFixture before;
    before.program->FormCreate();
    testing::fillEveryField(before.program->mashSchedule().schedule);
    // These two values are not among the 130 fields of a recipe, so they prove that the lines
    // after the recipe part are read as well.
    before.state().SensorBatchChoice = 2;
    before.form1().get<CheckBox>("CheckBox37").setChecked(true);
    // The name is in capitals here and in small letters elsewhere; startup has to find the file in
    // either spelling.
    ASSERT_TRUE(before.program->mashSchedule().startSettings.SaveStartSettings(fx.dir / "Setup/SETTINGS.txt"));
  }
  start();
  testing::expectEveryField(schedule().schedule);
  EXPECT_EQ(fx.state().SensorBatchChoice, 2);
  EXPECT_TRUE(fx.form1().get<CheckBox>("CheckBox37").checked());
  EXPECT_EQ(fx.state().RecipeName, "noname");
  EXPECT_EQ(fx.form1().caption(), "Treberon V01.62B");
  EXPECT_EQ(fx.form1().get<CheckBox>("Rastwahl1").caption(), "Rast") << "the captions follow the names only on Button30";
  EXPECT_TRUE(messages().empty());
}

TEST_F(RecipeCommands, ABrokenStartSettingsFileIsReportedAndStartupGoesOn) {
  auto lines = testing::expectedRecipeLines();
  fx.dir.write("Setup/settings.txt", text::toWindows1252(text::joinCrLf(lines)));
  start();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].rfind("Die Start-Einstellungen wurden nicht vollständig geladen.\rDie Datei", 0), 0u);
  EXPECT_NE(messages()[0].find("Zeile 132 fehlt"), std::string::npos);
  EXPECT_TRUE(fx.program->StartTimer().enabled()) << "startup went on";
  testing::expectEveryField(schedule().schedule);
}

TEST_F(RecipeCommands, WithoutStartSettingsTheRowsKeepTheirDefaults) {
  start();
  // A missing start settings file is a normal start and gives no message, unlike one that breaks
  // off.
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(fx.form1().get<CheckBox>("Rastwahl1").caption(), "Rast") << "Button30 ran at startup";
  EXPECT_TRUE(fx.form1().get<Button>("Button29").visible());
  EXPECT_FALSE(fx.form1().get<Button>("Button30").visible());
}

}  // namespace
}  // namespace treberon

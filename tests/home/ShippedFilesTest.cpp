// The shipped files reach the brewer's folder once and never overwrite it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fakes/TempDir.h"
#include "home/ShippedFiles.h"

namespace treberon::home {
namespace {

namespace fs = std::filesystem;

// Two separate temporary folders stand for the two sides: the tests change shipped to play a newer
// version, and change folder() to play the brewer.
class ShippedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    shipped.write("Rezepte/Beispiel-Infusion.rzt", "Beispiel 1");
    shipped.write("Setup/Setup.txt", "Werkseinstellung");
    shipped.write("Batch/Heizung-Ein.bat", "#!/bin/sh\n");
    // The execute bit is set on the source so that the first test can see whether the copy keeps
    // it.
    fs::permissions(shipped / "Batch/Heizung-Ein.bat", fs::perms::owner_all);
    shipped.write("treberon", "ein Programm");  // top level: not the brewer's
    // Left empty on purpose: a folder without files has to arrive too, though it does not appear
    // in the added list.
    fs::create_directories(shipped / "Temperatur");
  }
  // Not created by SetUp; each test lays it out itself, in the state it needs.
  fs::path folder() const { return brewer / "Treberon"; }
  // A missing file reads as an empty string, so absence is checked with fs::exists instead.
  std::string read(const std::string& relative) const {
    std::ifstream in(folder() / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fakes::TempDir shipped;
  fakes::TempDir brewer;
};

TEST_F(ShippedFiles, FirstStartGetsEveryFileAndFolderButTheProgramsBeside) {
  fs::create_directory(folder());
  const ShippedResult result = addShippedFiles(shipped.path(), folder());
  EXPECT_EQ(result.error, "");
  // Whole vectors are compared, so this also fixes the order, sorted by path, and that folders are
  // not listed.
  EXPECT_EQ(result.added, (std::vector<std::string>{"Batch/Heizung-Ein.bat", "Rezepte/Beispiel-Infusion.rzt",
                                                     "Setup/Setup.txt"}));
  EXPECT_EQ(read("Rezepte/Beispiel-Infusion.rzt"), "Beispiel 1");
  EXPECT_TRUE(fs::is_directory(folder() / "Temperatur"));
  EXPECT_FALSE(fs::exists(folder() / "treberon"));
  EXPECT_NE(fs::status(folder() / "Batch/Heizung-Ein.bat").permissions() & fs::perms::owner_exec, fs::perms::none);
}

// Plays two starts with the brewer's work in between. An edited file keeps its text even where the
// shipped one changed, a file new to the shipped set arrives, and a deleted one stays away because
// the first start had already given it.
TEST_F(ShippedFiles, UpdateAddsNewFilesKeepsTheBrewersAndDoesNotBringBackWhatWasDeleted) {
  fs::create_directory(folder());
  addShippedFiles(shipped.path(), folder());
  std::ofstream(folder() / "Rezepte/Beispiel-Infusion.rzt", std::ios::trunc) << "mein Rezept";
  std::ofstream(folder() / "Setup/Setup.txt", std::ios::trunc) << "meine Einstellung";
  fs::remove(folder() / "Batch/Heizung-Ein.bat");
  // The newer version: a changed example, a new recipe, a new picture.
  shipped.write("Rezepte/Beispiel-Infusion.rzt", "Beispiel 2");
  shipped.write("Rezepte/Beispiel-Dekoktion.rzt", "neu");
  shipped.write("Graphics/treberon-48.png", "png");

  const ShippedResult result = addShippedFiles(shipped.path(), folder());
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.added, (std::vector<std::string>{"Graphics/treberon-48.png", "Rezepte/Beispiel-Dekoktion.rzt"}));
  EXPECT_EQ(read("Rezepte/Beispiel-Infusion.rzt"), "mein Rezept");
  EXPECT_EQ(read("Setup/Setup.txt"), "meine Einstellung");
  EXPECT_EQ(read("Rezepte/Beispiel-Dekoktion.rzt"), "neu");
  EXPECT_FALSE(fs::exists(folder() / "Batch/Heizung-Ein.bat"));
}

TEST_F(ShippedFiles, FolderLaidOutBeforeKeepsEveryFileItHas) {
  // A folder of an older version, without the list of files given.
  fs::create_directories(folder() / "Rezepte");
  std::ofstream(folder() / "Rezepte/Beispiel-Infusion.rzt") << "alt, vom Brauer geändert";
  const ShippedResult result = addShippedFiles(shipped.path(), folder());
  // The recipe already there is missing from the list, since a file that was found is not one that
  // was added.
  EXPECT_EQ(result.added, (std::vector<std::string>{"Batch/Heizung-Ein.bat", "Setup/Setup.txt"}));
  EXPECT_EQ(read("Rezepte/Beispiel-Infusion.rzt"), "alt, vom Brauer geändert");
}

TEST_F(ShippedFiles, NothingHappensWhenTheFolderIsItsOwnTemplateOrThereIsNone) {
  // Creating or removing an entry changes a folder's write time, so an equal time afterwards shows
  // that nothing was put at the top level, not even briefly.
  const auto before = fs::last_write_time(shipped.path());
  EXPECT_TRUE(addShippedFiles(shipped.path(), shipped.path()).added.empty());
  EXPECT_FALSE(fs::exists(shipped / kShippedListName));
  EXPECT_EQ(fs::last_write_time(shipped.path()), before);
  fs::create_directory(folder());
  EXPECT_TRUE(addShippedFiles({}, folder()).added.empty());
  // With no template the list of given files is not written either; the folder stays entirely
  // empty.
  EXPECT_TRUE(fs::is_empty(folder()));
}

TEST_F(ShippedFiles, FileThatCannotBeMadeIsToldAndTriedAgain) {
  fs::create_directory(folder());
  // A plain file named Batch keeps the folder Batch from being made, so the file below it must
  // fail while its neighbours can still be copied.
  std::ofstream(folder() / "Batch") << "a file where the folder belongs";
  const ShippedResult first = addShippedFiles(shipped.path(), folder());
  EXPECT_NE(first.error.find("Die Datei " + (folder() / "Batch/Heizung-Ein.bat").string()), std::string::npos)
      << first.error;
  EXPECT_EQ(read("Setup/Setup.txt"), "Werkseinstellung") << "the other files still came";
  fs::remove(folder() / "Batch");
  const ShippedResult second = addShippedFiles(shipped.path(), folder());
  EXPECT_EQ(second.error, "");
  // A file that failed must not be recorded as given, or this second start would take it for one
  // the brewer deleted. The files that came the first time are not added again.
  EXPECT_EQ(second.added, (std::vector<std::string>{"Batch/Heizung-Ein.bat"}));
}

}  // namespace
}  // namespace treberon::home

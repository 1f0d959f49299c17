#pragma once
// The sheet "KBH Rezept Import": browsing the brews of a KBH database (or
// the recipes of a BeerXML file), the import options kept in import/file.txt,
// and the export and import of the mash, boil and combined recipes.
#include <filesystem>
#include <optional>
#include <string>

#include "config/FileDialogPort.h"
#include "config/RecipeCommands.h"
#include "config/RecipeFile.h"
#include "config/RestViewSwitch.h"
#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/SharedState.h"
#include "kbh/BeerXmlSource.h"
#include "kbh/KbhPlans.h"
#include "kbh/SqliteApi.h"

namespace treberon {

class KbhImportTab {
 public:
  static constexpr std::size_t kLastRecord = 99999;

  struct Parts {
    RecipeFile& recipe;
    RecipeCommands& commands;
    RestViewSwitch& views;
  };

  // Binds the sheet's controls; a change of the filter runs the page
  // change of PageControl1, which lists anew.
  KbhImportTab(Form& form1, SharedState& state, NoticeWindow& notice, FileDialogPort& dialogs, Parts parts);

  // BeerXML files are read only with a reader; without one they are taken
  // for databases.
  void setBeerXmlParser(kbh::BeerXmlParser* parser) { beerXml_ = parser; }
  // KBH databases are read through this SQLite; without one they cannot be.
  void setSqlite(kbh::SqliteLibrary* sqlite);

  // The tab has become the shown one: the stored choices, then the listing.
  void showTab();
  void btnOpenClick();
  void ScrollBar1Change();
  void Edit91Exit();
  void Edit92Exit();
  void convert(kbh::Plan plan, bool toFile);

  std::size_t recordIndex() const { return recordIndex_; }
  const std::string& exportDir() const { return exportDir_; }

 private:
  void buildListing();
  void saveSettings();
  void tell(const std::string& message, int dx = 350, int dy = 250);
  std::filesystem::path underProgramDir(const std::string& relative) const;
  std::optional<kbh::BrewSelection> shownBrew();
  // The brew at recordIndex_ of the file named in the sheet.
  kbh::BrewSelection selectFromFile() const;
  kbh::PlanOptions planOptions() const;
  bool write(const std::filesystem::path& path, const std::vector<std::string>& lines);
  void tellPlanNotes(const kbh::KbhBrew& brew, kbh::Plan plan);
  std::vector<std::string> writePlan(const kbh::KbhBrew& brew, kbh::Plan plan, const std::filesystem::path& target);

  Form& form_;
  SharedState& state_;
  NoticeWindow& notice_;
  FileDialogPort& dialogs_;
  Parts parts_;
  kbh::BeerXmlParser* beerXml_ = nullptr;
  kbh::SqliteLibrary* sqlite_;
  std::size_t recordIndex_ = kLastRecord;
  std::string exportDir_;
  bool brewShown_ = false;
  // Set while the sheet's controls are filled from code, so that their
  // handlers do not save or list again.
  bool filling_ = false;
};

}  // namespace treberon

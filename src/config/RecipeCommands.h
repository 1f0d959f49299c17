#pragma once
// The brewer's recipe commands on the sheet "Brauprozess": "Speichern"
// (BitBtn9), "  Laden    " (BitBtn8) and "Settings speichern" (Button17),
// the start settings read at startup, and RecipeName with the window title.
#include <filesystem>
#include <functional>
#include <string>

#include "config/FileDialogPort.h"
#include "config/RecipeFile.h"
#include "config/RestViewSwitch.h"
#include "config/StartSettings.h"
#include "core/DialogOpenings.h"
#include "core/NoticeWindow.h"
#include "core/SharedState.h"

namespace treberon {

class RecipeCommands {
 public:
  static constexpr const char* kFilter = "Rezept-Datei|*.rzt|Alle Dateien|*.*";
  static constexpr const char* kDefaultExtension = "rzt";

  struct Parts {
    RecipeFile& recipe;
    StartSettings& startSettings;
    RestViewSwitch& views;
  };

  // The dialogs start in the folder "Rezepte" of the program folder as it
  // is now, before a SetupFile can name another. `openings` is told as a
  // dialog opens (it is moved beside the main window a moment later).
  RecipeCommands(Form& form1, SharedState& state, NoticeWindow& notice, Parts parts, FileDialogPort& dialogs,
                 DialogOpenings& openings);

  void BitBtn9Click();   // save the recipe
  void BitBtn8Click();   // load a recipe
  void Button17Click();  // store the start settings

  // The recipe open dialog without a preset name; the chosen file.
  std::optional<std::string> chooseRecipeToOpen();
  // Loads a recipe as "  Laden    " does once the file is chosen: false,
  // after the load's message, when it fails.
  bool loadRecipe(const std::filesystem::path& recipe);

  // Startup: the start settings, when the file exists. A file that stops
  // the load is reported; startup goes on.
  void loadStartSettingsAtStartup();

  // RecipeName becomes the file name without folder and extension, and the
  // window title shows it.
  void setRecipeName(const std::filesystem::path& recipe);

  const std::filesystem::path& recipeFolder() const { return recipeFolder_; }

 private:
  std::optional<std::string> chooseFile(FileDialogKind kind, const std::string& fileName);
  std::filesystem::path startSettingsPath() const;
  void tellFailure(const std::string& message);

  Form& form_;
  SharedState& state_;
  NoticeWindow& notice_;
  Parts parts_;
  FileDialogPort& dialogs_;
  DialogOpenings& openings_;
  std::filesystem::path recipeFolder_;
  // The save dialog offers the name last chosen in it.
  std::string saveFileName_;
};

}  // namespace treberon

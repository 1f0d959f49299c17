/*
 * Connects three buttons of the main form to saving and loading recipes and to storing the start
 * settings. The recipe buttons get a path from the modal file dialog, while the settings use a
 * fixed file name in the program folder. Reading and writing is left to the parts handed in; this
 * class decides what the brewer is told and when the recipe name changes. That name and the window
 * title change only after a save or load has succeeded.
 */
#include "config/RecipeCommands.h"

#include <system_error>

#include "core/ProgramPaths.h"
#include "core/forms/Forms.h"

namespace treberon {
namespace {

// The error_code overload does not throw: a path that cannot be examined counts as missing.
bool fileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

RecipeCommands::RecipeCommands(Form& form1, SharedState& state, NoticeWindow& notice, Parts parts,
                               FileDialogPort& dialogs, DialogOpenings& openings)
    : form_(form1),
      state_(state),
      notice_(notice),
      parts_(parts),
      dialogs_(dialogs),
      openings_(openings),
      recipeFolder_(resolveIgnoringCase(state.ProgramDir, "Rezepte")) {
  // The handlers capture this, so the buttons must not be clicked once this object is gone.
  form1.get<BitBtn>("BitBtn9").onClick = [this] { BitBtn9Click(); };
  form1.get<BitBtn>("BitBtn8").onClick = [this] { BitBtn8Click(); };
  form1.get<Button>("Button17").onClick = [this] { Button17Click(); };
}

std::optional<std::string> RecipeCommands::chooseFile(FileDialogKind kind, const std::string& fileName) {
  // Told before show(), which returns only when the dialog has closed again.
  openings_.dialogShown();
  return dialogs_.show({.kind = kind,
                        .folder = recipeFolder_.string(),
                        .fileName = fileName,
                        .filter = kFilter,
                        .defaultExtension = kDefaultExtension});
}

void RecipeCommands::tellFailure(const std::string& message) {
  notice_.placed(message, NoticeKind::Warning, NoticeButtons::Ok, kNoticeDx, kNoticeDy);
}

void RecipeCommands::BitBtn9Click() {
  const auto chosen = chooseFile(FileDialogKind::Save, saveFileName_);
  if (!chosen) return;
  // Kept even if the save then fails, so the next save dialog offers the same file.
  saveFileName_ = *chosen;
  // Checked before the save, because afterwards the file exists in either case.
  const bool replacing = fileExists(*chosen);
  // Written first, reported after: "überschrieben" is only said once the
  // new recipe is safely on disk.
  if (!parts_.recipe.SaveRecipe(*chosen)) {
    tellFailure("Das Rezept wurde nicht gespeichert:\rDie Datei \"" + *chosen +
                "\" konnte nicht geschrieben werden.\rEine vorhandene Datei dieses Namens ist unverändert.");
    return;
  }
  if (replacing) notice_.information("Rezept wurde überschrieben!", kNoticeDx, kNoticeDy);
  setRecipeName(*chosen);
}

// The view command runs after a cancelled or failed load too; a failed load may already have
// changed some rows.
void RecipeCommands::BitBtn8Click() {
  if (const auto chosen = chooseRecipeToOpen()) loadRecipe(*chosen);
  parts_.views.Button30Click();
}

std::optional<std::string> RecipeCommands::chooseRecipeToOpen() { return chooseFile(FileDialogKind::Open, ""); }

bool RecipeCommands::loadRecipe(const std::filesystem::path& recipe) {
  // A returned value means failure here. The rows read before the bad line keep their new values,
  // but the recipe name and title stay as they were.
  if (const auto failure = parts_.recipe.LoadRecipe(recipe)) {
    tellFailure(loadFailureMessage(recipe.string(), *failure));
    return false;
  }
  setRecipeName(recipe);
  return true;
}

std::filesystem::path RecipeCommands::startSettingsPath() const {
  // Resolved at each call, so it follows a later change of ProgramDir, unlike recipeFolder_.
  return resolveIgnoringCase(state_.ProgramDir, kStartSettingsFile);
}

void RecipeCommands::Button17Click() {
  const auto path = startSettingsPath();
  const bool replacing = fileExists(path);
  if (!parts_.startSettings.SaveStartSettings(path)) {
    tellFailure("Die Settings wurden nicht gespeichert:\rDie Datei \"" + path.string() +
                "\" konnte nicht geschrieben werden.\rDie bisherigen Start-Einstellungen sind unverändert.");
    return;
  }
  if (replacing) notice_.information("Settings wurden überschrieben!", kNoticeDx, kNoticeDy);
}

void RecipeCommands::loadStartSettingsAtStartup() {
  const auto path = startSettingsPath();
  // A missing file is no failure: startup goes on without a message.
  if (!fileExists(path)) return;
  if (const auto failure = parts_.startSettings.LoadStartSettings(path)) {
    tellFailure("Die Start-Einstellungen wurden nicht vollständig geladen.\r" +
                loadFailureMessage(path.string(), *failure));
  }
}

void RecipeCommands::setRecipeName(const std::filesystem::path& recipe) {
  // Only the last extension goes: "Pils.v2.rzt" gives "Pils.v2". The caption is built from the
  // constant each time, so names do not pile up.
  state_.RecipeName = recipe.filename().replace_extension().string();
  form_.setCaption(std::string(forms::kMainCaption) + " - " + state_.RecipeName);
}

}  // namespace treberon

#pragma once
// A recipe (*.rzt): the whole mash schedule in 130 lines without keys, each
// line one value, identified by its position.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/MashSchedule.h"
#include "config/RecipeLines.h"

namespace treberon {

enum class RecipeField {
  Target,       // Solltempwahl, number
  Duration,     // Solldauerwahl, number
  StirrerOn,    // RWEinWahl, number
  StirrerOff,   // RWAusWahl, number
  Enabled,      // Rastwahl, flag
  BrewerCall,   // Brauerrufwahl, flag
  Stirrer,      // Ruehrwerkwahl, flag
  Message,      // RastMeldeWahl, text
  Name,         // RastNameWahl, text
  Mode,         // RastTypBtn, start mode text
  ExtraHeat,    // ZF_HA, entry number
  ExtraRest,    // ZF_RA, entry number
  ExtraEnd,     // ZF_RE, entry number
};

struct RecipeLine {
  RecipeField field;
  int row;  // 1 … 10
};

inline constexpr int kRecipeLines = 130;
// Line n (1 … 130) is recipeLayout()[n - 1].
const std::array<RecipeLine, kRecipeLines>& recipeLayout();

class RecipeFile {
 public:
  explicit RecipeFile(MashSchedule& schedule) : schedule_(schedule) {}

  // Lines 1 … 130 as the rows show them now.
  std::vector<std::string> values() const;
  // Reads lines 1 … 130 into the rows in order; stops at the first line
  // that cannot be read and says which (the lines before it stay read).
  std::optional<RecipeLoadFailure> apply(const RecipeReader& reader);

  // False when the file could not be written; an existing file is then whole.
  bool SaveRecipe(const std::filesystem::path& path) const;
  // Nothing when all lines were read.
  std::optional<RecipeLoadFailure> LoadRecipe(const std::filesystem::path& path);

 private:
  MashSchedule& schedule_;
};

}  // namespace treberon

// A recipe file: whatever a load takes in, a save writes one line per value,
// and loading that save gives back what the first load read.
#include "FuzzInput.h"
#include "config/RecipeText.h"
#include "ScheduleRig.h"
#include "core/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace treberon;
  fuzz::ScheduleRig& rig = fuzz::ScheduleRig::get();
  testing::ScheduleFixture& first = rig.first();
  first.dir.write("Rezepte/x.rzt", fuzz::bytesOf(data, size));
  if (first.subsystem->recipe.LoadRecipe(first.dir / "Rezepte/x.rzt")) return 0;  // a refused file
  fuzz::require(first.subsystem->recipe.SaveRecipe(first.dir / "Rezepte/y.rzt"), "a loaded recipe can be saved");
  const std::string saved = first.dir.read("Rezepte/y.rzt");
  fuzz::require(text::splitLines(saved).size() == 130, "a recipe is saved as 130 lines");
  testing::ScheduleFixture& second = rig.second();
  fuzz::require(!second.subsystem->recipe.LoadRecipe(first.dir / "Rezepte/y.rzt"), "a saved recipe loads");
  // Compared as written: a character Windows-1252 lacks is "?" from the first save on.
  fuzz::requireSameLines(saved, encodeRecipeText(second.subsystem->recipe.values()), "load(save(load(x))) == load(x)");
  return 0;
}

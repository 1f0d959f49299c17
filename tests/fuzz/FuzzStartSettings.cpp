// The start settings: the recipe's 130 lines and the eleven options, with
// the same round trip as a recipe.
#include "FuzzInput.h"
#include "config/RecipeText.h"
#include "ScheduleRig.h"
#include "core/Text.h"

// Runs the input bytes through load, save, load: the first fixture loads and saves them, the
// second loads that save and must hold the same values. A refused input ends the run early, since
// nothing was loaded that could be saved.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace treberon;
  fuzz::ScheduleRig& rig = fuzz::ScheduleRig::get();
  // Each call of first() or second() resets that fixture, so it is fetched once and kept by
  // reference.
  testing::ScheduleFixture& first = rig.first();
  first.dir.write("Setup/settings.txt", fuzz::bytesOf(data, size));
  // The load returns true for a refusal, hence the negated check further down.
  if (first.subsystem->startSettings.LoadStartSettings(first.dir / "Setup/settings.txt")) return 0;
  const auto saved = first.dir / "Setup/saved.txt";
  fuzz::require(first.subsystem->startSettings.SaveStartSettings(saved), "loaded start settings can be saved");
  const std::string bytes = first.dir.read("Setup/saved.txt");
  fuzz::require(text::splitLines(bytes).size() == 141, "start settings are saved as 141 lines");
  testing::ScheduleFixture& second = rig.second();
  fuzz::require(!second.subsystem->startSettings.LoadStartSettings(saved), "saved start settings load");
  fuzz::requireSameLines(bytes, encodeRecipeText(second.subsystem->startSettings.values()),
                         "load(save(load(x))) == load(x)");
  return 0;
}

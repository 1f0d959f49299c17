#pragma once
// Brew logs written by the simulator for a given kettle, in the program's
// own format and its 5 s rows, and a program folder of the tests' own.
#include <filesystem>
#include <string>

#include "SimArguments.h"
#include "fakes/TempDir.h"

namespace treberon::tune::testing {

struct KettleCase {
  const char* name;
  sim::KettleParameters kettle;
};

sim::KettleParameters kettle(double litres, double watts, double lagSeconds, double lossWattsPerKelvin = 10);

// The shipped program folder's Setup, Rezepte and log, copied into `into`
// (with an empty Temperatur folder).
void copyShippedProgramFolder(const std::filesystem::path& into);

// The example recipe of the shipped folder.
std::string exampleRecipe();

// A recipe of three rests (57, 63 and 72 °C, ten minutes each), written
// into the folder; its path.
std::string threeRestRecipe(const std::filesystem::path& folder);

// Runs `recipe` with the shipped settings (in a copy of the shipped folder) on the kettle and returns the
// bytes of the brew log that the run wrote.
std::string brewLogOf(const sim::KettleParameters& kettle, const std::string& recipe);

}  // namespace treberon::tune::testing

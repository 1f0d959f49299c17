#include "TuneFixture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "BrewRun.h"
#include "core/FileIo.h"
#include "core/Text.h"

namespace treberon::tune::testing {

namespace fs = std::filesystem;

sim::KettleParameters kettle(double litres, double watts, double lagSeconds, double lossWattsPerKelvin) {
  sim::KettleParameters k;
  k.litres = litres;
  k.watts = watts;
  k.lagSeconds = lagSeconds;
  k.lossWattsPerKelvin = lossWattsPerKelvin;
  return k;
}

void copyShippedProgramFolder(const fs::path& into) {
  for (const char* folder : {"Setup", "Rezepte", "log"}) {
    fs::copy(fs::path(TREBERON_SHIPPED_DIR) / folder, into / folder, fs::copy_options::recursive);
  }
  fs::create_directories(into / "Temperatur");
}

std::string exampleRecipe() { return (fs::path(TREBERON_SHIPPED_DIR) / "Rezepte/Beispiel-Infusion.rzt").string(); }

std::string threeRestRecipe(const fs::path& folder) {
  // The example recipe's lines: rest n's temperature on line 2n−1 and its
  // time on line 2n, the rest switches on lines 41 to 50.
  auto lines = text::splitLines(*fileio::readAll(exampleRecipe()));
  lines[3] = "10";
  lines[5] = "10";
  lines[43] = "FALSE";
  const fs::path path = folder / "Drei-Rasten.rzt";
  EXPECT_TRUE(fileio::writeAll(path, text::joinCrLf(lines)));
  return path.string();
}

std::string brewLogOf(const sim::KettleParameters& k, const std::string& recipe) {
  fakes::TempDir program;
  copyShippedProgramFolder(program.path());
  fakes::TempDir out;
  sim::SimArguments a;
  a.dir = program.path().string();
  a.out = (out / "run").string();
  a.recipe = recipe;
  a.kettle = k;
  a.answerAfterSeconds = 5;
  // A kettle that loses much heat never gets to the later rests with the
  // shipped settings: its log is that of four hours, as a brewer would stop.
  a.maxHours = 4;
  std::ostringstream notices;
  sim::BrewRun run(a, notices);
  const auto problem = run.prepare();
  EXPECT_FALSE(problem.has_value()) << *problem;
  if (problem) return {};
  EXPECT_TRUE(run.run(nullptr).started) << notices.str();
  for (const auto& entry : fs::directory_iterator(run.outDir() / "log")) {
    if (entry.path().filename().string().rfind("log_", 0) == 0) return *fileio::readAll(entry.path());
  }
  ADD_FAILURE() << "the run wrote no brew log";
  return {};
}

}  // namespace treberon::tune::testing

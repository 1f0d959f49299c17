// The search of the heater settings for a fitted kettle, as treberon-tune
// and the dialog "Regelung an Kessel anpassen" run it: every core, a recipe
// of three rests (57, 63, 72 °C, ten minutes each) on a kettle of 50 L with
// 3.5 kW and a sensor lagging 30 s.
// - BM_TuneSearchThreeRests: wall time of one whole search; counters: the
//   simulated brews ("runs") and brews per second. Goal: under 60 s.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <thread>

#include "SettingsSearch.h"
#include "core/FileIo.h"
#include "core/Text.h"

namespace {

using namespace treberon;
namespace fs = std::filesystem;

void BM_TuneSearchThreeRests(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "treberon-tunebench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temp folder");
    return;
  }
  const fs::path dir = pattern;
  for (const char* folder : {"Setup", "Rezepte"}) {
    fs::copy(fs::path(TREBERON_PROGRAM_DIR) / folder, dir / folder, fs::copy_options::recursive);
  }
  fs::create_directories(dir / "Temperatur");
  // The example recipe with rests 2 and 3 of ten minutes and no rest 4.
  auto lines = text::splitLines(*fileio::readAll(dir / "Rezepte/Beispiel-Infusion.rzt"));
  lines[3] = "10";
  lines[5] = "10";
  lines[43] = "FALSE";
  fileio::writeAll(dir / "three-rests.rzt", text::joinCrLf(lines));
  tune::BrewSetup setup;
  setup.programDir = dir.string();
  setup.recipe = (dir / "three-rests.rzt").string();
  setup.kettle.litres = 50;
  setup.kettle.watts = 3500;
  setup.kettle.lagSeconds = 30;
  const auto current = tune::readCurrentSettings(setup.programDir, setup.recipe);
  if (!current.settings) {
    state.SkipWithError(current.problem.c_str());
    return;
  }
  int runs = 0;
  for (auto _ : state) {
    tune::SearchControl control;
    const auto result = tune::searchHeaterSettings(setup, *current.settings, control);
    runs = result.runs;
    benchmark::DoNotOptimize(result.recommended);
  }
  state.counters["runs"] = runs;
  state.counters["runs_per_s"] = benchmark::Counter(runs * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["threads"] = std::thread::hardware_concurrency();
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_TuneSearchThreeRests)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

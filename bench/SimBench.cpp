// A 3-hour brew of six rests with the default kettle, run whole through the
// simulator. Goal: at least 20,000 times faster than real time; the counter
// "virtual_s" per second of wall time is that factor.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "BrewRun.h"

namespace {

using namespace treberon;

void BM_ThreeHourBrew(benchmark::State& state) {
  double virtualSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string pattern = (std::filesystem::temp_directory_path() / "treberon-simbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      state.SkipWithError("no temp folder");
      return;
    }
    const std::filesystem::path dir = pattern;
    for (const char* folder : {"Temperatur", "Setup", "log"}) std::filesystem::create_directories(dir / folder);
    sim::SimArguments args;
    args.dir = dir.string();
    args.startTempC = 45;
    std::ostringstream notices;
    sim::BrewRun run(args, notices);
    run.prepare();
    Form& f = run.program().form1();
    const struct { int temp; const char* minutes; } rests[] = {{50, "20"}, {63, "45"}, {67, "30"},
                                                               {72, "40"}, {76, "20"}, {78, "5"}};
    for (int i = 0; i < 6; ++i) {
      const std::string k = std::to_string(i + 1);
      f.get<CheckBox>("Rastwahl" + k).setChecked(true);
      f.get<Edit>("Solltempwahl" + k).setText(std::to_string(rests[i].temp));
      f.get<Edit>("Solldauerwahl" + k).setText(rests[i].minutes);
    }
    state.ResumeTiming();
    const sim::RunResult result = run.run(nullptr);
    virtualSeconds += result.virtualSeconds;
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  state.counters["virtual_s"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThreeHourBrew)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The log viewer on a 24-hour log at 5-second samples (17,281 lines): the
// load and first chart data, and one zoom or scroll step. Goals: load and
// first draw under 100 ms, a step under 16 ms (the drawing itself is
// measured in treberon_gui_bench).
#include <benchmark/benchmark.h>

#include <fstream>

#include "QuietProgram.h"

namespace {

using namespace treberon;
using namespace treberon::bench;

struct Viewer {
  Viewer() : program(scheduler, quiet.ports(), folder.path.string()) {
    std::ofstream(folder.path / "log/day.log", std::ios::binary) << dayLog();
  }
  LogViewer& viewer() { return program.logging().viewer(); }
  void load() {
    viewer().loadIntoTable(folder.path / "log/day.log");
    viewer().BitBtn12Click();  // the dialog is cancelled: the whole log is redrawn
  }
  BenchFolder folder;
  QuietPorts quiet;
  Scheduler scheduler;
  Program program;
};

void BM_LoadAndRedraw24h(benchmark::State& state) {
  Viewer v;
  for (auto _ : state) {
    v.load();
    benchmark::DoNotOptimize(v.viewer().charts().onTimeSeconds);
  }
  state.counters["rows"] = v.viewer().rowCount();
}
BENCHMARK(BM_LoadAndRedraw24h)->Unit(benchmark::kMillisecond);

void BM_ZoomInStep24h(benchmark::State& state) {
  Viewer v;
  v.load();
  for (auto _ : state) {
    v.viewer().Button24Click();  // the whole day to its middle half
    state.PauseTiming();
    v.viewer().Button19Click();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ZoomInStep24h)->Unit(benchmark::kMillisecond);

// One step an iteration: right, then left on the next, and so on.
void BM_ScrollStep24h(benchmark::State& state) {
  Viewer v;
  v.load();
  v.viewer().Button24Click();
  bool right = true;
  for (auto _ : state) {
    if (right) {
      v.viewer().BitBtn14Click();
    } else {
      v.viewer().BitBtn15Click();
    }
    right = !right;
  }
}
BENCHMARK(BM_ScrollStep24h)->Unit(benchmark::kMillisecond);

}  // namespace

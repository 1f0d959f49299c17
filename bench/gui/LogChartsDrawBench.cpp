// The five charts of the log viewer drawn by QCustomPlot on a 24-hour log
// and on a week's log at 5-second samples: the load with its first draw
// (the week's as CPU time), and one zoom or scroll step with its draw
// (goals: under 100 ms; a step's p95 under 12 ms). The memory of the real
// program with the viewer is ProgramRssBench's.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <fstream>
#include <string>

#include "QuietProgram.h"
#include "TickTimes.h"
#include "gui/FormView.h"

namespace {

using namespace treberon;
using namespace treberon::bench;

// Runs the queued replots and the paint events they post.
void drawNow() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

struct ShownViewer {
  explicit ShownViewer(const std::string& log = dayLog())
      : program(scheduler, quiet.ports(), folder.path.string()), view(program.form1(), folder.path.string() + "/") {
    std::ofstream(folder.path / "log/day.log", std::ios::binary) << log;
    program.form1().get<PageControl>("PageControl1").setActivePage("TabSheet2");
    view.show();
    drawNow();
  }
  LogViewer& viewer() { return program.logging().viewer(); }
  void load() {
    viewer().loadIntoTable(folder.path / "log/day.log");
    viewer().BitBtn12Click();
  }
  BenchFolder folder;
  QuietPorts quiet;
  Scheduler scheduler;
  Program program;
  gui::FormView view;
};

void BM_LoadAndDraw24h(benchmark::State& state) {
  ShownViewer v;
  for (auto _ : state) {
    v.load();
    drawNow();
  }
}
BENCHMARK(BM_LoadAndDraw24h)->Unit(benchmark::kMillisecond);

// The CPU time of this process for the load of a week's log with its first
// draw (goal: under 100 ms).
void BM_LoadAndDraw7d(benchmark::State& state) {
  ShownViewer v(weekLog());
  for (auto _ : state) {
    v.load();
    drawNow();
  }
  state.counters["rows"] = v.viewer().rowCount();
}
BENCHMARK(BM_LoadAndDraw7d)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ZoomInStepAndDraw24h(benchmark::State& state) {
  ShownViewer v;
  v.load();
  drawNow();
  for (auto _ : state) {
    v.viewer().Button24Click();
    drawNow();
    state.PauseTiming();
    v.viewer().Button19Click();
    drawNow();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ZoomInStepAndDraw24h)->Unit(benchmark::kMillisecond);

void scrollStepsAndDraw(benchmark::State& state, const std::string& log) {
  ShownViewer v(log);
  v.load();
  v.viewer().Button24Click();
  drawNow();
  StepTimes steps;
  bool right = true;
  for (auto _ : state) {
    steps.time(state, [&] {
      if (right) {
        v.viewer().BitBtn14Click();
      } else {
        v.viewer().BitBtn15Click();
      }
      drawNow();
    });
    right = !right;
  }
  steps.report(state);
  state.counters["p95_ms"] = steps.percentileMs(0.95);
}

void BM_ScrollStepAndDraw24h(benchmark::State& state) { scrollStepsAndDraw(state, dayLog()); }
BENCHMARK(BM_ScrollStepAndDraw24h)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same on a week's log, 120,961 rows (goal: p95 under 12 ms).
void BM_ScrollStepAndDraw7d(benchmark::State& state) { scrollStepsAndDraw(state, weekLog()); }
BENCHMARK(BM_ScrollStepAndDraw7d)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The five charts of the log viewer drawn by QCustomPlot on a 24-hour log
// at 5-second samples: the load with its first draw, and one zoom or
// scroll step with its draw. Goals: under 100 ms and under 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <fstream>

#include "QuietProgram.h"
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
  ShownViewer() : program(scheduler, quiet.ports(), folder.path.string()), view(program.form1(), folder.path.string() + "/") {
    std::ofstream(folder.path / "log/day.log", std::ios::binary) << dayLog();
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

void BM_ScrollStepAndDraw24h(benchmark::State& state) {
  ShownViewer v;
  v.load();
  v.viewer().Button24Click();
  drawNow();
  bool right = true;
  for (auto _ : state) {
    if (right) {
      v.viewer().BitBtn14Click();
    } else {
      v.viewer().BitBtn15Click();
    }
    right = !right;
    drawNow();
  }
}
BENCHMARK(BM_ScrollStepAndDraw24h)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

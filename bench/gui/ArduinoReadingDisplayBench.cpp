// One Arduino reading with the main window shown, as once a second: the
// link's datagram handler (the model's line and the file's), the page's new
// block (FormView::showAddedLines, what its timer does a moment later) and
// the repaint that follows; their sum is the benchmark's time, each part is
// counted apart. With 0 and with 36,000 lines traced before (ten hours of
// readings once a second), the "Arduino" tab in front (tab_shown:1) or
// behind the first page (0). Goal: the same cost within 20 %, at hour 10 as
// at minute 1.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <time.h>

#include <chrono>

#include "ArduinoReadings.h"
#include "QuietProgram.h"
#include "TickTimes.h"
#include "gui/FormView.h"

namespace {

using namespace treberon;
using namespace treberon::bench;

struct ShownReadings {
  ShownReadings()
      : program(scheduler, quiet.ports(), folder.path.string()),
        view(program.form1(), std::string(TREBERON_PROGRAM_DIR) + "/"),
        arduino(program, scheduler) {
    view.show();
    QCoreApplication::processEvents();
  }
  BenchFolder folder;
  QuietPorts quiet;
  Scheduler scheduler;
  Program program;
  gui::FormView view;
  ArduinoReadings arduino;
};

void repaint() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

void BM_ArduinoReadingShown(benchmark::State& state) {
  ShownReadings rig;
  if (state.range(1) != 0) rig.program.form1().get<PageControl>("PageControl1").selectPage("TabSheet8");
  repaint();
  // The lines before, each shown as it came.
  for (int i = 0; i < state.range(0); ++i) {
    rig.arduino.reading();
    rig.view.showAddedLines();
  }
  repaint();
  StepTimes handler;
  StepTimes page;
  StepTimes repaints;
  for (auto _ : state) {
    const double seconds = handler.measure([&] { rig.arduino.reading(); }) +
                           page.measure([&] { rig.view.showAddedLines(); }) + repaints.measure(repaint);
    state.SetIterationTime(seconds);
  }
  handler.report(state, "handler_");
  page.report(state, "page_");
  repaints.report(state, "repaint_");
  state.counters["lines_kept"] = static_cast<double>(rig.arduino.trace().lines().size());
}
BENCHMARK(BM_ArduinoReadingShown)
    ->ArgNames({"traced_before", "tab_shown"})
    ->Args({0, 0})
    ->Args({36000, 0})
    ->Args({0, 1})
    ->Args({36000, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(2000);

// Readings handed to the datagram handler at `per_s` a second by a timer
// of the event loop (as the UDP port hands them over), the window shown
// with the "Arduino" tab in front and its page drawn as the program draws
// it (FormView's own timer): the CPU time of this, the UI thread, over 20
// seconds, after `traced_before` lines. The engine's own timers do not run
// here; the whole program's figure, its window on its first page, is
// treberon_bench's BM_ArduinoDatagramsCpuOfTheProgram. Goals: under 1 % of
// a core at 1 a second, under 5 % at 100, the same after 36,000 lines.
double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_ArduinoReadingsCpuShown(benchmark::State& state) {
  constexpr int kWindowMs = 20000;
  ShownReadings rig;
  rig.program.form1().get<PageControl>("PageControl1").selectPage("TabSheet8");
  repaint();
  for (int i = 0; i < state.range(1); ++i) {
    rig.arduino.reading();
    rig.view.showAddedLines();
  }
  repaint();
  double share = 0;
  for (auto _ : state) {
    QTimer readings;
    readings.setTimerType(Qt::PreciseTimer);
    readings.setInterval(static_cast<int>(1000 / state.range(0)));
    QObject::connect(&readings, &QTimer::timeout, [&] { rig.arduino.reading(); });
    const double cpu0 = threadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    readings.start();
    QEventLoop loop;
    QTimer::singleShot(kWindowMs, &loop, &QEventLoop::quit);
    loop.exec();
    readings.stop();
    const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    share = (threadCpuSeconds() - cpu0) / seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["cpu_percent"] = 100 * share;
  state.counters["cpu_ms_per_s"] = 1000 * share;
  state.counters["lines_kept"] = static_cast<double>(rig.arduino.trace().lines().size());
}
BENCHMARK(BM_ArduinoReadingsCpuShown)
    ->ArgNames({"per_s", "traced_before"})
    ->Args({1, 0})
    ->Args({1, 36000})
    ->Args({100, 0})
    ->Args({100, 36000})
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

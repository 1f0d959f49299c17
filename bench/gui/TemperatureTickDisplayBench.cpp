// The temperature tick as the program runs it, display included: once a
// second, the sensor a whole degree away each time (a new thermometer
// picture), the caches emptied before each tick, the window idle between
// ticks; the handler and the repaint that follows it are timed apart. Goals: handler
// p99 under 0.5 ms, repaint under 2 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "QuietProgram.h"
#include "TickTimes.h"
#include "gui/FormView.h"

namespace {

using namespace treberon;
using namespace treberon::bench;

struct ShownTick {
  ShownTick()
      : program(scheduler, quiet.ports(), folder.path.string()),
        view(program.form1(), std::string(TREBERON_PROGRAM_DIR) + "/") {
    for (const char* sub : {"Temperatur", "Setup"}) std::filesystem::create_directories(folder.path / sub);
    view.show();
    QCoreApplication::processEvents();
  }
  void sensorWrites(int i) {
    std::ofstream(folder.path / "Temperatur/log.txt", std::ios::binary | std::ios::app)
        << "20.12.26 10:00:00;0;" << (30 + i % 50) << ".4\r\n";
  }
  BenchFolder folder;
  QuietPorts quiet;
  Scheduler scheduler;
  Program program;
  gui::FormView view;
};

// The rest of the second, shortened: what the window does while idle (it
// decodes the pictures of the next degrees).
void idleUntilTheNextTick() {
  QElapsedTimer idle;
  idle.start();
  while (idle.elapsed() < gui::FormView::kPrefetchDelayMs + 20) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_TemperatureTickWithDisplayOncePerSecondColdCaches(benchmark::State& state) {
  ShownTick rig;
  StepTimes handler;
  StepTimes repaint;
  int i = 0;
  for (auto _ : state) {
    rig.sensorWrites(++i);
    evictCaches();
    const auto start = std::chrono::steady_clock::now();
    handler.time(state, [&] { rig.program.TemperatureTick(); });
    repaint.time(state, [&] {
      QCoreApplication::processEvents();
      QCoreApplication::processEvents();
    });
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    idleUntilTheNextTick();
  }
  handler.report(state, "handler_");
  repaint.report(state, "repaint_");
}
BENCHMARK(BM_TemperatureTickWithDisplayOncePerSecondColdCaches)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(200);

}  // namespace

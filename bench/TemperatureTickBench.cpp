// The one-second temperature tick without the display (the front end's
// part is in treberon_gui_bench):
// - BM_TemperatureTickBackToBackHotCaches: ticks in a tight loop on a
//   100-line temperature file that does not change: the engine's own cost
//   with everything in the caches.
// - BM_TemperatureTickOncePerSecondColdCaches: as the program ticks, once a
//   second: before each tick the sensor appends a line a whole degree away
//   and the caches are emptied. Goal: p99 under 0.5 ms.
// The tick includes the save of the settings, which writes nothing while
// they stay the same.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "QuietProgram.h"
#include "TickTimes.h"

namespace {

using namespace treberon;
using namespace treberon::bench;

std::string sensorLine(int i) {
  return "20.12.26 10:" + std::to_string(10 + i / 60 % 50) + ":" + std::to_string(10 + i % 50) + ";0;" +
         std::to_string(40 + i % 30) + ".5\r\n";
}

struct TickRig {
  TickRig() : program(scheduler, quiet.ports(), folder.path.string()) {
    for (const char* sub : {"Temperatur", "Setup"}) std::filesystem::create_directories(folder.path / sub);
    std::ofstream out(temperatureFile(), std::ios::binary);
    for (int i = 0; i < 100; ++i) out << sensorLine(i);
  }
  std::filesystem::path temperatureFile() const { return folder.path / "Temperatur/log.txt"; }
  void sensorWrites(int i) { std::ofstream(temperatureFile(), std::ios::binary | std::ios::app) << sensorLine(i); }
  void tick() {
    program.TemperatureTick();
    benchmark::DoNotOptimize(program.state().ActualTemp);
  }
  BenchFolder folder;
  QuietPorts quiet;
  Scheduler scheduler;
  Program program;
};

void BM_TemperatureTickBackToBackHotCaches(benchmark::State& state) {
  TickRig rig;
  rig.tick();  // the file at 100 lines stays so
  for (auto _ : state) rig.tick();
}
BENCHMARK(BM_TemperatureTickBackToBackHotCaches)->Unit(benchmark::kMicrosecond);

void BM_TemperatureTickOncePerSecondColdCaches(benchmark::State& state) {
  TickRig rig;
  StepTimes times;
  int i = 0;
  for (auto _ : state) {
    rig.sensorWrites(++i);
    evictCaches();
    times.time(state, [&] { rig.tick(); });
  }
  times.report(state);
}
BENCHMARK(BM_TemperatureTickOncePerSecondColdCaches)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1000);

}  // namespace

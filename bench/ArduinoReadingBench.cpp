// One Arduino reading through the link's datagram handler into the trace
// (the tab's model and log/Arduino-Trace.log), without the display (the
// front end's part is in treberon_gui_bench), with 0 and with 36,000 lines
// traced before: ten hours of readings once a second. Goal: the same cost
// within 20 %, at hour 10 as at minute 1.
#include <benchmark/benchmark.h>

#include "ArduinoReadings.h"
#include "QuietProgram.h"
#include "TickTimes.h"

namespace {

using namespace treberon;
using namespace treberon::bench;

struct ReadingRig {
  ReadingRig() : program(scheduler, quiet.ports(), folder.path.string()), arduino(program, scheduler) {}
  BenchFolder folder;
  QuietPorts quiet;
  Scheduler scheduler;
  Program program;
  ArduinoReadings arduino;
};

void BM_ArduinoReadingIntoTheTrace(benchmark::State& state) {
  ReadingRig rig;
  rig.arduino.readings(static_cast<int>(state.range(0)));
  StepTimes times;
  for (auto _ : state) times.time(state, [&] { rig.arduino.reading(); });
  times.report(state);
  state.counters["lines_kept"] = static_cast<double>(rig.arduino.trace().lines().size());
}
BENCHMARK(BM_ArduinoReadingIntoTheTrace)
    ->ArgName("traced_before")
    ->Arg(0)
    ->Arg(36000)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(2000);

}  // namespace

// Brews run whole through the simulator, faster than real time by the
// counter "x_real_time" (virtual seconds per second of wall time).
// - BM_SixRestBrewRunLoop: six rests, about 3.5 virtual hours, in this
//   process; only the run loop is timed (no startup, no folder).
// - BM_SimProcessThreeRestBrew3h: the program treberon-sim as a brewer runs
//   it, a 3-hour recipe of three rests: start, load, brew, report, exit.
//   Goal: at least 120,000 times real time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BrewRun.h"

extern char** environ;

namespace {

using namespace treberon;
namespace fs = std::filesystem;

fs::path freshTempFolder(const char* name) {
  std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

void BM_SixRestBrewRunLoop(benchmark::State& state) {
  double virtualSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path work = freshTempFolder("treberon-simbench");
    if (work.empty()) {
      state.SkipWithError("no temp folder");
      return;
    }
    const fs::path dir = work / "ProgramDir";
    for (const char* folder : {"Temperatur", "Setup", "log"}) fs::create_directories(dir / folder);
    sim::SimArguments args;
    args.dir = dir.string();
    args.out = (work / "out").string();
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
    fs::remove_all(work);
    state.ResumeTiming();
  }
  state.counters["virtual_s"] = virtualSeconds / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SixRestBrewRunLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The example recipe with three rests of 60, 60 and 50 minutes at 55, 64
// and 72 °C; its lines stay as they are otherwise (rest 4 unticked).
void writeThreeRestRecipe(const fs::path& example, const fs::path& target) {
  std::ifstream in(example, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const char* schedule[] = {"55", "60", "64", "60", "72", "50"};
  for (int i = 0; i < 6; ++i) lines[static_cast<std::size_t>(i)] = std::string(schedule[i]) + "\r";
  lines[43] = "FALSE\r";  // the fourth rest is off
  std::ofstream out(target, std::ios::binary);
  for (const auto& line : lines) out << line << '\n';
}

// "Dauer (virtuell): 3:12:05" of the simulator's report, in seconds.
double virtualDuration(const fs::path& report) {
  std::ifstream in(report);
  for (std::string line; std::getline(in, line);) {
    const std::string key = "Dauer (virtuell): ";
    if (line.rfind(key, 0) != 0) continue;
    int h = 0, m = 0, s = 0;
    if (std::sscanf(line.c_str() + key.size(), "%d:%d:%d", &h, &m, &s) == 3) return h * 3600.0 + m * 60.0 + s;
  }
  return 0;
}

void BM_SimProcessThreeRestBrew3h(benchmark::State& state) {
  const fs::path work = freshTempFolder("treberon-simprocess");
  if (work.empty()) {
    state.SkipWithError("no temp folder");
    return;
  }
  const fs::path dir = work / "ProgramDir";
  fs::copy(TREBERON_PROGRAM_DIR, dir, fs::copy_options::recursive);
  writeThreeRestRecipe(dir / "Rezepte/Beispiel-Infusion.rzt", work / "three-rests.rzt");
  const fs::path report = work / "report.txt";
  const std::string sim = (dir / "treberon-sim").string();
  // One out folder for all runs: taken up again by each, not one more temporary folder per run.
  std::vector<std::string> args = {sim,        "--dir", dir.string(), "--out", (work / "out").string(),
                                   "--recipe", (work / "three-rests.rzt").string(), "--start-temp", "45"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  double virtualSeconds = 0;
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, sim.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (failed != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("treberon-sim failed");
      break;
    }
    state.PauseTiming();
    virtualSeconds += virtualDuration(report);
    state.ResumeTiming();
  }
  state.counters["virtual_s"] = virtualSeconds / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["x_real_time"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kIsRate);
  fs::remove_all(work);
}
BENCHMARK(BM_SimProcessThreeRestBrew3h)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

// The real treberon, idle (no brew, no plug, the offscreen platform), in a
// copy of its program folder: how often a second any of its threads wakes
// (the voluntary context switches of all its threads over ten seconds,
// after three to settle). Goal: at most 2; the temperature tick alone is one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The voluntary switches of every thread of the process: each is a sleep
// that ended (a preemption on a busy machine is none).
long contextSwitches(pid_t pid) {
  long total = 0;
  std::error_code ec;
  for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/task", ec), end; !ec && it != end; it.increment(ec)) {
    std::ifstream status(it->path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stol(line.substr(line.find(':') + 1));
    }
  }
  return total;
}

void BM_IdleWakeupsPerSecondOfTheProgram(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "treberon-idle-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temp folder");
    return;
  }
  const fs::path dir = fs::path(pattern) / "ProgramDir";
  fs::copy(TREBERON_PROGRAM_DIR, dir, fs::copy_options::recursive);
  const std::string program = (dir / "treberon").string();
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) env.emplace_back(*e);
  }
  env.emplace_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    state.SkipWithError("treberon did not start");
    fs::remove_all(pattern);
    return;
  }
  double perSecond = 0;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const long before = contextSwitches(pid);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    perSecond = static_cast<double>(contextSwitches(pid) - before) / 10;
    state.SetIterationTime(10);
  }
  state.counters["wakeups_per_s"] = perSecond;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  fs::remove_all(pattern);
}
BENCHMARK(BM_IdleWakeupsPerSecondOfTheProgram)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace

// The real treberon, idle (no brew, no plug, the offscreen platform), in a
// copy of its program folder: how often a second any of its threads wakes
// (the voluntary context switches of all its threads over ten seconds,
// after three to settle). Goal: at most 2; the temperature tick alone is one.
// Also with the Arduino on the LAN (127.0.0.1) as the temperature source,
// silent and sending a reading every second.
#include <benchmark/benchmark.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

#include "SpawnedProgram.h"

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

// The setup file's line that starts with `key` (up to its ";") given `value`.
void setSetupLine(std::string& setup, const std::string& key, const std::string& value) {
  const std::size_t at = setup.find("\n" + key);
  if (at == std::string::npos) return;
  const std::size_t from = at + 1 + key.size();
  setup.replace(from, setup.find('\r', from) - from, value);
}

// A UDP port on 127.0.0.1 that is free at this moment.
int freeUdpPort() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  ::close(fd);
  return ntohs(a.sin_port);
}

// The Arduino over the LAN on 127.0.0.1: the source of the temperature,
// sending a reading every `everyMs` (none with 0) from a plain socket of
// this process to the program's Port-IN.
struct ArduinoOverUdp {
  int portIn = freeUdpPort();
  int portOut = freeUdpPort();
  int everyMs = 0;
  void setUp(std::string& setup) const {
    setSetupLine(setup, "Temperaturmessung;", "ARDUINO");
    setSetupLine(setup, "Arduino-IP-Port-Nummer;", "127.0.0.1");
    setSetupLine(setup, "Arduino-UDP-Port-OUT;", std::to_string(portOut));
    setSetupLine(setup, "Arduino-UDP-Port-IN;", std::to_string(portIn));
  }
  void send(const std::atomic<bool>& stop) const {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<std::uint16_t>(portIn));
    auto next = std::chrono::steady_clock::now();
    while (!stop) {
      const char reading[] = "T20.0t";
      ::sendto(fd, reading, sizeof reading - 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
      next += std::chrono::milliseconds(everyMs);
      while (!stop && std::chrono::steady_clock::now() < next) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(fd);
  }
};

// Runs the program on a copy of its folder, its setup file changed by
// `setUp`, while `during` runs beside it (until told to stop), and counts.
void measureWakeups(benchmark::State& state, const std::function<void(std::string&)>& setUp,
                    const std::function<void(const std::atomic<bool>&)>& during) {
  std::string pattern = (fs::temp_directory_path() / "treberon-idle-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temp folder");
    return;
  }
  const fs::path dir = fs::path(pattern) / "ProgramDir";
  fs::copy(TREBERON_PROGRAM_DIR, dir, fs::copy_options::recursive);
  if (setUp) {
    const fs::path setupFile = dir / "Setup" / "Setup.txt";
    std::string setup;
    {
      std::ifstream in(setupFile, std::ios::binary);
      setup.assign(std::istreambuf_iterator<char>(in), {});
    }
    setUp(setup);
    std::ofstream(setupFile, std::ios::binary | std::ios::trunc) << setup;
  }
  pid_t pid = 0;
  const int failed = treberon::bench::spawnOffscreen((dir / "treberon").string(), pid);
  if (failed != 0) {
    state.SkipWithError("treberon did not start");
    fs::remove_all(pattern);
    return;
  }
  std::atomic<bool> stop{false};
  std::thread beside;
  if (during) beside = std::thread([&] { during(stop); });
  double perSecond = 0;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const long before = contextSwitches(pid);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    perSecond = static_cast<double>(contextSwitches(pid) - before) / 10;
    state.SetIterationTime(10);
  }
  state.counters["wakeups_per_s"] = perSecond;
  stop = true;
  if (beside.joinable()) beside.join();
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  fs::remove_all(pattern);
}

void BM_IdleWakeupsPerSecondOfTheProgram(benchmark::State& state) { measureWakeups(state, {}, {}); }
BENCHMARK(BM_IdleWakeupsPerSecondOfTheProgram)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

// The Arduino on the LAN as the temperature source, silent: the link's
// supervision is all it adds. Goal: at most 2.
void BM_IdleWakeupsPerSecondWithTheArduinoOverUdp(benchmark::State& state) {
  const ArduinoOverUdp arduino;
  measureWakeups(state, [&](std::string& setup) { arduino.setUp(setup); }, {});
}
BENCHMARK(BM_IdleWakeupsPerSecondWithTheArduinoOverUdp)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

// The same with a reading every second: each datagram may wake the
// program once, no more. Goal: at most 3.
void BM_IdleWakeupsPerSecondWithTheArduinoOverUdpSendingEverySecond(benchmark::State& state) {
  ArduinoOverUdp arduino;
  arduino.everyMs = 1000;
  measureWakeups(state, [&](std::string& setup) { arduino.setUp(setup); },
                 [&](const std::atomic<bool>& stop) { arduino.send(stop); });
}
BENCHMARK(BM_IdleWakeupsPerSecondWithTheArduinoOverUdpSendingEverySecond)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

// The real treberon (offscreen, in a copy of its program folder) with the
// Arduino as its sensor on the LAN, fed real UDP datagrams from 127.0.0.1:
// the CPU time of the whole process (all its threads) over 30 seconds of
// readings at `per_s` a second, after `traced_before` readings sent ahead
// (36,000: ten hours of readings once a second), and its resident memory
// before and after the window. The main window stands on its first page, as
// it opens; the "Arduino" tab in front is treberon_gui_bench's
// BM_ArduinoReadingsCpuShown. Goals: under 1 % of a core at 1 a second,
// under 5 % at 100, the same after 36,000 lines as after none.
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

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

#include "SpawnedProgram.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Nanoseconds on a CPU of every thread of the process.
long long cpuNs(pid_t pid) {
  long long total = 0;
  std::error_code ec;
  for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/task", ec), end; !ec && it != end; it.increment(ec)) {
    std::ifstream schedstat(it->path() / "schedstat");
    long long ns = 0;
    if (schedstat >> ns) total += ns;
  }
  return total;
}

long rssKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

int udpSocket() { return ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0); }

sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// A UDP port free at this moment.
int freeUdpPort() {
  const int s = udpSocket();
  sockaddr_in a = loopback(0);
  socklen_t size = sizeof a;
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
  ::close(s);
  return ntohs(a.sin_port);
}

// True once another socket holds the port (the program's Port-IN is its alone).
bool portHeld(int port) {
  const int s = udpSocket();
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_ANY);
  const bool held = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0;
  ::close(s);
  return held;
}

// The setup file with the Arduino as the sensor on the LAN, at 127.0.0.1.
void chooseTheArduino(const fs::path& setup, int portOut, int portIn) {
  std::ifstream in(setup, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::vector<std::pair<std::string, std::string>> values = {
      // A blank is written as three "€" (0x80 in Windows-1252).
      {"Temperaturmessung;", "ARDUINO"},           {"Arduino-Port-Typ;", "LAN\x80\x80\x80/\x80\x80\x80WLAN"},
      {"Arduino-IP-Port-Nummer;", "127.0.0.1"},    {"Arduino-UDP-Port-OUT;", std::to_string(portOut)},
      {"Arduino-UDP-Port-IN;", std::to_string(portIn)}};
  std::string out;
  std::string text = bytes.str();
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    for (const auto& [key, value] : values) {
      if (line.rfind(key, 0) == 0) line = key + value;
    }
    out += line + "\r\n";
    at = end + 2;
  }
  std::ofstream(setup, std::ios::binary | std::ios::trunc) << out;
}

std::size_t linesIn(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

struct RunningProgram {
  explicit RunningProgram(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "treberon-datagrams-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      state.SkipWithError("no temp folder");
      return;
    }
    folder = pattern;
    dir = folder / "ProgramDir";
    fs::copy(TREBERON_PROGRAM_DIR, dir, fs::copy_options::recursive);
    fs::remove(dir / "log/Arduino-Trace.log");
    portIn = freeUdpPort();
    chooseTheArduino(dir / "Setup/Setup.txt", freeUdpPort(), portIn);
    const int failed = treberon::bench::spawnOffscreen((dir / "treberon").string(), pid);
    if (failed != 0) {
      pid = 0;
      state.SkipWithError("treberon did not start");
      return;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!portHeld(portIn) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!portHeld(portIn)) state.SkipWithError("the program did not open its Port-IN");
    sender = udpSocket();
  }
  ~RunningProgram() {
    if (sender >= 0) ::close(sender);
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
    std::error_code ignored;
    if (!folder.empty()) fs::remove_all(folder, ignored);
  }
  // A reading, a tenth of a degree from the one before.
  void send() {
    const char* datagram = ++sent % 2 == 0 ? "T65.4t" : "T65.5t";
    const sockaddr_in to = loopback(portIn);
    ::sendto(sender, datagram, 6, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }
  // `count` readings at `perSecond`, on a steady schedule.
  void sendAt(double perSecond, long count) {
    const auto start = Clock::now();
    for (long i = 0; i < count; ++i) {
      std::this_thread::sleep_until(start + std::chrono::nanoseconds(static_cast<long long>(1e9 * i / perSecond)));
      send();
    }
  }
  fs::path traceFile() const { return dir / "log/Arduino-Trace.log"; }
  // Waits until the program has traced `lines` lines (its file has them).
  bool traced(std::size_t lines, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (linesIn(traceFile()) < lines && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return linesIn(traceFile()) >= lines;
  }

  fs::path folder;
  fs::path dir;
  pid_t pid = 0;
  int portIn = 0;
  int sender = -1;
  long sent = 0;
};

void BM_ArduinoDatagramsCpuOfTheProgram(benchmark::State& state) {
  const double perSecond = static_cast<double>(state.range(0));
  const long before = state.range(1);
  constexpr int kWindowS = 30;
  RunningProgram program(state);
  if (program.pid == 0 || program.sender < 0) return;
  std::this_thread::sleep_for(std::chrono::seconds(2));
  // Ahead: 2,000 a second, and every one traced before the window opens.
  program.sendAt(2000, before);
  if (!program.traced(static_cast<std::size_t>(before), 60)) state.SkipWithError("readings sent ahead went missing");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const std::size_t linesBefore = linesIn(program.traceFile());
  double share = 0;
  long rss0 = 0;
  long rss1 = 0;
  for (auto _ : state) {
    rss0 = rssKb(program.pid);
    const long long cpu0 = cpuNs(program.pid);
    const auto t0 = Clock::now();
    program.sendAt(perSecond, static_cast<long>(perSecond * kWindowS));
    std::this_thread::sleep_until(t0 + std::chrono::seconds(kWindowS));
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    share = static_cast<double>(cpuNs(program.pid) - cpu0) / 1e9 / wall;
    rss1 = rssKb(program.pid);
    state.SetIterationTime(wall);
  }
  program.traced(linesBefore + static_cast<std::size_t>(perSecond * kWindowS), 5);
  state.counters["cpu_percent"] = 100 * share;
  state.counters["cpu_ms_per_s"] = 1000 * share;
  state.counters["rss_MiB"] = static_cast<double>(rss1) / 1024;
  state.counters["rss_growth_MiB"] = static_cast<double>(rss1 - rss0) / 1024;
  state.counters["traced_in_window"] = static_cast<double>(linesIn(program.traceFile()) - linesBefore);
}
BENCHMARK(BM_ArduinoDatagramsCpuOfTheProgram)
    ->ArgNames({"per_s", "traced_before"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 36000})
    ->Args({100, 0})
    ->Args({100, 36000})
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

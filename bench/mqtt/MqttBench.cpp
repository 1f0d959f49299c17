// MQTT on a real mosquitto (started by the benchmark on 127.0.0.1):
// - BM_TickWithMqtt/mqtt:0|1: the one-second temperature tick as
//   TemperatureTickBench's cold-cache run takes it (a new sensor line, the
//   caches emptied), with MQTT off and on; on, each second right after the
//   tick the status check finds a change and hands the status to the
//   broker's thread, which sends it meanwhile. Goal: p99 with MQTT on
//   within 10 % of off.
// - BM_StatusCheckWithMqtt/mqtt:0|1: what MQTT adds of its own, in a timer
//   event apart from the tick: the status check after a new reading (cold
//   caches), which with MQTT on builds the JSON and hands it over.
// - BM_ProgramCpuWithMqtt: the real treberon (offscreen, in a copy of its
//   program folder) with MQTT on, Home Assistant and commands allowed, a
//   sensor line each second: the CPU time of the whole process (all its
//   threads) over 30 seconds. Goal: under 1 % of one core.
// - BM_TickWithPagesAndMqtt/on:0|1: both remote links at once: the tick as
//   above with the LAN page off and MQTT off (on:0), or with 32 page
//   clients on the event stream and MQTT on (on:1); after each tick the
//   status check sends the status to the clients and the broker. Goal: p99
//   on within 10 % of off.
// - BM_ProgramCpuWithPageAndMqtt: the real treberon with one page open on
//   its event stream and MQTT on. Goal: under 1 % of one core.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../QuietProgram.h"
#include "../SpawnedProgram.h"
#include "../TickTimes.h"
#include "MosquittoBroker.h"
#include "platform/MosquittoClient.h"
#include "platform/WebRemote.h"
#include "program/ProgramMqtt.h"

namespace {

namespace fs = std::filesystem;
using namespace treberon;
using namespace treberon::bench;
using Clock = std::chrono::steady_clock;

std::string sensorLine(int i) {
  return "20.12.26 10:" + std::to_string(10 + i / 60 % 50) + ":" + std::to_string(10 + i % 50) + ";0;" +
         std::to_string(40 + i % 30) + ".5\r\n";
}

bool spinUntil(const std::function<bool()>& done, int maxMs) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < maxMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

remote::RemoteSettings mqttOn(int port) {
  remote::RemoteSettings s;
  s.mqtt.active = true;
  s.mqtt.port = port;
  s.mqtt.control = true;
  return s;
}

struct TickRig {
  TickRig() : program(scheduler, quiet.ports(), folder.path.string()) {
    for (const char* sub : {"Temperatur", "Setup"}) fs::create_directories(folder.path / sub);
    std::ofstream out(temperatureFile(), std::ios::binary);
    for (int i = 0; i < 100; ++i) out << sensorLine(i);
  }
  fs::path temperatureFile() const { return folder.path / "Temperatur/log.txt"; }
  void sensorWrites(int i) { std::ofstream(temperatureFile(), std::ios::binary | std::ios::app) << sensorLine(i); }
  BenchFolder folder;
  QuietPorts quiet;
  Scheduler scheduler;
  Program program;
};

void BM_TickWithMqtt(benchmark::State& state) {
  const bool on = state.range(0) != 0;
  testing::MosquittoBroker broker;
  TickRig rig;
  platform::MosquittoClient client;
  ProgramMqtt mqtt(rig.program, client);
  if (on) {
    rig.program.remoteSettings().save(mqttOn(broker.port()));
    if (!spinUntil([&] { return mqtt.link().connected(); }, 5000)) state.SkipWithError("no connection to the broker");
  }
  rig.program.TemperatureTick();
  StepTimes times;
  int i = 0;
  for (auto _ : state) {
    rig.sensorWrites(++i);
    evictCaches();
    times.time(state, [&] { rig.program.TemperatureTick(); });
    // The rest of the second, in the program's order: the status check
    // right after the tick (the two share a wakeup), its status handed to
    // the broker's thread.
    rig.scheduler.advance(1000);
    QCoreApplication::processEvents();
  }
  times.report(state);
}
BENCHMARK(BM_TickWithMqtt)->ArgName("mqtt")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1000);

void BM_StatusCheckWithMqtt(benchmark::State& state) {
  const bool on = state.range(0) != 0;
  testing::MosquittoBroker broker;
  TickRig rig;
  platform::MosquittoClient client;
  ProgramMqtt mqtt(rig.program, client);
  // Off, the page's listener alone keeps the check going.
  const int page = rig.program.brewStatus().addListener([](const remote::BrewStatus&) {});
  if (on) {
    rig.program.remoteSettings().save(mqttOn(broker.port()));
    if (!spinUntil([&] { return mqtt.link().connected(); }, 5000)) state.SkipWithError("no connection to the broker");
  }
  StepTimes times;
  int i = 0;
  for (auto _ : state) {
    rig.scheduler.advance(1000);
    QCoreApplication::processEvents();
    rig.sensorWrites(++i);
    rig.program.TemperatureTick();
    evictCaches();
    times.time(state, [&] { rig.program.brewStatus().check(); });
  }
  times.report(state);
  rig.program.brewStatus().removeListener(page);
}
BENCHMARK(BM_StatusCheckWithMqtt)
    ->ArgName("mqtt")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1000);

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

void BM_ProgramCpuWithMqtt(benchmark::State& state) {
  constexpr int kWindowS = 30;
  testing::MosquittoBroker broker;
  std::string pattern = (fs::temp_directory_path() / "treberon-mqtt-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temp folder");
    return;
  }
  const fs::path folder = pattern;
  const fs::path dir = folder / "ProgramDir";
  fs::copy(TREBERON_PROGRAM_DIR, dir, fs::copy_options::recursive);
  std::ofstream(dir / remote::RemoteSettingsStore::kFile, std::ios::binary)
      << remote::remoteSettingsText(mqttOn(broker.port()));
  pid_t pid = 0;
  if (spawnOffscreen((dir / "treberon").string(), pid) != 0) {
    state.SkipWithError("treberon did not start");
    return;
  }
  const fs::path sensor = dir / "Temperatur/log.txt";
  int line = 0;
  const auto writeLine = [&] { std::ofstream(sensor, std::ios::binary | std::ios::app) << sensorLine(++line); };
  for (int s = 0; s < 5; ++s) {
    writeLine();
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  double share = 0;
  for (auto _ : state) {
    const long long cpu0 = cpuNs(pid);
    const auto t0 = Clock::now();
    for (int s = 0; s < kWindowS; ++s) {
      writeLine();
      std::this_thread::sleep_until(t0 + std::chrono::seconds(s + 1));
    }
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    share = static_cast<double>(cpuNs(pid) - cpu0) / 1e9 / wall;
    state.SetIterationTime(wall);
  }
  std::ifstream traceIn(dir / ProgramMqtt::kTraceFile, std::ios::binary);
  const std::string trace((std::istreambuf_iterator<char>(traceIn)), std::istreambuf_iterator<char>());
  if (trace.find("MQTT: verbunden") == std::string::npos) state.SkipWithError("the program did not reach the broker");
  state.counters["cpu_percent"] = 100 * share;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
BENCHMARK(BM_ProgramCpuWithMqtt)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

remote::RemoteSettings bothOn(int webPort, int mqttPort) {
  remote::RemoteSettings s = mqttOn(mqttPort);
  s.web.active = true;
  s.web.port = webPort;
  return s;
}

// An event stream of the page read by a plain socket in a thread.
struct StreamClient {
  explicit StreamClient(int port) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
    const char request[] = "GET /api/events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ::send(fd, request, sizeof request - 1, 0);
    reader = std::thread([this] {
      char buffer[4096];
      while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
      }
    });
  }
  ~StreamClient() {
    ::shutdown(fd, SHUT_RDWR);
    if (reader.joinable()) reader.join();
    ::close(fd);
  }
  int fd = -1;
  std::thread reader;
};

void BM_TickWithPagesAndMqtt(benchmark::State& state) {
  const bool on = state.range(0) != 0;
  constexpr int kClients = 32;
  testing::MosquittoBroker broker;
  BenchFolder folder;
  QuietPorts quiet;
  Scheduler scheduler;
  for (const char* sub : {"Temperatur", "Setup"}) fs::create_directories(folder.path / sub);
  const int webPort = testing::freeTcpPort();
  if (on) {
    std::ofstream(folder.path / remote::RemoteSettingsStore::kFile, std::ios::binary)
        << remote::remoteSettingsText(bothOn(webPort, broker.port()));
  }
  {
    std::ofstream out(folder.path / "Temperatur/log.txt", std::ios::binary);
    for (int i = 0; i < 100; ++i) out << sensorLine(i);
  }
  Program program(scheduler, quiet.ports(), folder.path.string());
  program.FormCreate();
  platform::WebRemote web(program, [](const std::string&) {});
  platform::MosquittoClient client;
  ProgramMqtt mqtt(program, client);
  std::vector<std::unique_ptr<QTcpSocket>> streams;
  if (on) {
    for (int i = 0; i < kClients; ++i) {
      auto socket = std::make_unique<QTcpSocket>();
      socket->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(webPort));
      socket->waitForConnected(2000);
      socket->write("GET /api/events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
      socket->flush();
      streams.push_back(std::move(socket));
    }
    if (!spinUntil([&] { return web.server().streams() == kClients && mqtt.link().connected(); }, 5000)) {
      state.SkipWithError("the page clients or the broker are not there");
    }
  }
  const auto spin = [&] {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    for (auto& socket : streams) socket->readAll();
  };
  StepTimes times;
  int i = 100;
  for (auto _ : state) {
    {
      std::ofstream(folder.path / "Temperatur/log.txt", std::ios::binary | std::ios::app) << sensorLine(++i);
    }
    evictCaches();
    times.time(state, [&] { program.TemperatureTick(); });
    // What the status timer then does, and the rest of the second.
    program.brewStatus().check();
    scheduler.advance(1000);
    for (int k = 0; k < 3; ++k) spin();
  }
  times.report(state);
}
BENCHMARK(BM_TickWithPagesAndMqtt)
    ->ArgName("on")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1000);

void BM_ProgramCpuWithPageAndMqtt(benchmark::State& state) {
  constexpr int kWindowS = 30;
  testing::MosquittoBroker broker;
  std::string pattern = (fs::temp_directory_path() / "treberon-both-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temp folder");
    return;
  }
  const fs::path folder = pattern;
  const fs::path dir = folder / "ProgramDir";
  fs::copy(TREBERON_PROGRAM_DIR, dir, fs::copy_options::recursive);
  const int webPort = testing::freeTcpPort();
  std::ofstream(dir / remote::RemoteSettingsStore::kFile, std::ios::binary)
      << remote::remoteSettingsText(bothOn(webPort, broker.port()));
  pid_t pid = 0;
  if (spawnOffscreen((dir / "treberon").string(), pid) != 0) {
    state.SkipWithError("treberon did not start");
    return;
  }
  const fs::path sensor = dir / "Temperatur/log.txt";
  int line = 0;
  const auto writeLine = [&] { std::ofstream(sensor, std::ios::binary | std::ios::app) << sensorLine(++line); };
  for (int s = 0; s < 3; ++s) {
    writeLine();
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  StreamClient page(webPort);
  for (int s = 0; s < 2; ++s) {
    writeLine();
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  double share = 0;
  for (auto _ : state) {
    const long long cpu0 = cpuNs(pid);
    const auto t0 = Clock::now();
    for (int s = 0; s < kWindowS; ++s) {
      writeLine();
      std::this_thread::sleep_until(t0 + std::chrono::seconds(s + 1));
    }
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    share = static_cast<double>(cpuNs(pid) - cpu0) / 1e9 / wall;
    state.SetIterationTime(wall);
  }
  std::ifstream traceIn(dir / ProgramMqtt::kTraceFile, std::ios::binary);
  const std::string trace((std::istreambuf_iterator<char>(traceIn)), std::istreambuf_iterator<char>());
  if (trace.find("MQTT: verbunden") == std::string::npos) state.SkipWithError("the program did not reach the broker");
  state.counters["cpu_percent"] = 100 * share;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
BENCHMARK(BM_ProgramCpuWithPageAndMqtt)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

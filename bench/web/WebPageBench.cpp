// The LAN page's cost to the program:
// - BM_TemperatureTickWithPageClients: the one-second temperature tick
//   (cold caches, the sensor appending a line before each) with 0 or 32
//   page clients holding an event stream open; between ticks the event
//   loop runs and the status goes out to the clients, timed apart
//   (broadcast_*). Goal: the tick's p99 with 32 clients within 10 % of
//   the one with none.
// - BM_CpuOfTheProgramWithPagesOpen: the real treberon (offscreen, in a
//   copy of its folder, a sensor line every second) with the page on and
//   0 or 1 clients on its event stream: CPU time of all its threads over
//   30 s. Goal: under 1 % of one core with one page open.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "QuietProgram.h"
#include "SpawnedProgram.h"
#include "TickTimes.h"
#include "platform/WebRemote.h"

namespace {

namespace fs = std::filesystem;
using namespace treberon;
using namespace treberon::bench;
using Clock = std::chrono::steady_clock;

// Binding to port 0 lets the system choose, and getsockname tells which port it was. The socket is
// closed again before the return, so nothing reserves the port and the caller should use it soon.
int freeTcpPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
  ::close(s);
  return ntohs(a.sin_port);
}

std::string sensorLine(int i) {
  char line[64];
  std::snprintf(line, sizeof line, "20.12.26 10:%02d:%02d;0;%d.5\r\n", i / 60 % 60, i % 60, 40 + i % 30);
  return line;
}

void writeRemoteSettings(const fs::path& dir, int port) {
  fs::create_directories(dir / "Setup");
  // Opening truncates, so settings that came along with a copied program folder are replaced as a
  // whole.
  std::ofstream(dir / "Setup/Fernzugriff.ini", std::ios::binary)
      << "[Web]\r\nAktiv=1\r\nAdresse=127.0.0.1\r\nPort=" << port << "\r\nSteuern=0\r\n";
}

// The program in this process, its page server and the page's clients, all driven from one thread.
// The members' order matters: web refers to *program, and program was given the scheduler and the
// ports, so destruction in reverse order takes the streams first, then web, then program.
struct PageRig {
  explicit PageRig(int clients) : port(freeTcpPort()) {
    for (const char* sub : {"Temperatur", "Setup"}) fs::create_directories(folder.path / sub);
    writeRemoteSettings(folder.path, port);
    program = std::make_unique<Program>(scheduler, quiet.ports(), folder.path.string());
    program->FormCreate();
    std::ofstream out(folder.path / "Temperatur/log.txt", std::ios::binary);
    for (int i = 0; i < 100; ++i) out << sensorLine(i);
    // Puts the lines on disk before spin() first runs the event loop; otherwise they could sit in
    // the stream's buffer until the constructor ends.
    out.close();
    web = std::make_unique<platform::WebRemote>(*program, [](const std::string&) {});
    for (int i = 0; i < clients; ++i) {
      auto s = std::make_unique<QTcpSocket>();
      s->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
      s->waitForConnected(2000);
      s->write("GET /api/events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
      s->flush();
      streams.push_back(std::move(s));
    }
    // Giving up after five seconds is not reported here; the benchmark compares the stream count
    // itself.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (web->server().streams() < clients && Clock::now() < deadline) spin();
  }
  // The client sockets belong to this thread, so their data moves only while it handles events.
  // Reading everything keeps their receive buffers from growing over the run.
  void spin() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    for (auto& s : streams) s->readAll();
  }
  void sensorWrites(int i) {
    // The temporary stream is closed at the end of the statement, so the whole line is in the file
    // before the next tick looks.
    std::ofstream(folder.path / "Temperatur/log.txt", std::ios::binary | std::ios::app) << sensorLine(i);
  }
  BenchFolder folder;
  QuietPorts quiet;
  Scheduler scheduler;
  int port;
  std::unique_ptr<Program> program;
  std::unique_ptr<platform::WebRemote> web;
  std::vector<std::unique_ptr<QTcpSocket>> streams;
};

void BM_TemperatureTickWithPageClients(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  PageRig rig(clients);
  if (rig.web->server().streams() != clients) {
    state.SkipWithError("the clients did not all open their stream");
    return;
  }
  StepTimes ticks;
  StepTimes broadcasts;
  int i = 100;
  for (auto _ : state) {
    rig.sensorWrites(++i);
    evictCaches();
    ticks.time(state, [&] { rig.program->TemperatureTick(); });
    // What the status timer then does: with clients, the changed status
    // goes out to each of them.
    if (clients > 0) broadcasts.measure([&] { rig.program->brewStatus().check(); });
    // Outside both timings, this delivers the status to the clients and lets them read it, so that
    // this work does not pile up into a later tick.
    for (int k = 0; k < 3; ++k) rig.spin();
  }
  ticks.report(state);
  if (clients > 0) broadcasts.report(state, "broadcast_");
}
BENCHMARK(BM_TemperatureTickWithPageClients)
    ->ArgName("clients")
    ->Arg(0)
    ->Arg(32)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1000);

// Adds the first number of each thread's schedstat, its time on a CPU in nanoseconds. Clock ticks
// would be coarse here: at 100 per second, 1 % of a 30 s window is just 30 ticks. A thread that
// ends during the walk adds nothing, and a process that is gone gives 0.
long long cpuNs(pid_t pid) {
  long long total = 0;
  std::error_code ec;
  for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/task", ec), end; !ec && it != end;
       it.increment(ec)) {
    std::ifstream schedstat(it->path() / "schedstat");
    long long ns = 0;
    if (schedstat >> ns) total += ns;
  }
  return total;
}

// An event stream read by a plain socket; the bytes it got.
struct StreamClient {
  explicit StreamClient(int port) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
    // The size less one leaves out the string's closing zero byte, which is not part of the
    // request.
    const char request[] = "GET /api/events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ::send(fd, request, sizeof request - 1, 0);
    reader = std::thread([this] {
      char buffer[4096];
      for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // 0 means that the stream was closed or shut down, a negative value an error; either one
        // ends the thread.
        if (n <= 0) break;
        received += n;
      }
    });
  }
  // The shutdown wakes the reader out of its blocking recv, without which join could wait forever.
  // The descriptor is closed only after the join, so its number can't be reused while the thread
  // still reads from it.
  ~StreamClient() {
    ::shutdown(fd, SHUT_RDWR);
    if (reader.joinable()) reader.join();
    ::close(fd);
  }
  int fd = -1;
  std::thread reader;
  // Atomic because the reader thread adds to it while the benchmark reads it.
  std::atomic<long> received{0};
};

// A connection that is accepted and closed at once, with no request sent, shows that the server is
// listening without opening an event stream.
bool answers(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

void BM_CpuOfTheProgramWithPagesOpen(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  constexpr int kWindowS = 30;
  std::string pattern = (fs::temp_directory_path() / "treberon-page-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temp folder");
    return;
  }
  const fs::path folder = pattern;
  const fs::path dir = folder / "ProgramDir";
  // The program and the sensor both work in this copy, so the source folder keeps its settings and
  // its log.
  fs::copy(TREBERON_PROGRAM_DIR, dir, fs::copy_options::recursive);
  const int port = freeTcpPort();
  writeRemoteSettings(dir, port);
  pid_t pid = 0;
  if (spawnOffscreen((dir / "treberon").string(), pid) != 0) {
    state.SkipWithError("treberon did not start");
    return;
  }
  // The wait applies with 0 pages as well, so both runs begin their measurement from a program
  // whose server is up.
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (!answers(port) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::vector<std::unique_ptr<StreamClient>> clients;
  for (int i = 0; i < pages; ++i) clients.push_back(std::make_unique<StreamClient>(port));
  // The sensor: a line every second, as a real one writes.
  std::atomic<bool> sensing{true};
  // A thread of its own keeps the lines coming while the main thread sleeps through the measured
  // window.
  std::thread sensor([&] {
    int i = 0;
    while (sensing) {
      std::ofstream(dir / "Temperatur/log.txt", std::ios::binary | std::ios::app) << sensorLine(++i);
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  });
  // Keeps the work of starting up and of opening the streams out of the measured window.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  double share = 0;
  long receivedBefore = 0;
  for (auto _ : state) {
    receivedBefore = clients.empty() ? 0 : clients[0]->received.load();
    const long long cpu0 = cpuNs(pid);
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(kWindowS));
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    // Divided by the time measured, as the sleep may last longer than asked. 300,000,000 ns over
    // 30 s give 0.01, shown as 1 in cpu_percent; several busy threads together could exceed 100.
    share = static_cast<double>(cpuNs(pid) - cpu0) / 1e9 / wall;
    state.SetIterationTime(wall);
  }
  sensing = false;
  // The thread sees the flag only after its sleep, so this can take about a second. It has to end
  // before the folder is deleted, since it writes there.
  sensor.join();
  state.counters["cpu_percent"] = 100 * share;
  if (!clients.empty()) {
    state.counters["stream_bytes_per_s"] =
        static_cast<double>(clients[0]->received.load() - receivedBefore) / kWindowS;
  }
  clients.clear();
  ::kill(pid, SIGTERM);
  // Waiting for the exit keeps the program from using its folder while it is being deleted.
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
BENCHMARK(BM_CpuOfTheProgramWithPagesOpen)
    ->ArgName("pages")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // The Qt sockets and processEvents need the application object, so it is created before any
  // benchmark runs.
  QCoreApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}

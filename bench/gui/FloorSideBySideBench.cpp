// The real treberon beside the floor program (bench/floor): both started
// five times in turn on one X server of their own (Xvfb), treberon from a
// fresh copy of its program folder. For each start: the time from the
// spawn to the X server's MapNotify of the program's main window (the
// first window of its _NET_WM_PID at least the main window's size), and
// VmRSS once the program has been idle for 3 s (and then used no CPU for
// half a second). Printed: min–max of both and the ratios treberon / floor
// of the runs side by side. Goals: RSS at most 1.4 ×, start at most 2 ×
// the floor's. Needs Xvfb.
#include <benchmark/benchmark.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "QuietProgram.h"
#include "XvfbPrograms.h"
// Last: Xlib defines names such as None as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;
using namespace treberon::bench;

constexpr int kRuns = 5;
constexpr int kIdleWaitMs = 3000;
constexpr int kLeastWidth = 900;  // the main window is 977 wide

// The X server's side: the top-level windows mapped, as they come.
class MapWatch {
 public:
  explicit MapWatch(const std::string& display) : x_(XOpenDisplay(display.c_str())) {
    if (x_ == nullptr) return;
    XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
    XSync(x_, False);
    pidAtom_ = XInternAtom(x_, "_NET_WM_PID", False);
  }
  ~MapWatch() {
    if (x_ != nullptr) XCloseDisplay(x_);
  }
  bool ok() const { return x_ != nullptr; }

  // Waits for the main window of `pid`; the moment its MapNotify arrived.
  std::optional<Clock::time_point> mainWindowMapped(pid_t pid, int maxMs) {
    const auto until = Clock::now() + std::chrono::milliseconds(maxMs);
    while (Clock::now() < until) {
      while (XPending(x_) > 0) {
        XEvent event;
        XNextEvent(x_, &event);
        if (event.type != MapNotify || event.xmap.override_redirect) continue;
        const auto at = Clock::now();
        if (windowPid(event.xmap.window) == pid && width(event.xmap.window) >= kLeastWidth) return at;
      }
      pollfd ready{ConnectionNumber(x_), POLLIN, 0};
      ::poll(&ready, 1, 20);
    }
    return std::nullopt;
  }

 private:
  long windowPid(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(x_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
            Success &&
        data != nullptr) {
      if (format == 32 && items == 1) pid = *reinterpret_cast<long*>(data);
      XFree(data);
    }
    return pid;
  }
  int width(Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(x_, window, &attributes) != 0 ? attributes.width : 0;
  }

  ::Display* x_;
  Atom pidAtom_ = None;
};

struct Measured {
  double startSeconds = 0;
  double residentMiB = 0;
};

// One start of `args` on the display: nothing when it shows no window.
std::optional<Measured> measure(const VirtualDisplay& display, MapWatch& watch, const std::vector<std::string>& args,
                                const fs::path& config) {
  const auto spawned = Clock::now();
  const auto pid = spawn(args,
                         {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display.name, "XDG_CONFIG_HOME=" + config.string(),
                          "DBUS_SESSION_BUS_ADDRESS=disabled:"},
                         -1);
  if (!pid) return std::nullopt;
  const auto mapped = watch.mainWindowMapped(*pid, 15000);
  std::optional<Measured> result;
  if (mapped) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kIdleWaitMs));
    waitUntilIdle(*pid);
    result = Measured{std::chrono::duration<double>(*mapped - spawned).count(), residentMiB(*pid)};
  }
  stop(*pid);
  return result;
}

struct Range {
  double min = 0;
  double max = 0;
  double median = 0;
};

Range rangeOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values.front(), values.back(), values[values.size() / 2]};
}

void BM_IdleRssAndStartAgainstTheFloor(benchmark::State& state) {
  if (commandOutput("command -v Xvfb >/dev/null && echo yes").empty()) {
    state.SkipWithError("Xvfb is needed");
    return;
  }
  VirtualDisplay display;
  MapWatch watch(display.name);
  if (display.name.empty() || !watch.ok()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  BenchFolder folder;
  const fs::path readingFile = folder.path / "reading.txt";
  std::ofstream(readingFile) << "20.0\n";
  std::vector<double> floorStart, floorRss, programStart, programRss, startRatio, rssRatio;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      const fs::path dir = folder.path / ("ProgramDir" + std::to_string(run));
      fs::copy(TREBERON_PROGRAM_DIR, dir, fs::copy_options::recursive);
      const auto floor = measure(display, watch, {TREBERON_FLOOR_EXE, readingFile.string()},
                                 folder.path / ("floor-config" + std::to_string(run)));
      const auto program =
          measure(display, watch, {(dir / "treberon").string()}, folder.path / ("config" + std::to_string(run)));
      fs::remove_all(dir);
      if (!floor || !program) {
        state.SkipWithError(!floor ? "the floor program showed no window" : "treberon showed no window");
        return;
      }
      floorStart.push_back(floor->startSeconds);
      floorRss.push_back(floor->residentMiB);
      programStart.push_back(program->startSeconds);
      programRss.push_back(program->residentMiB);
      startRatio.push_back(program->startSeconds / floor->startSeconds);
      rssRatio.push_back(program->residentMiB / floor->residentMiB);
    }
  }
  const Range fs_ = rangeOf(floorStart), fr = rangeOf(floorRss), ps = rangeOf(programStart), pr = rangeOf(programRss),
              sr = rangeOf(startRatio), rr = rangeOf(rssRatio);
  std::printf("idle RSS: floor %.1f–%.1f MiB, treberon %.1f–%.1f MiB, ratio %.2f–%.2f (median %.2f; goal ≤ 1.4)\n",
              fr.min, fr.max, pr.min, pr.max, rr.min, rr.max, rr.median);
  std::printf("start to mapped window: floor %.3f–%.3f s, treberon %.3f–%.3f s, ratio %.2f–%.2f (median %.2f; goal ≤ 2)\n",
              fs_.min, fs_.max, ps.min, ps.max, sr.min, sr.max, sr.median);
  state.counters["floor_rss_mib"] = fr.median;
  state.counters["treberon_rss_mib"] = pr.median;
  state.counters["rss_ratio"] = rr.median;
  state.counters["floor_start_s"] = fs_.median;
  state.counters["treberon_start_s"] = ps.median;
  state.counters["start_ratio"] = sr.median;
}
BENCHMARK(BM_IdleRssAndStartAgainstTheFloor)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

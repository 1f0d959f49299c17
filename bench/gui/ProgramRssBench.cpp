// The resident memory of the real treberon (VmRSS of /proc/PID/status) as
// the brewer uses its log viewer: the program runs on an X server of its
// own (Xvfb) in a copy of its folder, and the benchmark loads the logs as a
// brewer does, through "Log laden" and the file dialog, with xdotool's
// mouse and keys. Figures after the viewer is shown, after one day log,
// after ten more, after a week's log and after the day log loaded next.
// Goals: at most 70 MiB after the ten day logs; the week adds at most
// 25 MiB and gives it back with the next day log. Needs Xvfb and xdotool.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "QuietProgram.h"
#include "XvfbPrograms.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace treberon::bench;

// Where "Log laden" lies in the main window: the page control's place
// (8, 8), the page below the tab bar, the button at (4, 548), 112 × 30.
constexpr int kPagesLeft = 8;
constexpr int kPagesTop = 8;
constexpr int kTabBarHeight = 27;  // as Qt's Fusion style draws it with the fonts of install-deps.sh
constexpr int kLoadButtonX = kPagesLeft + 4 + 56;
constexpr int kLoadButtonY = kPagesTop + kTabBarHeight + 548 + 15;
// The tab "Log Auswertung": the second one, right of "Brauprozess".
constexpr int kLogTabX = kPagesLeft + 130;
constexpr int kLogTabY = kPagesTop + 12;

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs xdotool on `display` and gives back what it printed.
std::string xdotool(const std::string& display, const std::string& args) {
  return commandOutput("DISPLAY=" + display + " xdotool " + args + " 2>/dev/null");
}

std::string firstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

struct RunningProgram {
  const VirtualDisplay& display;
  pid_t pid;
  std::string window;  // the main window's X id

  // Through "Log laden": the file dialog "Öffnen" opens in the folder
  // "log", the file's name is typed into its name field, Return. False
  // when the dialog did not open or did not close.
  bool load(const std::string& fileName) {
    std::string dialog;
    const auto dialogShown = [&] {
      return !(dialog = firstLine(xdotool(display.name, "search --onlyvisible --name '^Öffnen$'"))).empty();
    };
    // A click the busy program missed is given again.
    for (int tries = 0; tries < 3 && !dialogShown(); ++tries) {
      xdotool(display.name, "mousemove --window " + window + " " + std::to_string(kLoadButtonX) + " " +
                                std::to_string(kLoadButtonY) + " click 1");
      waitUntil(dialogShown, 5000);
    }
    if (!dialogShown()) return false;
    xdotool(display.name, "windowfocus --sync " + dialog + " key --clearmodifiers ctrl+a");
    xdotool(display.name, "type --delay 2 " + quoted(fileName));
    // A Return the name's completion list takes is followed by another.
    for (int tries = 0; tries < 5 && dialogShown(); ++tries) {
      xdotool(display.name, "windowfocus --sync " + dialog + " key Return");
      waitUntil([&] { return !dialogShown(); }, 2000);
    }
    if (dialogShown()) return false;
    waitUntilIdle(pid);
    return true;
  }
};

void BM_RssOfTheProgramShowingLogs(benchmark::State& state) {
  if (commandOutput("command -v Xvfb >/dev/null && command -v xdotool >/dev/null && echo yes").empty()) {
    state.SkipWithError("Xvfb and xdotool are needed");
    return;
  }
  VirtualDisplay display;
  if (display.name.empty()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  treberon::bench::BenchFolder folder;
  const fs::path dir = folder.path / "ProgramDir";
  fs::copy(TREBERON_PROGRAM_DIR, dir, fs::copy_options::recursive);
  const std::string day = treberon::bench::dayLog();
  for (int n = 0; n <= 10; ++n) {
    std::ofstream(dir / "log" / ("day" + std::to_string(n) + ".log"), std::ios::binary) << day;
  }
  std::ofstream(dir / "log" / "week.log", std::ios::binary) << treberon::bench::weekLog();

  const auto pid = spawn({(dir / "treberon").string()},
                         {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display.name, "XDG_CONFIG_HOME=" + (folder.path / "config").string(),
                          "DBUS_SESSION_BUS_ADDRESS=disabled:"},
                         -1);
  if (!pid) {
    state.SkipWithError("treberon did not start");
    return;
  }
  RunningProgram program{display, *pid, ""};
  if (!waitUntil(
          [&] {
            program.window = firstLine(
                xdotool(display.name, "search --onlyvisible --pid " + std::to_string(*pid) + " --name '^Treberon'"));
            return !program.window.empty();
          },
          15000)) {
    stop(*pid);
    state.SkipWithError("no window of treberon");
    return;
  }
  waitUntilIdle(*pid);
  // Without a keyring the program says where it keeps the plugs'
  // passwords; the notice is closed as the brewer closes it.
  // It comes from the event loop once the window is up.
  std::string notice;
  if (waitUntil(
          [&] {
            notice = firstLine(xdotool(display.name, "search --onlyvisible --name '^Informationen$'"));
            return !notice.empty();
          },
          5000)) {
    for (int tries = 0; tries < 5 && !notice.empty(); ++tries) {
      xdotool(display.name, "windowfocus --sync " + notice + " key Return");
      waitUntil([&] { return xdotool(display.name, "search --onlyvisible --name '^Informationen$'").empty(); }, 2000);
      notice = firstLine(xdotool(display.name, "search --onlyvisible --name '^Informationen$'"));
    }
  }
  xdotool(display.name, "mousemove --window " + program.window + " " + std::to_string(kLogTabX) + " " +
                            std::to_string(kLogTabY) + " click 1");
  waitUntilIdle(*pid);
  for (auto _ : state) {
    state.counters["viewer_shown_mib"] = residentMiB(*pid);
    bool loaded = program.load("day0.log");
    state.counters["one_day_log_mib"] = residentMiB(*pid);
    for (int n = 1; loaded && n <= 10; ++n) loaded = program.load("day" + std::to_string(n) + ".log");
    state.counters["ten_more_mib"] = residentMiB(*pid);
    loaded = loaded && program.load("week.log");
    state.counters["week_log_mib"] = residentMiB(*pid);
    loaded = loaded && program.load("day0.log");
    state.counters["day_log_after_week_mib"] = residentMiB(*pid);
    if (!loaded) state.SkipWithError("the file dialog \"Öffnen\" did not open or close");
  }
  stop(*pid);
}
BENCHMARK(BM_RssOfTheProgramShowingLogs)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

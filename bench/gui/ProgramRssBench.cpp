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

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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

std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

bool waitUntil(const auto& condition, int maxMs) {
  const auto until = Clock::now() + std::chrono::milliseconds(maxMs);
  while (!condition()) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

std::optional<pid_t> spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                           int stdoutFd) {
  std::vector<std::string> env;
  // The variables given here replace those of this process (which runs
  // its own windows offscreen).
  const auto overridden = [&](const std::string& e) {
    for (const auto& x : extraEnv) {
      if (e.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0) return true;
    }
    return false;
  };
  for (char** e = environ; *e != nullptr; ++e) {
    if (!overridden(*e)) env.emplace_back(*e);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argStore = args;
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdoutFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return std::nullopt;
  return pid;
}

void stop(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// An X server on the first free display, stopped when it goes.
struct Display {
  Display() {
    std::string pattern = (fs::temp_directory_path() / "treberon-xvfb-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return;
    output = pattern;
    pid = spawn({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, fd);
    ::close(fd);
    if (!pid) return;
    waitUntil(
        [&] {
          std::ifstream in(output);
          std::string line;
          if (std::getline(in, line) && !in.eof() && !line.empty()) name = ":" + line;
          return !name.empty();
        },
        10000);
  }
  ~Display() {
    if (pid) stop(*pid);
    if (!output.empty()) fs::remove(output);
  }
  std::optional<pid_t> pid;
  fs::path output;
  std::string name;
};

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

long statusKilobytes(pid_t pid, const std::string& key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  }
  return -1;
}

// utime + stime of the whole process, in clock ticks.
long cpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long total = 0;
  for (int n = 3; fields >> field && n <= 15; ++n) {
    if (n >= 14) total += std::stol(field);
  }
  return total;
}

// The program has done its work: no CPU time for half a second.
void waitUntilIdle(pid_t pid) {
  long before = cpuTicks(pid);
  waitUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const long now = cpuTicks(pid);
        const bool idle = now == before;
        before = now;
        return idle;
      },
      30000);
}

double residentMiB(pid_t pid) { return static_cast<double>(statusKilobytes(pid, "VmRSS")) / 1024.0; }

struct RunningProgram {
  const Display& display;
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
  Display display;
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

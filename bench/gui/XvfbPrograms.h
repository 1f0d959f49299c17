/*
 * Starts child processes, waits for them by polling, and reads what they use from the kernel's
 * process files. VirtualDisplay gets its server through spawn() and leaves the display in name, in
 * the form the DISPLAY variable takes; an empty name after construction means that no server
 * answered in time. waitUntil() is the polling loop shared by the display and waitUntilIdle().
 * Whoever calls spawn() owns the child and has to end it, for which stop() both kills and reaps.
 */
#pragma once
// Programs run by the benchmarks on an X server of their own (Xvfb): the
// server, the child process with its environment, its CPU time and its
// resident memory from /proc.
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
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace treberon::bench {

using Clock = std::chrono::steady_clock;

// Returns only the command's standard output, final newline included; if the pipe can't be opened
// the result is empty, just as for a command that prints nothing.
inline std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// The condition is tested before the clock, so it runs at least once even with maxMs 0. A
// condition that itself takes long can overrun the limit, since nothing interrupts it.
inline bool waitUntil(const auto& condition, int maxMs) {
  const auto until = Clock::now() + std::chrono::milliseconds(maxMs);
  while (!condition()) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

inline std::optional<pid_t> spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                           int stdoutFd) {
  std::vector<std::string> env;
  // The variables given here replace those of this process (which runs
  // its own windows offscreen).
  const auto overridden = [&](const std::string& e) {
    for (const auto& x : extraEnv) {
      // Compares the name together with its '=': for "DISPLAY=:7" the first 8 characters, so
      // DISPLAY_X would stay. Each entry of extraEnv has to contain a '=', or the compared length
      // is 0 and everything matches.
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
  // posix_spawnp wants writable char pointers, so argv points into this copy, which has to stay
  // unchanged until the call is over.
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

inline void stop(pid_t pid) {
  ::kill(pid, SIGKILL);
  // Waiting after the kill removes the zombie and makes sure that the process is gone on return.
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// An X server on the first free display, stopped when it goes.
struct VirtualDisplay {
  VirtualDisplay() {
    std::string pattern = (std::filesystem::temp_directory_path() / "treberon-xvfb-XXXXXX").string();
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
          // Without eof the newline has been read too, so the number is complete: a file holding
          // just "1" of "12\n" is not taken yet.
          if (std::getline(in, line) && !in.eof() && !line.empty()) name = ":" + line;
          return !name.empty();
        },
        10000);
  }
  ~VirtualDisplay() {
    if (pid) stop(*pid);
    if (!output.empty()) std::filesystem::remove(output);
  }
  std::optional<pid_t> pid;
  std::filesystem::path output;
  std::string name;
};

inline long statusKilobytes(pid_t pid, const std::string& key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  }
  return -1;
}

// utime + stime of the whole process, in clock ticks.
inline long cpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // The program's name may contain spaces and parentheses, so the cut is after the last ')'. From
  // "42 (a b) S 1 ..." the rest starts at "S", which is field 3 and therefore the loop's first n.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long total = 0;
  for (int n = 3; fields >> field && n <= 15; ++n) {
    if (n >= 14) total += std::stol(field);
  }
  return total;
}

// The program has done its work: no CPU time for half a second.
inline void waitUntilIdle(pid_t pid) {
  long before = cpuTicks(pid);
  waitUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const long now = cpuTicks(pid);
        // With readings of 120, 131 and 131 ticks the second comparison ends the wait.
        const bool idle = now == before;
        before = now;
        return idle;
      },
      30000);
}

inline double residentMiB(pid_t pid) { return static_cast<double>(statusKilobytes(pid, "VmRSS")) / 1024.0; }


}  // namespace treberon::bench

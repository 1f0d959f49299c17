/*
 * Starts a program with posix_spawnp, and then signals, inspects and reaps it by its process id.
 * The exit status is stored once waitpid has delivered it, and that stored value tells the other
 * methods that the id is no longer theirs to use. Waiting is done by polling with waitUntil(),
 * which tests also use for conditions of their own.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace treberon::testing {

bool waitUntil(const std::function<bool()>& done, int maxMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  while (!done()) {
    // Asked once more at the deadline, so a condition that came true during the last sleep still
    // counts.
    if (std::chrono::steady_clock::now() >= deadline) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

ChildProcess::ChildProcess(const std::vector<std::string>& command,
                           const std::map<std::string, std::optional<std::string>>& environment,
                           const std::filesystem::path& outputFile) {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const auto eq = entry.find('=');
    // Splits at the first equals sign only, so a value may contain more of them.
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [name, value] : environment) {
    if (value) {
      env[name] = *value;
    } else {
      env.erase(name);
    }
  }
  std::vector<std::string> entries;
  for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
  std::vector<char*> envp;
  // These pointers lead into the strings of entries, so that vector must be complete before the
  // first is taken and must outlive the spawn call.
  for (auto& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args(command);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Runs after the open above, so error output joins standard output in the same file.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // Returns the error number directly. A name without a slash is searched for in PATH.
  const int error = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + command.front());
}

ChildProcess::~ChildProcess() {
  // A child not yet reaped is killed and then waited for, so no zombie remains.
  if (!status_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

void ChildProcess::signal(int signal) const {
  // After reaping, the system may give the id to another process, which must not get the signal.
  if (!status_) ::kill(pid_, signal);
}

bool ChildProcess::catches(int signal) const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The mask is hexadecimal with signal 1 in bit 0: SIGTERM, 15, is bit 14, or 0x4000.
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1U;
  }
  return false;
}

std::optional<int> ChildProcess::waitForExit(int maxMs) {
  waitUntil(
      [this] {
        int status = 0;
        // WNOHANG returns 0 while the child runs. A child can be reaped only once, so a known
        // status skips the call and later waits return it at once.
        if (!status_ && ::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        return status_.has_value();
      },
      maxMs);
  return status_;
}

}  // namespace treberon::testing

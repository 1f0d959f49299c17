#include "platform/CompanionProcesses.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/ChildExec.h"

namespace treberon::platform {
namespace {

// The ended children kept for exitStatus; older ones are forgotten.
constexpr std::size_t kEndedKept = 64;

// The program's environment with the command's variables set over it.
std::vector<std::string> environmentFor(const ProcessStarter::Command& command) {
  std::vector<std::string> entries = currentEnvironment();
  std::erase_if(entries, [&](const std::string& entry) {
    const std::string_view name = std::string_view(entry).substr(0, entry.find('='));
    return std::any_of(command.environment.begin(), command.environment.end(),
                       [&](const auto& variable) { return variable.first == name; });
  });
  for (const auto& [name, value] : command.environment) entries.push_back(name + "=" + value);
  return entries;
}

}  // namespace

ProcessStarter::Id CompanionProcesses::start(const Command& command) {
  reapFinished();
  const std::filesystem::path& file = command.file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || ::access(file.c_str(), R_OK) != 0) return 0;
  // Everything the child needs is made before the fork: after it, only
  // async-signal-safe calls.
  ExecPlan plan(file.string(), command.arguments, environmentFor(command));
  const std::string folder = command.workingFolder.string();
  // A log that cannot be opened leaves the errors on the program's stderr.
  const int errorLog = command.errorLog.empty()
                           ? -1
                           : ::open(command.errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0644);
  ExecReport report;
  const pid_t child = report.opened() ? ::fork() : -1;
  if (child < 0) {
    if (errorLog >= 0) ::close(errorLog);
    return 0;
  }
  if (child == 0) {
    ::setpgid(0, 0);
    if (errorLog >= 0) ::dup2(errorLog, STDERR_FILENO);  // the copy keeps no close-on-exec
    report.tellFailure(!folder.empty() && ::chdir(folder.c_str()) != 0 ? errno : plan.execInChild());
    ::_exit(127);
  }
  // Set on both sides, so the group exists before anyone could signal it.
  ::setpgid(child, child);
  if (errorLog >= 0) ::close(errorLog);
  if (!report.execSucceeded()) {
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return 0;
  }
  const Id id = nextId_++;
  children_.push_back({id, child, std::nullopt});
  return id;
}

bool CompanionProcesses::reap(Child& child) {
  if (child.status) return true;
  int status = 0;
  pid_t r = 0;
  while ((r = ::waitpid(child.pid, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (r == 0) return false;
  if (r < 0) {
    child.status = -1;  // reaped by someone else: gone all the same
  } else if (WIFEXITED(status)) {
    child.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    child.status = 128 + WTERMSIG(status);
  } else {
    return false;  // stopped or continued: still ours, still there
  }
  return true;
}

void CompanionProcesses::reapFinished() {
  std::size_t ended = 0;
  for (Child& child : children_) {
    if (reap(child)) ++ended;
  }
  // The oldest ended ones are forgotten first.
  for (auto it = children_.begin(); ended > kEndedKept && it != children_.end();) {
    if (it->status) {
      it = children_.erase(it);
      --ended;
    } else {
      ++it;
    }
  }
}

CompanionProcesses::Child* CompanionProcesses::find(Id id) {
  const auto it = std::find_if(children_.begin(), children_.end(), [id](const Child& c) { return c.id == id; });
  return it == children_.end() ? nullptr : &*it;
}

std::optional<int> CompanionProcesses::exitStatus(Id id) {
  reapFinished();
  const Child* child = find(id);
  if (child == nullptr) return -1;
  return child->status;
}

void CompanionProcesses::end(Id id) {
  reapFinished();
  Child* child = find(id);
  if (child == nullptr || child->status) return;
  // A child not yet reaped keeps its pid, so the group is still ours.
  const pid_t group = child->pid;
  const auto waitForEnd = [&](int ms) {
    for (int waited = 0; waited < ms; waited += 5) {
      if (reap(*child)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return reap(*child);
  };
  ::kill(-group, SIGTERM);
  if (waitForEnd(kTermGraceMs)) return;
  ::kill(-group, SIGKILL);
  waitForEnd(kTermGraceMs);
}

std::vector<pid_t> CompanionProcesses::runningPids() {
  reapFinished();
  std::vector<pid_t> pids;
  for (const Child& child : children_) {
    if (!child.status) pids.push_back(child.pid);
  }
  return pids;
}

void CompanionProcesses::endStarted() {
  reapFinished();
  for (const Child& child : children_) {
    if (!child.status) ::kill(-child.pid, SIGTERM);
  }
}

}  // namespace treberon::platform

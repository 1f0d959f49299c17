#include "platform/CompanionProcesses.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

extern char** environ;

namespace treberon::platform {
namespace {

int highestPossibleFd() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 65535;
  return static_cast<int>(limit.rlim_cur > 1048576 ? 1048576 : limit.rlim_cur) - 1;
}

// In the child: every descriptor above stderr closes with the exec.
void closeAboveStderrOnExec(int highestFd) {
  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  for (int fd = 3; fd <= highestFd; ++fd) {
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
}

}  // namespace

bool CompanionProcesses::start(const std::filesystem::path& file, const std::vector<std::string>& arguments,
                               const std::filesystem::path& workingFolder) {
  reapFinished();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || ::access(file.c_str(), R_OK) != 0) return false;
  // Everything the child needs is made before the fork: after it, only
  // async-signal-safe calls.
  const std::string path = file.string();
  const std::string folder = workingFolder.string();
  std::vector<std::string> direct = {path};
  direct.insert(direct.end(), arguments.begin(), arguments.end());
  std::vector<std::string> viaShell = {"/bin/sh", path};
  viaShell.insert(viaShell.end(), arguments.begin(), arguments.end());
  const auto pointers = [](std::vector<std::string>& strings) {
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    return argv;
  };
  std::vector<char*> directArgv = pointers(direct);
  std::vector<char*> shellArgv = pointers(viaShell);
  const bool executable = ::access(file.c_str(), X_OK) == 0;
  const int highestFd = highestPossibleFd();
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;

  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    ::setpgid(0, 0);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    int error = 0;
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
      error = errno;
    } else {
      closeAboveStderrOnExec(highestFd);
      // An executable without "#!" (or of a foreign format) fails to exec; the shell then reads it.
      if (executable) ::execve(directArgv[0], directArgv.data(), environ);
      ::execve(shellArgv[0], shellArgv.data(), environ);
      error = errno;
    }
    (void)!::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  // Set on both sides, so the group exists before anyone could signal it.
  ::setpgid(child, child);
  ::close(report[1]);
  // The pipe closes without a word when the exec succeeded.
  int error = 0;
  ssize_t n = 0;
  while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (n != 0) {
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return false;
  }
  children_.push_back(child);
  return true;
}

void CompanionProcesses::reapFinished() {
  std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::vector<pid_t> CompanionProcesses::running() {
  reapFinished();
  return children_;
}

void CompanionProcesses::endStarted() {
  reapFinished();
  // A child not yet reaped keeps its pid, so the group is still ours.
  for (pid_t pid : children_) ::kill(-pid, SIGTERM);
}

}  // namespace treberon::platform

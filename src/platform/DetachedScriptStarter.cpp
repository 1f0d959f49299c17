#include "platform/DetachedScriptStarter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

extern char** environ;

namespace treberon::platform {
namespace {

// In the child: every descriptor above stderr closes with the exec, the
// report pipe included, whatever the libraries opened without close-on-exec.
void closeAboveStderrOnExec(int highestFd) {
  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  for (int fd = 3; fd <= highestFd; ++fd) {
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
}

int highestPossibleFd() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 65535;
  return static_cast<int>(limit.rlim_cur > 1048576 ? 1048576 : limit.rlim_cur) - 1;
}

}  // namespace

bool DetachedScriptStarter::start(const std::filesystem::path& script) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(script, ec) || ::access(script.c_str(), R_OK) != 0) return false;
  // An executable without "#!" (or of a foreign format) fails to exec; the shell then reads it.
  if (::access(script.c_str(), X_OK) == 0 && spawnDetached({script.string()})) return true;
  return spawnDetached({"/bin/sh", script.string()});
}

bool DetachedScriptStarter::spawnDetached(const std::vector<std::string>& arguments) {
  // Everything the child needs is made before the fork: after it, only
  // async-signal-safe calls.
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int highestFd = highestPossibleFd();
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;

  const pid_t middle = ::fork();
  if (middle < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (middle == 0) {
    // The middle process ends at once, so the script is nobody's child here.
    ::setsid();
    const pid_t scriptPid = ::fork();
    if (scriptPid < 0) {
      const int error = errno;
      (void)!::write(report[1], &error, sizeof error);
    }
    if (scriptPid != 0) ::_exit(0);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    closeAboveStderrOnExec(highestFd);
    ::execve(argv[0], argv.data(), environ);
    const int error = errno;
    (void)!::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without a word when the exec succeeded.
  int error = 0;
  ssize_t n = 0;
  while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  return n == 0;
}

}  // namespace treberon::platform

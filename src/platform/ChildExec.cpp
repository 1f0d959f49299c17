/*
 * Prepares a program start in the parent, so that the forked child has little left to do but exec.
 * ExecPlan is built before the fork and run in the child; if it returns, its errno goes through
 * ExecReport's pipe to the parent, which blocks until data or end of file arrives.
 */
#include "platform/ChildExec.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace treberon::platform {
namespace {

// In the child: every descriptor above stderr closes with the exec, the
// report pipe included, whatever the libraries opened without close-on-exec.
void closeAboveStderrOnExec(int highestFd) noexcept {
  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  // Numbers that are not open fail F_GETFD and are skipped.
  for (int fd = 3; fd <= highestFd; ++fd) {
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
}

}  // namespace

// The strings must outlive the pointers and stay unchanged and unmoved.
std::vector<char*> execPointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

int highestPossibleFd() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 65535;
  // A soft limit of 1024 gives 1023; the cap bounds the descriptor loop.
  return static_cast<int>(limit.rlim_cur > 1048576 ? 1048576 : limit.rlim_cur) - 1;
}

std::vector<std::string> currentEnvironment() {
  std::vector<std::string> entries;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) entries.emplace_back(*e);
  return entries;
}

ExecPlan::ExecPlan(const std::string& file, const std::vector<std::string>& arguments,
                   std::vector<std::string> environment)
    : direct_{file}, viaShell_{"/bin/sh", file}, environment_(std::move(environment)) {
  direct_.insert(direct_.end(), arguments.begin(), arguments.end());
  viaShell_.insert(viaShell_.end(), arguments.begin(), arguments.end());
  directArgv_ = execPointers(direct_);
  shellArgv_ = execPointers(viaShell_);
  envp_ = execPointers(environment_);
  executable_ = ::access(file.c_str(), X_OK) == 0;
  highestFd_ = highestPossibleFd();
}

int ExecPlan::execInChild() noexcept {
  // A blocked signal mask and ignored signals survive an exec, so both are reset first.
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::signal(SIGPIPE, SIG_DFL);
  closeAboveStderrOnExec(highestFd_);
  // execve returns only on failure, which leads on to the shell.
  if (executable_) ::execve(directArgv_[0], directArgv_.data(), envp_.data());
  ::execve(shellArgv_[0], shellArgv_.data(), envp_.data());
  return errno;
}

ExecReport::ExecReport() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  read_ = fds[0];
  write_ = fds[1];
}

ExecReport::~ExecReport() {
  if (read_ >= 0) ::close(read_);
  if (write_ >= 0) ::close(write_);
}

void ExecReport::tellFailure(int error) const noexcept { (void)!::write(write_, &error, sizeof error); }

// The parent's writing end must close first, or the read would never see end of file; -1 keeps the
// destructor from closing it again.
bool ExecReport::execSucceeded() {
  ::close(write_);
  write_ = -1;
  int error = 0;
  ssize_t n = 0;
  while ((n = ::read(read_, &error, sizeof error)) < 0 && errno == EINTR) {
  }
  return n == 0;
}

}  // namespace treberon::platform

#pragma once
// What both ways of starting a program share: the argument vectors made
// before the fork (after it only async-signal-safe calls), the child's
// signal state and descriptors, the fall-back to /bin/sh, and the report
// pipe through which the child tells the parent that its exec failed.
#include <string>
#include <vector>

namespace treberon::platform {

// Pointers into the strings, ended by a null, as execve takes them.
std::vector<char*> execPointers(std::vector<std::string>& strings);

// The highest descriptor that may be open, for the fall-back without close_range.
int highestPossibleFd();

// One program, made ready before the fork to be executed in the child:
// directly when it is executable, else read by /bin/sh (an executable
// without "#!" or of a foreign format fails to exec; the shell then reads it).
class ExecPlan {
 public:
  ExecPlan(const std::string& file, const std::vector<std::string>& arguments, std::vector<std::string> environment);

  // In the child: default signals, every descriptor above stderr closed with
  // the exec, then the exec. Returns only when both execs failed, with errno.
  int execInChild() noexcept;

 private:
  std::vector<std::string> direct_;
  std::vector<std::string> viaShell_;
  std::vector<std::string> environment_;
  std::vector<char*> directArgv_;
  std::vector<char*> shellArgv_;
  std::vector<char*> envp_;
  bool executable_ = false;
  int highestFd_ = 0;
};

// The program's environment as execve takes it.
std::vector<std::string> currentEnvironment();

// A close-on-exec pipe: the child writes its errno when it cannot exec, so
// the parent learns of a failed start; a pipe that closes without a word
// means the exec succeeded.
class ExecReport {
 public:
  ExecReport();
  ~ExecReport();
  ExecReport(const ExecReport&) = delete;
  ExecReport& operator=(const ExecReport&) = delete;

  bool opened() const { return read_ >= 0; }
  // In the child.
  void tellFailure(int error) const noexcept;
  // In the parent, after the fork: closes the writing end and waits for the
  // child's word or the exec. True when the exec succeeded.
  bool execSucceeded();

 private:
  int read_ = -1;
  int write_ = -1;
};

}  // namespace treberon::platform

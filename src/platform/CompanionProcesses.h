#pragma once
// Starts the sensor batch files as child processes: each in a process
// group of its own, in the working folder given, with the variables given
// set over the program's environment, directly when executable, else
// through /bin/sh with the file and its arguments (never a shell command
// line). It inherits only stdin, stdout and stderr, and stderr goes to the
// error log when one is given. Finished children are reaped whenever the
// starter is asked something; ending one sends its group SIGTERM (SIGKILL
// when it is still there half a second later), and at the end every group
// that still runs is sent SIGTERM, so a sensor loop and what it runs end
// with the program.
#include <sys/types.h>

#include <optional>
#include <vector>

#include "links/ProcessStarter.h"

namespace treberon::platform {

class CompanionProcesses : public ProcessStarter {
 public:
  CompanionProcesses() = default;
  ~CompanionProcesses() override = default;
  CompanionProcesses(const CompanionProcesses&) = delete;
  CompanionProcesses& operator=(const CompanionProcesses&) = delete;

  Id start(const Command& command) override;
  std::optional<int> exitStatus(Id id) override;
  void end(Id id) override;
  void endStarted() override;
  // The process ids of the children started here that have not been seen to end.
  std::vector<pid_t> runningPids();

  // How long an ended process has for SIGTERM before SIGKILL follows.
  static constexpr int kTermGraceMs = 500;

 private:
  struct Child {
    Id id = 0;
    pid_t pid = 0;
    std::optional<int> status;  // set once reaped
  };
  void reapFinished();
  // Reaps the child if it has ended; true when it has.
  static bool reap(Child& child);
  Child* find(Id id);
  std::vector<Child> children_;
  Id nextId_ = 1;
};

}  // namespace treberon::platform

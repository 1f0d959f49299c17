#pragma once
// Starts the sensor batch files as child processes: each in a process
// group of its own, in the working folder given, directly when executable,
// else through /bin/sh with the file and its arguments (never a shell
// command line). It inherits only stdin, stdout and stderr. Finished
// children are reaped at the next start; at the end every group that still
// runs is sent SIGTERM, so a sensor loop and what it runs end with the
// program.
#include <sys/types.h>

#include <vector>

#include "links/ProcessStarter.h"

namespace treberon::platform {

class CompanionProcesses : public ProcessStarter {
 public:
  CompanionProcesses() = default;
  ~CompanionProcesses() override = default;
  CompanionProcesses(const CompanionProcesses&) = delete;
  CompanionProcesses& operator=(const CompanionProcesses&) = delete;

  bool start(const std::filesystem::path& file, const std::vector<std::string>& arguments,
             const std::filesystem::path& workingFolder) override;
  void endStarted() override;
  // Children started here that have not been seen to end.
  std::vector<pid_t> running();

 private:
  void reapFinished();
  std::vector<pid_t> children_;
};

}  // namespace treberon::platform

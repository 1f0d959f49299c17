#pragma once
// A child process for the tests: started with an environment of its own,
// its output in a file, ended by the test's signal or killed when the test
// is over.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace treberon::testing {

// Polls until `done` holds, at most maxMs; the last answer of `done`.
bool waitUntil(const std::function<bool()>& done, int maxMs);

class ChildProcess {
 public:
  // `environment` changes the test's own: a value sets, nullopt removes.
  ChildProcess(const std::vector<std::string>& command,
               const std::map<std::string, std::optional<std::string>>& environment,
               const std::filesystem::path& outputFile);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  void signal(int signal) const;
  // True when the process has a handler of its own for the signal.
  bool catches(int signal) const;
  // The wait status once the process has ended, waiting at most maxMs.
  std::optional<int> waitForExit(int maxMs);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

}  // namespace treberon::testing

#pragma once
// Starts the sensor batch files as processes of their own: with arguments,
// a working folder and variables of their own, never through a shell
// command line, without waiting. It can tell whether one still runs, end
// one, and ends every one it started when the program ends.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace treberon {

class ProcessStarter {
 public:
  // A process started here; 0 is none.
  using Id = std::uint64_t;
  struct Command {
    std::filesystem::path file;
    std::vector<std::string> arguments;
    std::filesystem::path workingFolder;
    // Set (name, value) over the program's own environment.
    std::vector<std::pair<std::string, std::string>> environment;
    // Where its standard error is appended; empty: the program's own.
    std::filesystem::path errorLog;
  };

  virtual ~ProcessStarter() = default;
  // 0 when the file could not be started (missing, not readable, exec failed).
  virtual Id start(const Command& command) = 0;
  // Nothing while the process runs; once it has ended, its exit status
  // (128 + n when signal n ended it; -1 for an id this starter does not know).
  virtual std::optional<int> exitStatus(Id id) = 0;
  bool running(Id id) { return id != 0 && !exitStatus(id).has_value(); }
  // Ends the process and what it runs, if it still runs.
  virtual void end(Id id) = 0;
  // Ends every process started here that still runs.
  virtual void endStarted() = 0;
};

}  // namespace treberon

#pragma once
// Starts the sensor batch files as processes of their own: with arguments
// and a working folder, never through a shell command line, without
// waiting. The processes it started are ended when the program ends.
#include <filesystem>
#include <string>
#include <vector>

namespace treberon {

class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // False when the file could not be started (missing, not readable, exec failed).
  virtual bool start(const std::filesystem::path& file, const std::vector<std::string>& arguments,
                     const std::filesystem::path& workingFolder) = 0;
  // Ends every process started here that still runs.
  virtual void endStarted() = 0;
};

}  // namespace treberon

#pragma once
// Starts a user's script as its own process, without a shell command line
// and without waiting for it.
#include <filesystem>

namespace treberon {

class ScriptStarter {
 public:
  virtual ~ScriptStarter() = default;
  // False when it could not be started (missing, not readable, exec failed).
  virtual bool start(const std::filesystem::path& script) = 0;
};

}  // namespace treberon

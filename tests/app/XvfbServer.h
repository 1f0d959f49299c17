#pragma once
// An X server of a test's own (Xvfb on the first free display), stopped
// (SIGKILL) when it goes. It does not reset when its last client leaves, so
// a program started right after another one ended finds it open.
#include <filesystem>
#include <memory>
#include <string>

#include "ChildProcess.h"

namespace treberon::testing {

class XvfbServer {
 public:
  // `output` receives what Xvfb writes; waits at most maxMs for its display.
  XvfbServer(const std::filesystem::path& output, int maxMs);

  // ":N", or "" when the server did not come up.
  const std::string& display() const { return display_; }
  // Kills the server, as a lost display is lost.
  void kill() { process_.reset(); }

 private:
  std::unique_ptr<ChildProcess> process_;
  std::string display_;
};

}  // namespace treberon::testing

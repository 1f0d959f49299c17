#pragma once
// Starts a script as its own process, detached (the program neither waits
// for it nor keeps it as a child): directly when it is executable, else
// through /bin/sh with the path as its one argument. No shell command line
// is ever built. The script inherits only stdin, stdout and stderr: no
// socket, device or file of the program.
#include "relays/ScriptStarter.h"

namespace treberon::platform {

class DetachedScriptStarter : public ScriptStarter {
 public:
  bool start(const std::filesystem::path& script) override;
};

}  // namespace treberon::platform

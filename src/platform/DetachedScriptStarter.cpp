/*
 * Starts a script through two forks, so that the program is not its parent, and learns from an
 * ExecReport whether the exec worked.
 */
#include "platform/DetachedScriptStarter.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/ChildExec.h"

namespace treberon::platform {

bool DetachedScriptStarter::start(const std::filesystem::path& script) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(script, ec) || ::access(script.c_str(), R_OK) != 0) return false;
  // Built before the fork: the child of a threaded program must not allocate memory.
  ExecPlan plan(script.string(), {}, currentEnvironment());
  ExecReport report;
  if (!report.opened()) return false;

  const pid_t middle = ::fork();
  if (middle < 0) return false;
  if (middle == 0) {
    // The middle process ends at once, so the script is nobody's child here.
    ::setsid();
    const pid_t scriptPid = ::fork();
    if (scriptPid < 0) report.tellFailure(errno);
    if (scriptPid != 0) ::_exit(0);
    report.tellFailure(plan.execInChild());
    ::_exit(127);
  }
  // Collects the middle process, so no zombie stays; a signal only repeats the wait.
  while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }
  return report.execSucceeded();
}

}  // namespace treberon::platform

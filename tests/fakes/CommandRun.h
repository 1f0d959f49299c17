#pragma once
// Runs a shell command line of a test (a program of ours with its
// arguments) and gives back what it printed and its exit status.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace treberon::fakes {

struct CommandRun {
  int status = -1;  // the exit status; -1 when it did not exit by itself
  std::string out;  // standard output
};

inline CommandRun runCommand(const std::string& command) {
  CommandRun r;
  if (std::FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  return r;
}

}  // namespace treberon::fakes

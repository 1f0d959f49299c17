/*
 * Reads the folder from either spelling of the option and stops at the first unusable argument
 * with an error and no folder. If the option is repeated, the last one counts.
 */
#include "CommandLine.h"

namespace treberon::app {

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  const std::string assigned = "--folder=";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--folder") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return {std::nullopt, "--folder ohne Ordner."};
      // Steps over the value, so that the loop does not take it for an argument.
      line.folder = args[++i];
    } else if (arg.rfind(assigned, 0) == 0) {
      if (arg.size() == assigned.size()) return {std::nullopt, "--folder ohne Ordner."};
      line.folder = arg.substr(assigned.size());
    } else {
      return {std::nullopt, "Unbekanntes Argument: " + arg};
    }
  }
  return line;
}

}  // namespace treberon::app

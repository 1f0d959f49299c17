/*
 * Goes through the arguments in order and stops at the first match, so "-V --help" asks for the
 * version; unknown arguments are skipped.
 */
#include "home/CommandInfo.h"

namespace treberon::home {

InfoAsked infoAsked(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") return InfoAsked::Help;
    if (arg == "--version" || arg == "-V") return InfoAsked::Version;
  }
  return InfoAsked::Nothing;
}

std::string versionText(std::string_view command) {
  return std::string(command) + " " + TREBERON_VERSION + "\n";
}

}  // namespace treberon::home

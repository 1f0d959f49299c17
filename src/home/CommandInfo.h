#pragma once
// "--help" and "--version", answered alike by every command.
#include <string>
#include <string_view>
#include <vector>

namespace treberon::home {

enum class InfoAsked { Nothing, Help, Version };

// "--help" or "-h", "--version" or "-V" anywhere among the arguments; the first one counts.
InfoAsked infoAsked(const std::vector<std::string>& args);

// "treberon-sim 1.62\n": the command and the version of the build.
std::string versionText(std::string_view command);

}  // namespace treberon::home

#pragma once
// A UDP port as the settings and the command line give it.
#include <optional>
#include <string_view>

namespace treberon {

// A whole number that a socket can use (1 … 65535), else nothing.
std::optional<int> parseUdpPort(std::string_view text);

}  // namespace treberon

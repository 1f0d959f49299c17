/*
 * Parses a port number and gives nothing for text outside 1 to 65535.
 */
#include "links/UdpPortNumber.h"

#include "core/Numbers.h"

namespace treberon {

std::optional<int> parseUdpPort(std::string_view text) {
  const auto n = numbers::parseInt(text);
  if (!n || *n < 1 || *n > 65535) return std::nullopt;
  return static_cast<int>(*n);
}

}  // namespace treberon

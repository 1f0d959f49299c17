/*
 * Derives a kettle's topic names and its node id from the `Thema` by text work alone, without
 * checking it.
 */
#include "remote/MqttTopics.h"

namespace treberon::remote::mqtt {

std::string statusTopic(const std::string& thema) { return thema + "/status"; }
std::string availabilityTopic(const std::string& thema) { return thema + "/availability"; }
std::string commandTopic(const std::string& thema) { return thema + "/befehl"; }

std::string nodeId(const std::string& thema) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  // Unsigned, so that c >> 4 stays within 0 to 15 for bytes above 0x7F. "/" (0x2F) becomes "_2f".
  for (const unsigned char c : thema) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') {
      id += static_cast<char>(c);
    } else if (c == '_') {
      id += "__";
    } else {
      id += '_';
      id += kHex[c >> 4];
      id += kHex[c & 0xf];
    }
  }
  return id;
}

}  // namespace treberon::remote::mqtt

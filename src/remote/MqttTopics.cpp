#include "remote/MqttTopics.h"

namespace treberon::remote::mqtt {

std::optional<std::string> themaProblem(const std::string& thema) {
  const std::string named = "Das MQTT-Thema \"" + thema + "\" ";
  if (thema.empty()) return std::string("Das MQTT-Thema darf nicht leer sein.");
  if (thema.find_first_of("#+") != std::string::npos) {
    return named + "darf die Zeichen \"#\" und \"+\" nicht enthalten.";
  }
  if (thema.front() == '/') return named + "darf nicht mit \"/\" beginnen.";
  if (thema.back() == '/') return named + "darf nicht mit \"/\" enden.";
  // Topics beginning with "$" belong to the broker.
  if (thema.front() == '$') return named + "darf nicht mit \"$\" beginnen.";
  for (const unsigned char c : thema) {
    if (c < 0x20 || c == 0x7f) return std::string("Das MQTT-Thema darf keine Steuerzeichen enthalten.");
  }
  if (thema.size() > 200) return named + "ist zu lang (höchstens 200 Zeichen).";
  return std::nullopt;
}

std::string statusTopic(const std::string& thema) { return thema + "/status"; }
std::string availabilityTopic(const std::string& thema) { return thema + "/availability"; }
std::string commandTopic(const std::string& thema) { return thema + "/befehl"; }

std::string nodeId(const std::string& thema) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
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

#include "relays/KmtronicRelayCard.h"

#include <string_view>

namespace treberon {

std::vector<KmtronicRelayCard::Command> KmtronicRelayCard::commands(int usbCode) {
  std::vector<Command> result;
  int rest = usbCode;
  for (int relay = 8; relay >= 1; --relay) {
    const int weight = 1 << (relay - 1);
    const bool on = rest >= weight;
    if (on) rest -= weight;
    result.push_back({0xFF, static_cast<std::uint8_t>(relay), static_cast<std::uint8_t>(on ? 1 : 0)});
  }
  return result;
}

bool KmtronicRelayCard::write(int usbCode, const std::string& comPort) {
  bool ok = true;
  serial_.Connect(comPort);
  if (serial_.LastError() != 0) {
    ok = false;
  } else {
    serial_.Config(kSettings);
    if (serial_.LastError() != 0) ok = false;
  }
  for (const Command& command : commands(usbCode)) {
    serial_.SendString(std::string_view(reinterpret_cast<const char*>(command.data()), command.size()));
    // A command that did not go out leaves the line stalled or gone: the
    // rest would only wait, or follow a cut command.
    if (serial_.LastError() != 0) {
      ok = false;
      break;
    }
  }
  serial_.CloseSocket();
  return ok;
}

}  // namespace treberon

#pragma once
// The KMTronic card: one three-byte command per relay over its serial port,
// relay 8 first; the port is opened and closed on every write.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/SerialPort.h"

namespace treberon {

class KmtronicRelayCard {
 public:
  using Command = std::array<std::uint8_t, 3>;
  static constexpr SerialSettings kSettings{9600, 8, Parity::None, 1, false, false};

  explicit KmtronicRelayCard(SerialPort& serial) : serial_(serial) {}

  // The eight commands for a USB code: 0xFF, relay, 1 (on) or 0 (off).
  static std::vector<Command> commands(int usbCode);

  // False when the port could not be opened or set up, or a command did not
  // go out; the commands are sent in any case, up to the first that fails.
  bool write(int usbCode, const std::string& comPort);

 private:
  SerialPort& serial_;
};

}  // namespace treberon

#pragma once
// The Arduino's side of the wire: what the controller message tells the
// board, and the readings it sends back (a datagram "T23.5t" on the LAN, a
// line "23.5" ended by CR LF on USB).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace treberon::kettle {

inline constexpr std::size_t kMessageSize = 19;
inline constexpr std::string_view kMessageEnd = "----------c";

struct ControllerCommand {
  bool heater = false;
  bool stirrer = false;
  bool fourthLoad = false;  // pump or cooling
  bool alarm = false;
  int processBits = 4;      // 1 running, 2 paused, 4 stopped
  int targetC = 0;
  double actualC = 0;
};

// The command of exactly one message, or nothing when the bytes are none.
std::optional<ControllerCommand> decodeControllerMessage(std::string_view bytes);

// The four characters of a datagram hold 0.0 … 99.9.
std::string udpReading(double tempC);
std::string usbReading(double tempC);

}  // namespace treberon::kettle

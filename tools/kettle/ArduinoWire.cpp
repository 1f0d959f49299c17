/*
 * Translates between the bytes on the wire and plain values: messages become commands, and
 * temperatures become the text of a reading.
 */
#include "ArduinoWire.h"

#include <algorithm>

#include "core/Numbers.h"

namespace treberon::kettle {
namespace {

unsigned byteAt(std::string_view bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

// One decimal, never below 0: a board's reading of ice water is 0.0.
std::string tenths(double tempC, double highestC) {
  return numbers::formatFixed(std::clamp(tempC, 0.0, highestC), 18, 1);
}

}  // namespace

std::optional<ControllerCommand> decodeControllerMessage(std::string_view bytes) {
  // The length is tested first, so the fixed positions below all exist.
  if (bytes.size() != kMessageSize || bytes[0] != 'C' || bytes.substr(8) != kMessageEnd) return std::nullopt;
  const unsigned loads = byteAt(bytes, 1);
  ControllerCommand c;
  c.heater = (loads & 1) != 0;
  c.stirrer = (loads & 2) != 0;
  c.fourthLoad = (loads & 4) != 0;
  c.alarm = (loads & 8) != 0;
  c.processBits = static_cast<int>(byteAt(bytes, 2) & 7);
  c.targetC = static_cast<int>(byteAt(bytes, 3));
  // High byte first, in tenths of a degree: 2 and 10 make 522, which is 52.2.
  c.actualC = (byteAt(bytes, 4) * 256 + byteAt(bytes, 5)) / 10.0;
  return c;
}

std::string udpReading(double tempC) {
  std::string text = tenths(tempC, 99.9);
  // Pads to the fixed width: 5.0 is sent as "T05.0t".
  if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
  return "T" + text + "t";
}

std::string usbReading(double tempC) { return tenths(tempC, 109.9) + "\r\n"; }

}  // namespace treberon::kettle

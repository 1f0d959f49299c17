// What the Arduino sends, over UDP (each input line a datagram) and over
// USB (the input as the serial byte stream): whatever arrives, the reading
// the program takes stays a finite temperature the plausibility rule let
// through, and the program keeps running.
#include <cmath>

#include "FuzzInput.h"
#include "fakes/ProgramFixture.h"
#include "links/ArduinoLink.h"

namespace {

using namespace treberon;

void choose(fakes::ProgramFixture& fx, const char* list, const std::string& item) {
  ComboBox& box = fx.form1().get<ComboBox>(list);
  for (std::size_t i = 0; i < box.items().size(); ++i) {
    if (box.items()[i] == item) box.select(static_cast<int>(i));
  }
  fuzz::require(box.text() == item, "the list offers the item");
}

void requireSaneReading(fakes::ProgramFixture& fx) {
  const Real t = fx.state().ActualTemp;
  fuzz::require(std::isfinite(static_cast<double>(t)), "the temperature stays a number");
  fuzz::require(t > -300 && t < 1000, "the temperature stays one a sensor can give");
}

void overUdp(const std::string& input) {
  fakes::ProgramFixture fx;
  fx.program->FormCreate();
  choose(fx, "ComboBox38", "LAN / WLAN");
  choose(fx, "ComboBox39", "ARDUINO");
  fx.scheduler.advance(ArduinoLink::kSupervisionMs);
  std::size_t from = 0;
  for (int n = 0; n < 64 && from <= input.size(); ++n) {
    const std::size_t end = std::min(input.find('\n', from), input.size());
    fx.udp.deliver(input.substr(from, end - from));
    fx.scheduler.advance(1000);
    requireSaneReading(fx);
    from = end + 1;
  }
}

void overUsb(const std::string& input) {
  fakes::ProgramFixture fx;
  fx.program->FormCreate();
  choose(fx, "ComboBox38", "USB");
  choose(fx, "ComboBox40", "COM4");
  choose(fx, "ComboBox39", "ARDUINO");
  fx.scheduler.advance(ArduinoLink::kSupervisionMs);
  // The bytes come in pieces, as a serial line delivers them.
  for (std::size_t at = 0; at < input.size(); at += 37) {
    const std::string piece = input.substr(at, 37);
    fx.serialLine->queue.insert(fx.serialLine->queue.end(), piece.begin(), piece.end());
    fx.scheduler.advance(ArduinoLink::kUsbRhythmMs);
    requireSaneReading(fx);
  }
  fx.scheduler.advance(2000);
  requireSaneReading(fx);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  treberon::fuzz::useMemoryTempFolder();
  const std::string input = treberon::fuzz::bytesOf(data, size);
  overUdp(input);
  overUsb(input);
  return 0;
}

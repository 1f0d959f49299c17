#pragma once
// The Denkovi and SainSmart cards: one byte in synchronous bit-bang mode,
// the device opened and closed again on every write.
#include <cstdint>

#include "relays/FtdiD2xx.h"

namespace treberon {

class FtdiRelayCard {
 public:
  static constexpr std::uint32_t kBaudRate = 921600;
  static constexpr std::uint8_t kAllOutputs = 0xFF;
  static constexpr std::uint8_t kSynchronousBitBang = 4;

  explicit FtdiRelayCard(FtdiD2xx& d2xx) : d2xx_(d2xx) {}

  // False when a step failed; the next write starts again from the beginning.
  bool write(int usbCode, int deviceIndex);

 private:
  FtdiD2xx& d2xx_;
  FtHandle FtdiHandle_ = 0;
};

}  // namespace treberon

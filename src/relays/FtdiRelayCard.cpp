#include "relays/FtdiRelayCard.h"

namespace treberon {

bool FtdiRelayCard::write(int usbCode, int deviceIndex) {
  const auto data = static_cast<std::uint8_t>(usbCode & 0xFF);
  // A handle left open by an earlier failed write; harmless when closed already.
  d2xx_.FT_Close(FtdiHandle_);
  if (d2xx_.FT_Open(deviceIndex, FtdiHandle_) != FT_OK) return false;
  if (d2xx_.FT_SetBaudRate(FtdiHandle_, kBaudRate) != FT_OK) return false;
  if (d2xx_.FT_SetBitMode(FtdiHandle_, kAllOutputs, kSynchronousBitBang) != FT_OK) return false;
  std::uint32_t written = 0;
  // A byte that did not go out has not switched the relays, whatever the status.
  if (d2xx_.FT_Write(FtdiHandle_, &data, 1, written) != FT_OK || written != 1) return false;
  return d2xx_.FT_Close(FtdiHandle_) == FT_OK;
}

}  // namespace treberon

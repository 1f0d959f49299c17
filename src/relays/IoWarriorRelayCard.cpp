/*
 * Builds the output report for the connected product and sends it through the kit, opening the
 * device on the first write. Handle 0 means not open, so after a failed open or a refused report
 * the next write tries again.
 */
#include "relays/IoWarriorRelayCard.h"

namespace treberon {

std::optional<IowReport> IoWarriorRelayCard::report(std::uint32_t productId, int usbCode) {
  IowReport r;
  r.bytes.fill(0xFF);
  r.bytes[0] = 0x00;  // report id
  // Inverted for the active-low outputs: code 5 gives 250, bits 0 and 2 low. Code 256 gives -1,
  // masked to 0xFF, the same as code 0.
  const auto value = static_cast<std::uint8_t>((255 - usbCode) & 0xFF);
  switch (productId) {
    case 0x1500: r.bytes[4] = value; r.length = 5; return r;  // port 3
    case 0x1501: r.bytes[1] = value; r.length = 3; return r;  // port 0
    case 0x1503: r.bytes[7] = value; r.length = 8; return r;  // port 6
    default: return std::nullopt;
  }
}

void IoWarriorRelayCard::write(int usbCode) {
  if (IowHandle_ == 0) {
    if (!kit_.load()) return;
    IowHandle_ = kit_.IowKitOpenDevice();
    if (IowHandle_ == 0) return;
    IowProductId_ = kit_.IowKitGetProductId(IowHandle_);
  }
  const auto r = report(IowProductId_, usbCode);
  // An unsupported product sends nothing, but its device stays open.
  if (!r) return;
  if (kit_.IowKitWrite(IowHandle_, 0, r->bytes.data(), r->length) != r->length) {
    // Unplugged: the handle is dead for good, so look for the device again next time.
    kit_.IowKitCloseDevice(IowHandle_);
    IowHandle_ = 0;
  }
}

void IoWarriorRelayCard::close() {
  if (IowHandle_ != 0) kit_.IowKitCloseDevice(IowHandle_);
  IowHandle_ = 0;
  kit_.unload();
}

}  // namespace treberon

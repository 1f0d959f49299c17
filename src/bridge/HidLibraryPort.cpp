/*
 * Passes scan, open and close straight to the library, but puts a ReportRelay between it and the
 * handler. The library must let go of a relay before that relay is destroyed.
 */
#include "HidLibraryPort.h"

#include "ReportRelay.h"

namespace fuehlwerk {

HidLibraryPort::HidLibraryPort() = default;

// Runs before relay_ is destroyed, so the reader cannot call into a dead relay.
HidLibraryPort::~HidLibraryPort() { fuehlwerk::HIDsetEventHandler(nullptr); }

void HidLibraryPort::HIDsetEventHandler(HidReportHandler handler) {
  if (!handler) {
    fuehlwerk::HIDsetEventHandler(nullptr);
    relay_.reset();
    return;
  }
  auto relay = std::make_unique<ReportRelay>(std::move(handler));
  // A std::function must be copyable, so it captures a plain pointer while relay_ keeps ownership.
  ReportRelay* const target = relay.get();
  fuehlwerk::HIDsetEventHandler([target](std::span<const std::uint8_t> report) { target->deliver(report); });
  // Only now is the old relay out of the reader's reach.
  relay_ = std::move(relay);
}

void HidLibraryPort::HIDscanForDevices(HidDeviceRecord* list, std::uint8_t* count, std::uint16_t vendorId,
                                       std::uint16_t productId) {
  fuehlwerk::HIDscanForDevices(list, count, vendorId, productId);
}

bool HidLibraryPort::HIDopenDevice(HidDeviceRecord* record) { return fuehlwerk::HIDopenDevice(record); }

void HidLibraryPort::HIDcloseDevice(HidDeviceRecord* record) { fuehlwerk::HIDcloseDevice(record); }

}  // namespace fuehlwerk

#pragma once
// The HID device library as the window uses it: reports are handed over to
// the UI thread before the window's handler sees them.
#include <memory>

#include "HidPort.h"

namespace fuehlwerk {

class ReportRelay;

class HidLibraryPort final : public HidPort {
 public:
  HidLibraryPort();
  ~HidLibraryPort() override;  // no report reaches the relay after this

  void HIDsetEventHandler(HidReportHandler handler) override;
  void HIDscanForDevices(HidDeviceRecord* list, std::uint8_t* count, std::uint16_t vendorId,
                         std::uint16_t productId) override;
  bool HIDopenDevice(HidDeviceRecord* record) override;
  void HIDcloseDevice(HidDeviceRecord* record) override;

 private:
  std::unique_ptr<ReportRelay> relay_;
};

}  // namespace fuehlwerk

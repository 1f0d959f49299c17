#pragma once
// What the window needs of the HID device library: its four functions. The
// handler is called on the UI thread.
#include <cstdint>

#include "HidDevice.h"
#include "HidDeviceRecord.h"

namespace fuehlwerk {

class HidPort {
 public:
  virtual ~HidPort() = default;
  virtual void HIDsetEventHandler(HidReportHandler handler) = 0;
  virtual void HIDscanForDevices(HidDeviceRecord* list, std::uint8_t* count, std::uint16_t vendorId,
                                 std::uint16_t productId) = 0;
  virtual bool HIDopenDevice(HidDeviceRecord* record) = 0;
  virtual void HIDcloseDevice(HidDeviceRecord* record) = 0;
};

}  // namespace fuehlwerk

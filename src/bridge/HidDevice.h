#pragma once
// The HID device library of the bridge: four functions over hidapi. They are
// called from one thread (the UI thread); the report handler runs on the
// reader thread of the open device. One device is open at a time.
#include <cstdint>
#include <functional>
#include <span>

#include "HidDeviceRecord.h"

namespace fuehlwerk {

// Receives one input report as read, normally 64 bytes.
using HidReportHandler = std::function<void(std::span<const std::uint8_t> report)>;

// Replaces the handler; once this returns, the previous one is no longer called.
// An empty handler drops the reports.
void HIDsetEventHandler(HidReportHandler handler);

// Fills the first records of the 32-record list with the HID devices found
// and sets count to their number. Vendor and product id 0 match any device.
void HIDscanForDevices(HidDeviceRecord* list, std::uint8_t* count, std::uint16_t vendorId,
                       std::uint16_t productId);

// Opens the device of the record (closing one still open) and starts
// delivering its reports. False when it cannot be opened.
bool HIDopenDevice(HidDeviceRecord* record);

// Closes the device of the record if it is the open one.
void HIDcloseDevice(HidDeviceRecord* record);

}  // namespace fuehlwerk

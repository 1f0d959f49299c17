#pragma once
// Turning the system's list of HID devices into device records.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "HidDeviceRecord.h"

namespace fuehlwerk {

// One HID device as the system reports it.
struct HidDeviceInfo {
  std::string path;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::wstring manufacturer;
  std::wstring productName;
  std::wstring serialNumber;
};

// Fills the first records from the devices, at most as many as the list
// holds, and sets count to the number filled.
void fillDeviceList(std::span<const HidDeviceInfo> devices, std::span<HidDeviceRecord> list,
                    std::uint8_t& count);

// All HID devices of the system; vendor and product id 0 match any.
std::vector<HidDeviceInfo> enumerateHidDevices(std::uint16_t vendorId, std::uint16_t productId);

}  // namespace fuehlwerk

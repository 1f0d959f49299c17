#pragma once
// One entry of the device list that HIDscanForDevices fills, byte for byte
// as the window reads it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuehlwerk {

struct HidDeviceRecord {
  std::array<std::uint8_t, 1036> bytes{};
};
static_assert(sizeof(HidDeviceRecord) == 1036);

inline constexpr std::size_t kHidDeviceListSize = 32;
using HidDeviceList = std::array<HidDeviceRecord, kHidDeviceListSize>;

// Offsets of the fields; the three names are a length byte and up to 255 characters.
namespace record_layout {
inline constexpr std::size_t kLibraryArea = 0;  // 0 ... 261, the HID layer's own
inline constexpr std::size_t kLibraryAreaSize = 262;
inline constexpr std::size_t kVendorId = 262;
inline constexpr std::size_t kProductId = 264;
inline constexpr std::size_t kManufacturer = 268;
inline constexpr std::size_t kProductName = 524;
inline constexpr std::size_t kSerialNumber = 780;
inline constexpr std::size_t kMaxNameLength = 255;
}  // namespace record_layout

std::uint16_t vendorId(const HidDeviceRecord& record);
std::uint16_t productId(const HidDeviceRecord& record);
// The names as the 8-bit characters the record holds.
std::string manufacturer(const HidDeviceRecord& record);
std::string productName(const HidDeviceRecord& record);
std::string serialNumber(const HidDeviceRecord& record);

void setVendorId(HidDeviceRecord& record, std::uint16_t id);
void setProductId(HidDeviceRecord& record, std::uint16_t id);
// Longer names are cut to 255 characters: the length byte holds no more.
void setManufacturer(HidDeviceRecord& record, std::string_view name);
void setProductName(HidDeviceRecord& record, std::string_view name);
void setSerialNumber(HidDeviceRecord& record, std::string_view name);

// The HID layer keeps the system path of the device in its own area, so a
// record alone is enough to open the device. A path that does not fit is
// stored empty, and such a record cannot be opened.
std::string devicePath(const HidDeviceRecord& record);
void setDevicePath(HidDeviceRecord& record, std::string_view path);

}  // namespace fuehlwerk

/*
 * Copies hidapi's linked list of devices into HidDeviceInfo values, then packs those into
 * fixed-size records. Names stay wide strings until fillDeviceList turns them into 8-bit text.
 */
#include "HidEnumeration.h"

#include <hidapi.h>

#include <QString>
#include <algorithm>
#include <limits>

#include "Windows1252.h"

namespace fuehlwerk {
namespace {

std::string eightBit(const std::wstring& text) {
  const QByteArray bytes = toWindows1252(QString::fromStdWString(text));
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// hidapi may leave a string null, and building a wstring from null is undefined.
std::wstring wideOrEmpty(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

}  // namespace

void fillDeviceList(std::span<const HidDeviceInfo> devices, std::span<HidDeviceRecord> list,
                    std::uint8_t& count) {
  // Limited by the list and by what count can hold: 40 devices and a 32-record list fill 32
  // records.
  const std::size_t filled =
      std::min({devices.size(), list.size(), std::size_t{std::numeric_limits<std::uint8_t>::max()}});
  for (std::size_t i = 0; i < filled; ++i) {
    const HidDeviceInfo& device = devices[i];
    HidDeviceRecord& record = list[i];
    // Clears what an earlier scan left in the record. Records past the filled ones are not
    // touched.
    record = HidDeviceRecord{};
    setDevicePath(record, device.path);
    setVendorId(record, device.vendorId);
    setProductId(record, device.productId);
    setManufacturer(record, eightBit(device.manufacturer));
    setProductName(record, eightBit(device.productName));
    setSerialNumber(record, eightBit(device.serialNumber));
  }
  count = static_cast<std::uint8_t>(filled);
}

std::vector<HidDeviceInfo> enumerateHidDevices(std::uint16_t vendorId, std::uint16_t productId) {
  std::vector<HidDeviceInfo> devices;
  hid_device_info* const first = hid_enumerate(vendorId, productId);
  for (const hid_device_info* d = first; d != nullptr; d = d->next) {
    devices.push_back({d->path ? std::string(d->path) : std::string(), d->vendor_id, d->product_id,
                       wideOrEmpty(d->manufacturer_string), wideOrEmpty(d->product_string),
                       wideOrEmpty(d->serial_number)});
  }
  // Everything was copied into devices above, so the list can go. A null list, from no match or a
  // failure, yields an empty vector.
  hid_free_enumeration(first);
  return devices;
}

}  // namespace fuehlwerk

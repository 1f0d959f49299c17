/*
 * Reads and writes the fields of a device record directly in its byte array, at the offsets in
 * record_layout. Ids are two bytes, low byte first; names and the device path are a length byte
 * followed by that many characters. The public getters and setters only pick the offset and leave
 * the encoding to the four helpers.
 */
#include "HidDeviceRecord.h"

#include <algorithm>

namespace fuehlwerk {
namespace {

// Bytes 0x34, 0x12 give 0x34 | 0x1200 = 0x1234, whatever the byte order of the machine.
std::uint16_t readLittleEndian16(const HidDeviceRecord& record, std::size_t offset) {
  return static_cast<std::uint16_t>(record.bytes[offset] | (record.bytes[offset + 1] << 8));
}

void writeLittleEndian16(HidDeviceRecord& record, std::size_t offset, std::uint16_t value) {
  record.bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  record.bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The length byte cannot exceed 255, so even the last field stays inside the record: 780 + 1 + 255
// = 1036.
std::string readShortString(const HidDeviceRecord& record, std::size_t offset) {
  const std::size_t length = record.bytes[offset];
  const auto first = record.bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1);
  return std::string(first, first + static_cast<std::ptrdiff_t>(length));
}

// A text of 300 characters is stored as its first 255. After a shorter text, old bytes remain
// behind it, but readers stop at the length.
void writeShortString(HidDeviceRecord& record, std::size_t offset, std::string_view text) {
  const std::size_t length = std::min(text.size(), record_layout::kMaxNameLength);
  record.bytes[offset] = static_cast<std::uint8_t>(length);
  std::copy_n(text.begin(), length, record.bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

}  // namespace

std::uint16_t vendorId(const HidDeviceRecord& record) {
  return readLittleEndian16(record, record_layout::kVendorId);
}
std::uint16_t productId(const HidDeviceRecord& record) {
  return readLittleEndian16(record, record_layout::kProductId);
}
std::string manufacturer(const HidDeviceRecord& record) {
  return readShortString(record, record_layout::kManufacturer);
}
std::string productName(const HidDeviceRecord& record) {
  return readShortString(record, record_layout::kProductName);
}
std::string serialNumber(const HidDeviceRecord& record) {
  return readShortString(record, record_layout::kSerialNumber);
}

void setVendorId(HidDeviceRecord& record, std::uint16_t id) {
  writeLittleEndian16(record, record_layout::kVendorId, id);
}
void setProductId(HidDeviceRecord& record, std::uint16_t id) {
  writeLittleEndian16(record, record_layout::kProductId, id);
}
void setManufacturer(HidDeviceRecord& record, std::string_view name) {
  writeShortString(record, record_layout::kManufacturer, name);
}
void setProductName(HidDeviceRecord& record, std::string_view name) {
  writeShortString(record, record_layout::kProductName, name);
}
void setSerialNumber(HidDeviceRecord& record, std::string_view name) {
  writeShortString(record, record_layout::kSerialNumber, name);
}

// Empty if no path was set or it was too long; HIDopenDevice then returns false.
std::string devicePath(const HidDeviceRecord& record) {
  return readShortString(record, record_layout::kLibraryArea);
}

void setDevicePath(HidDeviceRecord& record, std::string_view path) {
  // A cut path would name another device, so it is not stored at all.
  writeShortString(record, record_layout::kLibraryArea,
                   path.size() <= record_layout::kMaxNameLength ? path : std::string_view{});
}

}  // namespace fuehlwerk

#pragma once
// The calls of hidapi that the iowkit-shaped layer needs, as a table, so
// that the layer runs against the real library or a stand-in device.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace treberon {

struct HidDeviceInfo {
  std::string path;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  int interfaceNumber = -1;
};

class HidApi {
 public:
  using Device = void*;
  virtual ~HidApi() = default;
  virtual int hid_init() = 0;  // 0 on success
  virtual int hid_exit() = 0;
  // Product id 0 lists every product of the vendor.
  virtual std::vector<HidDeviceInfo> hid_enumerate(std::uint16_t vendorId, std::uint16_t productId) = 0;
  virtual Device hid_open_path(const std::string& path) = 0;  // nullptr on failure
  // The first byte is the report id. Bytes written, or -1.
  virtual int hid_write(Device device, const std::uint8_t* data, std::size_t length) = 0;
  virtual void hid_close(Device device) = 0;
  // Empty while the library is there; else the German message that it is
  // missing (asking may load it).
  virtual std::string missingLibrary() const { return {}; }
};

}  // namespace treberon

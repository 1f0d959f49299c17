#pragma once
// hidapi (libusb backend: it takes the IO-Warrior from the kernel's own
// iowarrior driver) behind the table of the iowkit-shaped layer.
#include "relays/HidApi.h"

namespace treberon::platform {

class SystemHidApi : public HidApi {
 public:
  int hid_init() override;
  int hid_exit() override;
  std::vector<HidDeviceInfo> hid_enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
  Device hid_open_path(const std::string& path) override;
  int hid_write(Device device, const std::uint8_t* data, std::size_t length) override;
  void hid_close(Device device) override;
  std::string missingLibrary() const override;
};

}  // namespace treberon::platform

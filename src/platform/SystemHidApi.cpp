/*
 * Forwards to the hidapi functions of the same names. The leading :: is needed, since without it
 * each method would call itself. Only enumeration does more: it turns hidapi's linked list into a
 * vector.
 */
#include "platform/SystemHidApi.h"

#include <hidapi.h>

namespace treberon::platform {

int SystemHidApi::hid_init() { return ::hid_init(); }

int SystemHidApi::hid_exit() { return ::hid_exit(); }

std::vector<HidDeviceInfo> SystemHidApi::hid_enumerate(std::uint16_t vendorId, std::uint16_t productId) {
  std::vector<HidDeviceInfo> found;
  hid_device_info* list = ::hid_enumerate(vendorId, productId);
  for (const hid_device_info* d = list; d != nullptr; d = d->next) {
    // d->path belongs to the list, so entries are made before it is freed; a null path becomes an
    // empty string.
    found.push_back({d->path != nullptr ? d->path : "", d->vendor_id, d->product_id, d->interface_number});
  }
  ::hid_free_enumeration(list);
  return found;
}

HidApi::Device SystemHidApi::hid_open_path(const std::string& path) { return ::hid_open_path(path.c_str()); }

int SystemHidApi::hid_write(Device device, const std::uint8_t* data, std::size_t length) {
  return ::hid_write(static_cast<hid_device*>(device), data, length);
}

void SystemHidApi::hid_close(Device device) { ::hid_close(static_cast<hid_device*>(device)); }

}  // namespace treberon::platform

/*
 * Forwards the HID calls to the function table that hidApiLibrary() provides. hid_init() has to
 * come first: without the library it returns -1, and missingLibrary() then gives the reason. A
 * Device is hidapi's own handle passed through untyped, cast back for writing and closing.
 */
#include "platform/SystemHidApi.h"

#include "platform/HidApiLibrary.h"

namespace treberon::platform {

int SystemHidApi::hid_init() {
  const HidApiFunctions* hid = hidApiLibrary().get();
  return hid != nullptr ? hid->hid_init() : -1;
}

// The calls below follow a hid_init that succeeded, so the library is there.
int SystemHidApi::hid_exit() { return hidApiLibrary().get()->hid_exit(); }

std::vector<HidDeviceInfo> SystemHidApi::hid_enumerate(std::uint16_t vendorId, std::uint16_t productId) {
  const HidApiFunctions& hid = *hidApiLibrary().get();
  std::vector<HidDeviceInfo> found;
  hid_device_info* list = hid.hid_enumerate(vendorId, productId);
  // Each entry is copied into the vector, since hid_free_enumeration releases the list and its
  // strings. A null path becomes an empty string, and a null list gives an empty result.
  for (const hid_device_info* d = list; d != nullptr; d = d->next) {
    found.push_back({d->path != nullptr ? d->path : "", d->vendor_id, d->product_id, d->interface_number});
  }
  hid.hid_free_enumeration(list);
  return found;
}

HidApi::Device SystemHidApi::hid_open_path(const std::string& path) {
  return hidApiLibrary().get()->hid_open_path(path.c_str());
}

int SystemHidApi::hid_write(Device device, const std::uint8_t* data, std::size_t length) {
  return hidApiLibrary().get()->hid_write(static_cast<hid_device*>(device), data, length);
}

void SystemHidApi::hid_close(Device device) { hidApiLibrary().get()->hid_close(static_cast<hid_device*>(device)); }

std::string SystemHidApi::missingLibrary() const {
  return hidApiLibrary().get() != nullptr ? std::string() : hidApiLibrary().error();
}

}  // namespace treberon::platform

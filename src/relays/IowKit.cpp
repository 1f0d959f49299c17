/*
 * Hands out integer handles for hidapi devices and keeps each device with its product id until it
 * is closed. load has to succeed before IowKitOpenDevice finds anything, and unload, also run by
 * the destructor, ends every handle.
 */
#include "relays/IowKit.h"

namespace treberon {

bool IowKit::load() {
  if (!loaded_) loaded_ = hid_.hid_init() == 0;
  return loaded_;
}

void IowKit::unload() {
  if (!loaded_) return;
  while (!devices_.empty()) IowKitCloseDevice(devices_.begin()->first);
  // Comes after the loop, because hidapi devices must be closed before the library is shut down.
  // The loop ends because each close erases its entry.
  hid_.hid_exit();
  loaded_ = false;
}

IowHandle IowKit::IowKitOpenDevice() {
  if (!loaded_) return 0;
  // Interface 0 carries the I/O pins (pipe 0); the special-mode interface is not ours.
  for (const HidDeviceInfo& info : hid_.hid_enumerate(kVendorId, 0)) {
    if (info.interfaceNumber != 0) continue;
    HidApi::Device device = hid_.hid_open_path(info.path);
    // A device that cannot be opened is passed over, so a later one in the list can still be used.
    if (device == nullptr) continue;
    const IowHandle handle = nextHandle_++;
    devices_[handle] = {device, info.productId};
    return handle;
  }
  return 0;
}

std::uint32_t IowKit::IowKitGetProductId(IowHandle handle) const {
  const auto it = devices_.find(handle);
  return it == devices_.end() ? 0 : it->second.productId;
}

std::uint32_t IowKit::IowKitWrite(IowHandle handle, std::uint32_t pipe, const std::uint8_t* report,
                                  std::uint32_t length) {
  const auto it = devices_.find(handle);
  if (it == devices_.end() || pipe != 0 || length == 0) return 0;
  const int written = hid_.hid_write(it->second.device, report, length);
  return written < 0 ? 0 : static_cast<std::uint32_t>(written);
}

void IowKit::IowKitCloseDevice(IowHandle handle) {
  const auto it = devices_.find(handle);
  if (it == devices_.end()) return;
  hid_.hid_close(it->second.device);
  devices_.erase(it);
}

}  // namespace treberon

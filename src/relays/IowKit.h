#pragma once
// The iowkit-shaped calls the IO-Warrior card is written with, over hidapi:
// the first IO-Warrior's I/O-pin interface is the device, pipe 0 its output
// report. Loading is initialising hidapi; no call reaches hidapi before it.
#include <cstdint>
#include <map>

#include "relays/HidApi.h"

namespace treberon {

using IowHandle = std::uint64_t;  // 0: no device

class IowKit {
 public:
  static constexpr std::uint16_t kVendorId = 0x07C0;  // Code Mercenaries

  explicit IowKit(HidApi& hid) : hid_(hid) {}
  ~IowKit() { unload(); }
  IowKit(const IowKit&) = delete;
  IowKit& operator=(const IowKit&) = delete;

  // True when the library is (now) loaded.
  bool load();
  // Closes every device and unloads the library.
  void unload();
  bool loaded() const { return loaded_; }

  // The first IO-Warrior found, or 0.
  IowHandle IowKitOpenDevice();
  std::uint32_t IowKitGetProductId(IowHandle handle) const;
  // Bytes written; 0 when the device did not take the report.
  std::uint32_t IowKitWrite(IowHandle handle, std::uint32_t pipe, const std::uint8_t* report, std::uint32_t length);
  void IowKitCloseDevice(IowHandle handle);

 private:
  struct OpenDevice {
    HidApi::Device device = nullptr;
    std::uint32_t productId = 0;
  };

  HidApi& hid_;
  bool loaded_ = false;
  std::map<IowHandle, OpenDevice> devices_;
  IowHandle nextHandle_ = 1;
};

}  // namespace treberon

#pragma once
// Reads the input reports of one open HID device on a thread of its own.
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <thread>

struct hid_device_;

namespace fuehlwerk {

class HidReader {
 public:
  using Delivery = std::function<void(std::span<const std::uint8_t>)>;

  // Takes over the device; every report read is handed to deliver, on the
  // reader's thread. A read error (the device was unplugged) ends reading.
  HidReader(hid_device_* device, Delivery deliver);
  ~HidReader();  // stops reading and closes the device

  HidReader(const HidReader&) = delete;
  HidReader& operator=(const HidReader&) = delete;

 private:
  void run();

  hid_device_* device_;
  Delivery deliver_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace fuehlwerk

/*
 * Polls the device in a loop on its own thread until stopped or a read fails.
 */
#include "HidReader.h"

#include <hidapi.h>

#include <array>

namespace fuehlwerk {
namespace {
constexpr std::size_t kReportSize = 64;
// How often the reader looks whether it should stop.
constexpr int kReadTimeoutMs = 100;
}  // namespace

// The thread starts here and uses the other members at once, so thread_ must stay declared last.
HidReader::HidReader(hid_device_* device, Delivery deliver)
    : device_(device), deliver_(std::move(deliver)), thread_([this] { run(); }) {}

HidReader::~HidReader() {
  stopping_ = true;
  // Waits for the current read, about 100 ms at most when idle, so the device is not closed under
  // it.
  thread_.join();
  hid_close(device_);
}

void HidReader::run() {
  std::array<std::uint8_t, kReportSize> report{};
  while (!stopping_) {
    const int length = hid_read_timeout(device_, report.data(), report.size(), kReadTimeoutMs);
    if (length < 0) return;
    if (length > 0) deliver_(std::span<const std::uint8_t>(report.data(), static_cast<std::size_t>(length)));
  }
}

}  // namespace fuehlwerk

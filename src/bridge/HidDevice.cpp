/*
 * Keeps one process-wide session behind the library's functions: the hidapi state, the reader of
 * the open device with its path, and the report handler. Reports run from the reader's thread
 * through deliver to the handler; only the handler is guarded by a mutex, since opening and
 * closing stay on the calling thread.
 */
#include "HidDevice.h"

#include <hidapi.h>

#include <memory>
#include <mutex>
#include <string>

#include "HidEnumeration.h"
#include "HidReader.h"

namespace fuehlwerk {
namespace {

class HidSession {
 public:
  ~HidSession() {
    // The reader must stop and close its device before hid_exit shuts hidapi down.
    reader_.reset();
    if (initialised_) hid_exit();
  }

  bool ensureInitialised() {
    // A failed hid_init is not remembered, so the next scan or open tries again.
    if (!initialised_) initialised_ = hid_init() == 0;
    return initialised_;
  }

  void setHandler(HidReportHandler handler) {
    const std::lock_guard lock(handlerMutex_);
    handler_ = std::move(handler);
  }

  // The lock is held during the handler call, which makes setHandler wait for a running one. A
  // handler that called setHandler directly from here would deadlock.
  void deliver(std::span<const std::uint8_t> report) {
    const std::lock_guard lock(handlerMutex_);
    if (handler_) handler_(report);
  }

  bool open(const std::string& path) {
    // The previous device is closed first, so it stays closed even if the new one cannot be
    // opened.
    close();
    if (path.empty() || !ensureInitialised()) return false;
    hid_device* const device = hid_open_path(path.c_str());
    if (device == nullptr) return false;
    reader_ = std::make_unique<HidReader>(device, [this](std::span<const std::uint8_t> r) { deliver(r); });
    openPath_ = path;
    return true;
  }

  // A record of another device, or a second close, changes nothing.
  void closeIfOpen(const std::string& path) {
    if (reader_ && path == openPath_) close();
  }

 private:
  void close() {
    reader_.reset();
    openPath_.clear();
  }

  bool initialised_ = false;
  std::mutex handlerMutex_;
  HidReportHandler handler_;
  std::unique_ptr<HidReader> reader_;
  std::string openPath_;
};

HidSession& session() {
  static HidSession instance;
  return instance;
}

}  // namespace

void HIDsetEventHandler(HidReportHandler handler) { session().setHandler(std::move(handler)); }

void HIDscanForDevices(HidDeviceRecord* list, std::uint8_t* count, std::uint16_t vendorId,
                       std::uint16_t productId) {
  if (list == nullptr || count == nullptr) return;
  *count = 0;
  if (!session().ensureInitialised()) return;
  const std::vector<HidDeviceInfo> devices = enumerateHidDevices(vendorId, productId);
  fillDeviceList(devices, std::span<HidDeviceRecord>(list, kHidDeviceListSize), *count);
}

bool HIDopenDevice(HidDeviceRecord* record) {
  return record != nullptr && session().open(devicePath(*record));
}

void HIDcloseDevice(HidDeviceRecord* record) {
  if (record != nullptr) session().closeIfOpen(devicePath(*record));
}

}  // namespace fuehlwerk

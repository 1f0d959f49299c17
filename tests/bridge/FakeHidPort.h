#pragma once
// The HID layer as a script: the devices a scan finds, whether opening
// succeeds, and the reports a device sends. Records every call in order.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HidPort.h"

namespace fuehlwerk::testing {

struct FakeDevice {
  std::string productName;
  std::uint16_t vendorId = 0x16C0;
  std::uint16_t productId = 0x0480;
  std::string manufacturer = "Brauerei";
  std::string serialNumber = "0001";
};

class FakeHidPort final : public HidPort {
 public:
  std::vector<FakeDevice> devices;
  bool openSucceeds = true;
  // Overrides the count a scan reports, for a library that claims too many.
  std::optional<std::uint8_t> reportedCount;
  // Runs when the handler is registered, to look at the world at that moment.
  std::function<void()> onSetEventHandler;

  std::vector<std::string> calls;
  std::vector<int> openedNumbers;
  std::vector<int> closedNumbers;

  void HIDsetEventHandler(HidReportHandler h) override {
    calls.push_back(h ? "HIDsetEventHandler" : "HIDsetEventHandler(none)");
    handler = std::move(h);
    if (handler && onSetEventHandler) onSetEventHandler();
  }

  void HIDscanForDevices(HidDeviceRecord* list, std::uint8_t* count, std::uint16_t vendorId,
                         std::uint16_t productId) override {
    calls.push_back("HIDscanForDevices(" + std::to_string(vendorId) + "," + std::to_string(productId) + ")");
    list_ = list;
    for (std::size_t i = 0; i < devices.size() && i < kHidDeviceListSize; ++i) {
      const FakeDevice& d = devices[i];
      setVendorId(list[i], d.vendorId);
      setProductId(list[i], d.productId);
      setManufacturer(list[i], d.manufacturer);
      setProductName(list[i], d.productName);
      setSerialNumber(list[i], d.serialNumber);
    }
    *count = reportedCount.value_or(static_cast<std::uint8_t>(devices.size()));
  }

  bool HIDopenDevice(HidDeviceRecord* record) override {
    calls.push_back("HIDopenDevice");
    openedNumbers.push_back(static_cast<int>(record - list_));
    return openSucceeds;
  }

  void HIDcloseDevice(HidDeviceRecord* record) override {
    calls.push_back("HIDcloseDevice");
    closedNumbers.push_back(static_cast<int>(record - list_));
  }

  // A report from the device, as the layer hands it over on the UI thread.
  void send(const std::vector<std::uint8_t>& report) const {
    if (handler) handler(report);
  }

  HidReportHandler handler;

 private:
  HidDeviceRecord* list_ = nullptr;
};

// A 64-byte report for one reading.
inline std::vector<std::uint8_t> sensorReport(std::uint8_t sensorCount, std::uint8_t sensor, std::uint8_t low,
                                              std::uint8_t high) {
  std::vector<std::uint8_t> report(64, 0);
  report[0] = sensorCount;
  report[1] = sensor;
  report[4] = low;
  report[5] = high;
  return report;
}

}  // namespace fuehlwerk::testing

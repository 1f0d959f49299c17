/*
 * Covers the step from enumerated devices to the fixed list of records, and then the real HID
 * functions. fillDeviceList turns wide strings into 8-bit fields, stops at 32 entries and sets the
 * count. A path that does not fit is stored as empty, and opening such a record fails. The last
 * test calls the real layer with absent devices and null arguments.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HidDevice.h"
#include "HidEnumeration.h"

namespace fuehlwerk {
namespace {

TEST(FillDeviceList, CopiesEveryFieldOfTheEnumeratedDevices) {
  const std::vector<HidDeviceInfo> devices = {
      {"/dev/hidraw0", 0x046D, 0xC52B, L"Logitech", L"USB Receiver", L""},
      {"/dev/hidraw1", 0x16C0, 0x0480, L"Brauerei Müller", L"AVR Temp Sensor", L"T-0042"},
  };
  HidDeviceList list{};
  // A start value other than the expected 2 shows that the count is written and not added to.
  std::uint8_t count = 99;
  fillDeviceList(devices, list, count);

  ASSERT_EQ(count, 2);
  EXPECT_EQ(devicePath(list[1]), "/dev/hidraw1");
  EXPECT_EQ(vendorId(list[1]), 0x16C0);
  EXPECT_EQ(productId(list[1]), 0x0480);
  EXPECT_EQ(manufacturer(list[1]), "Brauerei M\xFCller");  // 8-bit, Windows-1252
  EXPECT_EQ(productName(list[1]), "AVR Temp Sensor");
  EXPECT_EQ(serialNumber(list[1]), "T-0042");
  EXPECT_EQ(productName(list[0]), "USB Receiver");
  EXPECT_EQ(serialNumber(list[0]), "");
}

TEST(FillDeviceList, FillsNoMoreThanTheListHolds) {
  // Eight more devices than the list has room for; the names carry their index, so the last record
  // shows that the first 32 were kept in order.
  std::vector<HidDeviceInfo> devices(40);
  for (std::size_t i = 0; i < devices.size(); ++i) devices[i].productName = L"Device " + std::to_wstring(i);
  HidDeviceList list{};
  std::uint8_t count = 0;
  fillDeviceList(devices, list, count);
  EXPECT_EQ(count, 32);
  EXPECT_EQ(productName(list[31]), "Device 31");
}

TEST(FillDeviceList, OverlongAndForeignNamesStayWithinTheirFields) {
  const std::vector<HidDeviceInfo> devices = {
      {std::string(300, 'p'), 1, 2, std::wstring(1000, L'm'), L"AVR Temp Sensor" + std::wstring(300, L'!'),
       L"\u6E29\u5EA6"},
  };
  HidDeviceList list{};
  std::uint8_t count = 0;
  fillDeviceList(devices, list, count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(manufacturer(list[0]), std::string(255, 'm'));
  // The 15 characters of the name and the first 240 exclamation marks fill the field.
  EXPECT_EQ(productName(list[0]).size(), 255u);
  EXPECT_EQ(serialNumber(list[0]), "??");
  EXPECT_EQ(devicePath(list[0]), "");  // too long to keep: such a record cannot be opened
  EXPECT_FALSE(HIDopenDevice(&list[0]));
}

// The machine has no sensor; the real layer must still scan, refuse and close cleanly.
TEST(HidLibrary, RealScanOpenAndCloseRunWithoutADevice) {
  HidDeviceList list{};
  std::uint8_t count = 0xEE;
  // The result depends on the machine, so only the upper limit of the count can be checked.
  HIDscanForDevices(list.data(), &count, 0, 0);
  EXPECT_LE(count, 32);  // written: it started above the list's size

  HidDeviceRecord missing;
  setDevicePath(missing, "/dev/no-such-hidraw");
  EXPECT_FALSE(HIDopenDevice(&missing));
  EXPECT_FALSE(HIDopenDevice(&list[31]));  // an empty record has no path
  EXPECT_FALSE(HIDopenDevice(nullptr));
  // Closing a record that never opened, or none at all, must do no harm.
  HIDcloseDevice(&missing);
  HIDcloseDevice(nullptr);
  // Replaces the handler and then clears it, so that no callback outlives the test.
  HIDsetEventHandler([](std::span<const std::uint8_t>) {});
  HIDsetEventHandler(nullptr);
  // With no list to fill, the scan has to return without writing records.
  HIDscanForDevices(nullptr, &count, 0, 0);
}

}  // namespace
}  // namespace fuehlwerk

/*
 * Runs the form's start against a fake HID port and checks what the scan prints, which device it
 * opens and what state is left behind. Each listed device takes seven lines after the count line,
 * and a sensor that opens has its block printed a second time. The device number is the index in
 * the scanned list, with -1 standing for no open device.
 */
#include <gtest/gtest.h>

#include "BridgeTestSupport.h"

namespace fuehlwerk::testing {
namespace {

using HIDtestFormScan = BridgeFormTest;

TEST_F(HIDtestFormScan, NoDevicesIsSaidAndNothingIsOpened) {
  createdForm();
  EXPECT_EQ(form().InputWindow().lines, QStringList{"No devices found"});
  EXPECT_EQ(hid.openedNumbers, std::vector<int>{});
  EXPECT_FALSE(form().deviceOpen());
  EXPECT_EQ(form().openDeviceNumber(), -1);
}

TEST_F(HIDtestFormScan, ListsEveryDeviceAndOpensTheSensorShowingItsBlockOnceMore) {
  hid.devices = {{"USB Receiver", 0x046D, 0xC52B, "Logitech", ""}, {"AVR Temp Sensor", 0x16C0, 0x05DF, "Brauerei", "T-42"}};
  createdForm();
  const QStringList blockOfSensor = {
      "Device Number : 1",
      "VID           : 0x16C0",
      "PID           : 0x05DF",
      "Manufacturer  : Brauerei",
      "Product name  : AVR Temp Sensor",
      "Serial number : T-42",
      " ",
  };
  // The order matters here: the count, device 0, device 1, and then device 1 again after it has
  // opened. That makes 1 + 3 * 7 = 22 lines.
  QStringList expected = {
      "2 device(s) found",
      "Device Number : 0",
      "VID           : 0x046D",
      "PID           : 0xC52B",
      "Manufacturer  : Logitech",
      "Product name  : USB Receiver",
      "Serial number : ",
      " ",
  };
  expected += blockOfSensor;
  expected += blockOfSensor;
  EXPECT_EQ(form().InputWindow().lines, expected);
  EXPECT_EQ(hid.openedNumbers, std::vector<int>{1});
  EXPECT_TRUE(form().deviceOpen());
  EXPECT_EQ(form().openDeviceNumber(), 1);
}

TEST_F(HIDtestFormScan, ChoosesByTheExactProductNameTheLastMatchWinning) {
  struct Case {
    std::vector<std::string> names;
    std::vector<int> opened;
  };
  const Case cases[] = {
      {{"AVR Temp Sensor", "Keyboard", "AVR Temp Sensor"}, {2}},
      {{"AVR Temp Sensor", "AVR Temp Sensor 2"}, {0}},
      {{"AVR Temp Sensor 2"}, {}},
      {{"AVR Temp Sensor" + std::string(300, 'x')}, {}},
      {{"avr temp sensor", " AVR Temp Sensor", "AVR Temp Senso"}, {}},
  };
  for (const Case& c : cases) {
    // A fresh port and form for each case keep the opened numbers of one case out of the next.
    FakeHidPort port;
    for (const std::string& name : c.names) port.devices.push_back({name});
    HIDtestForm f({port, clock, errors, folder.path(), programDir(), defaultTemperatureFile()});
    f.FormCreate();
    EXPECT_EQ(port.openedNumbers, c.opened) << c.names.front();
    EXPECT_EQ(f.openDeviceNumber(), c.opened.empty() ? -1 : c.opened.front());
  }
}

TEST_F(HIDtestFormScan, ADeviceThatWillNotOpenStaysClosedWithoutASecondBlock) {
  hid.devices = {{"AVR Temp Sensor"}};
  hid.openSucceeds = false;
  createdForm();
  EXPECT_EQ(hid.openedNumbers, std::vector<int>{0});
  EXPECT_FALSE(form().deviceOpen());
  EXPECT_EQ(form().openDeviceNumber(), -1);
  // The count line and one block of seven; a second block would make it 15.
  EXPECT_EQ(form().InputWindow().lines.size(), 1 + 7);
}

TEST_F(HIDtestFormScan, ACountBeyondTheListIsHeldToItsThirtyTwoRecords) {
  hid.devices = {{"Keyboard"}};
  // The port claims more devices than a list can hold, so the form must limit the count before it
  // walks the records. With 32 records that gives 1 + 32 * 7 = 225 lines.
  hid.reportedCount = 200;
  createdForm();
  EXPECT_EQ(form().InputWindow().lines.first(), QStringLiteral("32 device(s) found"));
  EXPECT_EQ(form().InputWindow().lines.size(), 1 + 32 * 7);
  // The second line from the end is the serial number, as each block closes with a line holding
  // one space. Record 31 was given no device, so its number is empty.
  EXPECT_EQ(form().InputWindow().lines.last(2).first(), QStringLiteral("Serial number : "));
}

}  // namespace
}  // namespace fuehlwerk::testing

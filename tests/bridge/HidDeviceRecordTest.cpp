/*
 * Pins the byte layout of the HID device record: where the ids and the three names lie, how they
 * are encoded and what happens to values that are too long. Setters and getters are checked
 * against each other and against the raw bytes, since a matching pair could agree on a wrong
 * offset. Overlong names are cut, but an overlong device path is dropped entirely.
 */
#include <gtest/gtest.h>

#include <string>

#include "HidDeviceRecord.h"

namespace fuehlwerk {
namespace {

TEST(HidDeviceRecord, IdsAreLittleEndianAtTheirOffsets) {
  HidDeviceRecord record;
  setVendorId(record, 0x16C0);
  setProductId(record, 0x05DF);
  // 0x16C0 is stored as 0xC0 and then 0x16, and the product id follows directly.
  EXPECT_EQ(record.bytes[262], 0xC0);
  EXPECT_EQ(record.bytes[263], 0x16);
  EXPECT_EQ(record.bytes[264], 0xDF);
  EXPECT_EQ(record.bytes[265], 0x05);
  EXPECT_EQ(vendorId(record), 0x16C0);
  EXPECT_EQ(productId(record), 0x05DF);
}

TEST(HidDeviceRecord, NamesAreALengthByteAndTheirCharactersAtTheirOffsets) {
  struct Case {
    void (*set)(HidDeviceRecord&, std::string_view);
    std::string (*get)(const HidDeviceRecord&);
    std::size_t offset;
  };
  // Each name takes 256 bytes, one for the length and 255 for characters, so 268 + 256 = 524 and
  // 524 + 256 = 780.
  const Case cases[] = {
      {setManufacturer, manufacturer, 268},
      {setProductName, productName, 524},
      {setSerialNumber, serialNumber, 780},
  };
  for (const Case& c : cases) {
    HidDeviceRecord record;
    c.set(record, "AVR Temp Sensor");
    EXPECT_EQ(record.bytes[c.offset], 15) << c.offset;
    EXPECT_EQ(std::string(record.bytes.begin() + c.offset + 1, record.bytes.begin() + c.offset + 16),
              "AVR Temp Sensor");
    EXPECT_EQ(c.get(record), "AVR Temp Sensor");
  }
}

TEST(HidDeviceRecord, LongNamesAreCutTo255CharactersWithoutTouchingTheNextField) {
  HidDeviceRecord record;
  // The serial number is set first so that an overrun of the product name would destroy it.
  setSerialNumber(record, "S");
  setProductName(record, std::string(300, 'x'));
  EXPECT_EQ(productName(record), std::string(255, 'x'));
  EXPECT_EQ(serialNumber(record), "S");

  // The last field ends exactly at the record's end.
  setSerialNumber(record, std::string(400, 'y'));
  EXPECT_EQ(serialNumber(record), std::string(255, 'y'));
  // The length is at 780 and the characters at 781 to 1035, the last byte.
  EXPECT_EQ(record.bytes.back(), 'y');
}

TEST(HidDeviceRecord, DevicePathStaysInTheLibraryAreaAndIsDroppedWhenItDoesNotFit) {
  HidDeviceRecord record;
  setVendorId(record, 0xFFFF);
  setDevicePath(record, "/dev/hidraw3");
  EXPECT_EQ(devicePath(record), "/dev/hidraw3");
  // A cut path would name a different device, so the earlier path gives way to an empty one.
  setDevicePath(record, std::string(256, 'p'));
  EXPECT_EQ(devicePath(record), "");
  EXPECT_EQ(vendorId(record), 0xFFFF);
}

}  // namespace
}  // namespace fuehlwerk

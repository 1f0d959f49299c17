/*
 * Checks with a table how a configured port name becomes a Linux device path, using a made-up set
 * of existing devices in place of the real /dev.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/SerialDeviceName.h"

namespace treberon {
namespace {

TEST(SerialDeviceName, ComNamesMapToTheFirstDeviceOfTheirNumberThatExists) {
  struct Case { std::string name; std::set<std::string> present; std::string device; };
  // COMn means index n - 1, tried as ttyUSB, ttyACM, then ttyS. COM3 with only ttyUSB0 present
  // finds nothing and falls back to ttyUSB2. COM0 and COMx are no valid numbers and are treated as
  // plain device names.
  const std::vector<Case> cases = {
      {"COM1", {"/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyS0"}, "/dev/ttyUSB0"},
      {"COM1", {"/dev/ttyACM0", "/dev/ttyS0"}, "/dev/ttyACM0"},
      {"COM1", {"/dev/ttyS0"}, "/dev/ttyS0"},
      {"COM3", {"/dev/ttyUSB0"}, "/dev/ttyUSB2"},
      {"com10", {"/dev/ttyS9"}, "/dev/ttyS9"},
      {"/dev/serial/by-id/usb-KMTronic-if00", {}, "/dev/serial/by-id/usb-KMTronic-if00"},
      {"ttyUSB4", {}, "/dev/ttyUSB4"},
      {"COM0", {}, "/dev/COM0"},
      {"COMx", {}, "/dev/COMx"},
      {"", {}, ""},
  };
  for (const auto& c : cases) {
    const auto exists = [&c](const std::string& path) { return c.present.count(path) != 0; };
    EXPECT_EQ(platform::serialDevicePath(c.name, exists), c.device) << c.name;
  }
}

}  // namespace
}  // namespace treberon

#pragma once
// Which Linux device a serial port name of the settings means:
// - a path ("/dev/ttyUSB0", "/dev/serial/by-id/...") is taken as it is;
// - "COMn" (any case) is the first of /dev/ttyUSB(n-1), /dev/ttyACM(n-1),
//   /dev/ttyS(n-1) that exists, else /dev/ttyUSB(n-1);
// - any other name is a device under /dev ("ttyUSB0").
// The device folder may be given (tests stand a folder in for /dev).
#include <functional>
#include <string>

namespace treberon::platform {

inline constexpr const char* kDeviceFolder = "/dev";

std::string serialDevicePath(const std::string& portName, const std::function<bool(const std::string&)>& exists,
                             const std::string& deviceFolder = kDeviceFolder);
// The same against the devices present in the folder.
std::string serialDevicePath(const std::string& portName, const std::string& deviceFolder = kDeviceFolder);

// The name under <folder>/serial/by-id of the link that leads to the same
// device as `devicePath` (it names the adapter by its maker and serial
// number), or "" when there is none.
std::string serialDeviceLink(const std::string& devicePath, const std::string& deviceFolder = kDeviceFolder);

}  // namespace treberon::platform

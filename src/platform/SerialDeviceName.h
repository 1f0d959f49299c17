#pragma once
// Which Linux device a serial port name of the settings means:
// - a path ("/dev/ttyUSB0", "/dev/serial/by-id/...") is taken as it is;
// - "COMn" (any case) is the first of /dev/ttyUSB(n-1), /dev/ttyACM(n-1),
//   /dev/ttyS(n-1) that exists, else /dev/ttyUSB(n-1);
// - any other name is a device under /dev ("ttyUSB0").
#include <functional>
#include <string>

namespace treberon::platform {

std::string serialDevicePath(const std::string& portName, const std::function<bool(const std::string&)>& exists);
// The same against the devices of this machine.
std::string serialDevicePath(const std::string& portName);

}  // namespace treberon::platform

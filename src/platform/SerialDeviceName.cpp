/*
 * Finds the device path for a port name and, the other way round, the by-id link for a device. The
 * candidates are judged by an exists test passed in; the shorter overload supplies one that asks
 * the file system and takes an error there as absence.
 */
#include "platform/SerialDeviceName.h"

#include <charconv>
#include <filesystem>
#include <optional>

namespace treberon::platform {
namespace {

// n of "COMn", n >= 1.
std::optional<int> comNumber(const std::string& name) {
  if (name.size() < 4) return std::nullopt;
  for (int i = 0; i < 3; ++i) {
    // Setting bit 0x20 turns ASCII capitals into small letters.
    if ((name[static_cast<std::size_t>(i)] | 0x20) != "com"[i]) return std::nullopt;
  }
  int n = 0;
  const char* last = name.data() + name.size();
  const auto [parsedTo, error] = std::from_chars(name.data() + 3, last, n);
  // The rest must be digits to the end. "COM0" and "COM3x" fail here and are then taken as plain
  // names, giving /dev/COM0 and /dev/COM3x.
  if (error != std::errc() || parsedTo != last || n < 1) return std::nullopt;
  return n;
}

}  // namespace

std::string serialDevicePath(const std::string& portName, const std::function<bool(const std::string&)>& exists,
                             const std::string& deviceFolder) {
  if (!portName.empty() && portName.front() == '/') return portName;
  const auto n = comNumber(portName);
  if (!n) return portName.empty() ? std::string() : deviceFolder + "/" + portName;
  const std::string index = std::to_string(*n - 1);
  for (const char* kind : {"/ttyUSB", "/ttyACM", "/ttyS"}) {
    const std::string candidate = deviceFolder + kind + index;
    if (exists(candidate)) return candidate;
  }
  return deviceFolder + "/ttyUSB" + index;
}

std::string serialDevicePath(const std::string& portName, const std::string& deviceFolder) {
  return serialDevicePath(
      portName,
      [](const std::string& path) {
        std::error_code ec;
        return std::filesystem::exists(path, ec);
      },
      deviceFolder);
}

std::string serialDeviceLink(const std::string& devicePath, const std::string& deviceFolder) {
  std::error_code ec;
  // Both sides are resolved to their final path, so a devicePath that is itself a link still
  // matches.
  const auto device = std::filesystem::canonical(devicePath, ec);
  if (ec) return {};
  std::string first;  // of several links, the same one every time
  for (std::filesystem::directory_iterator it(deviceFolder + "/serial/by-id", ec), end; !ec && it != end;
       it.increment(ec)) {
    // A separate error code lets a dangling link be skipped; in ec it would end the loop.
    std::error_code linkEc;
    const auto target = std::filesystem::canonical(it->path(), linkEc);
    const std::string name = it->path().filename().string();
    // Directory order is not fixed, so the smallest name is kept.
    if (!linkEc && target == device && (first.empty() || name < first)) first = name;
  }
  return first;
}

}  // namespace treberon::platform

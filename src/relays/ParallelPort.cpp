/*
 * Writes a byte to a parallel port and remembers for each address which way worked, direct access
 * or an open kernel device. Out32 uses the remembered way first; otherwise it asks for direct
 * access and then tries the device. An address that neither way reaches is not remembered and is
 * tried afresh at every write.
 */
#include "relays/ParallelPort.h"

#include <optional>

namespace treberon {
namespace {

std::optional<int> parportWithBase(PortIo& io, std::uint16_t address) {
  for (const ParportInfo& p : io.parports()) {
    if (p.baseAddress == address) return p.number;
  }
  return std::nullopt;
}

}  // namespace

ParallelPort::~ParallelPort() {
  for (const auto& [address, handle] : devices_) io_.closeParport(handle);
}

bool ParallelPort::isKnownPortAddress(std::uint16_t address) {
  // In hexadecimal: 0x378, 0x278, 0x3BC and the range 0x8FF4 to 0x8FFF.
  return address == 888 || address == 632 || address == 956 || (address >= 36852 && address <= 36863);
}

void ParallelPort::Out32(std::uint16_t address, std::uint8_t value) {
  if (directAccess_.count(address) != 0) {
    io_.outb(value, address);
    return;
  }
  if (devices_.count(address) != 0) {
    writeThroughDevice(address, value);
    return;
  }
  const auto number = parportWithBase(io_, address);
  if (writeDirect(address, value, number.has_value())) return;
  if (!number) return;
  const int handle = io_.openParport(*number);
  if (handle < 0) return;
  devices_[address] = handle;
  writeThroughDevice(address, value);
}

bool ParallelPort::writeDirect(std::uint16_t address, std::uint8_t value, bool kernelKnowsIt) {
  // An address the kernel lists is accepted even outside the known set.
  if (!kernelKnowsIt && !isKnownPortAddress(address)) return false;
  if (!io_.ioperm(address)) return false;
  directAccess_.insert(address);
  io_.outb(value, address);
  return true;
}

void ParallelPort::writeThroughDevice(std::uint16_t address, std::uint8_t value) {
  // The caller must have put the address in devices_; the iterator is used without a check.
  const auto it = devices_.find(address);
  if (io_.writeParportData(it->second, value)) return;
  // A device that refused (unplugged, taken away) is opened again at the next write.
  io_.closeParport(it->second);
  devices_.erase(it);
}

}  // namespace treberon

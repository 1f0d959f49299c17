#pragma once
// Out32: sets the eight data lines of the parallel port at an I/O address.
// Direct port I/O where the process may use it, else the kernel's device of
// the port with that base address, else nothing; there is no result.
#include <cstdint>
#include <map>
#include <set>

#include "relays/PortIo.h"

namespace treberon {

class ParallelPort {
 public:
  explicit ParallelPort(PortIo& io) : io_(io) {}
  ~ParallelPort();
  ParallelPort(const ParallelPort&) = delete;
  ParallelPort& operator=(const ParallelPort&) = delete;

  void Out32(std::uint16_t address, std::uint8_t value);

  // Addresses a parallel port may have without the kernel knowing it: the
  // suggestions of the port list. Direct I/O never goes anywhere else, so a
  // mistyped address cannot reach another device.
  static bool isKnownPortAddress(std::uint16_t address);

 private:
  bool writeDirect(std::uint16_t address, std::uint8_t value, bool kernelKnowsIt);
  void writeThroughDevice(std::uint16_t address, std::uint8_t value);

  PortIo& io_;
  std::set<std::uint16_t> directAccess_;        // granted addresses
  std::map<std::uint16_t, int> devices_;        // open device per address
};

}  // namespace treberon

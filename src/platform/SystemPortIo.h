#pragma once
// The parallel port as Linux offers it: port I/O (ioperm, or iopl above
// 0x3FF) for a process that may use it, and the ppdev devices /dev/parportN
// with their base addresses from /proc/sys/dev/parport.
#include "relays/PortIo.h"

namespace treberon::platform {

class SystemPortIo : public PortIo {
 public:
  bool ioperm(std::uint16_t address) override;
  void outb(std::uint8_t value, std::uint16_t address) override;
  std::vector<ParportInfo> parports() override;
  int openParport(int number) override;
  bool writeParportData(int handle, std::uint8_t value) override;
  void closeParport(int handle) override;
};

}  // namespace treberon::platform

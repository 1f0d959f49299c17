#pragma once
// The system's ways to reach a parallel port: direct port I/O where the
// process may use it, else the kernel's parallel port devices.
#include <cstdint>
#include <vector>

namespace treberon {

struct ParportInfo {
  int number = 0;              // /dev/parportN
  std::uint16_t baseAddress = 0;
};

class PortIo {
 public:
  virtual ~PortIo() = default;
  // Asks for direct access to one I/O address; true when granted.
  virtual bool ioperm(std::uint16_t address) = 0;
  virtual void outb(std::uint8_t value, std::uint16_t address) = 0;
  // The parallel ports the kernel knows, with their base addresses.
  virtual std::vector<ParportInfo> parports() = 0;
  // Opens and claims /dev/parportN; a handle >= 0, or -1.
  virtual int openParport(int number) = 0;
  // Sets the eight data lines; false when the device refused.
  virtual bool writeParportData(int handle, std::uint8_t value) = 0;
  virtual void closeParport(int handle) = 0;
};

}  // namespace treberon

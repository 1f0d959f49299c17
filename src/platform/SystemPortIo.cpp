/*
 * Reaches parallel ports in two ways: by raw port access on x86, where ioperm must succeed before
 * outb, and through the ppdev driver, where openParport gives the handle for writing and
 * closeParport takes it back. parports lists the ports known to the kernel.
 */
#include "platform/SystemPortIo.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <string>

#include "core/FileIo.h"

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define TREBERON_HAS_PORT_IO 1
#endif

namespace treberon::platform {

// The permission belongs to the calling thread, so outb has to run on a thread that has it;
// without it the processor faults the access.
bool SystemPortIo::ioperm(std::uint16_t address) {
#ifdef TREBERON_HAS_PORT_IO
  // ioperm reaches only the first 0x400 addresses; PCI cards sit above.
  if (address < 0x400) return ::ioperm(address, 1, 1) == 0;
  // Unlike the call above, this opens every port address, not just one.
  return ::iopl(3) == 0;
#else
  (void)address;
  return false;
#endif
}

void SystemPortIo::outb(std::uint8_t value, std::uint16_t address) {
#ifdef TREBERON_HAS_PORT_IO
  ::outb(value, address);
#else
  (void)value;
  (void)address;
#endif
}

std::vector<ParportInfo> SystemPortIo::parports() {
  std::vector<ParportInfo> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc/sys/dev/parport", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // "parport" has 7 characters, so the number starts at index 7; entries such as "default" are
    // passed over.
    if (name.rfind("parport", 0) != 0 || name.size() == 7) continue;
    int number = 0;
    const auto [parsedTo, error] = std::from_chars(name.data() + 7, name.data() + name.size(), number);
    if (error != std::errc() || parsedTo != name.data() + name.size()) continue;
    // "888\t1912": the base address and its second range, in decimal.
    const auto text = fileio::readAll(it->path() / "base-addr");
    if (!text) continue;
    unsigned long base = 0;
    const auto parsed = std::from_chars(text->data(), text->data() + text->size(), base);
    // Parsing stops at the tab, so "888\t1912" gives 888, or 0x378. Larger values than 0xFFFF
    // cannot be port addresses and are dropped.
    if (parsed.ec == std::errc() && base <= 0xFFFF) found.push_back({number, static_cast<std::uint16_t>(base)});
  }
  return found;
}

int SystemPortIo::openParport(int number) {
  const std::string path = "/dev/parport" + std::to_string(number);
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return -1;
  // ppdev accepts data writes only from a descriptor that has claimed the port.
  if (::ioctl(fd, PPCLAIM) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool SystemPortIo::writeParportData(int handle, std::uint8_t value) {
  unsigned char data = value;
  return ::ioctl(handle, PPWDATA, &data) == 0;
}

void SystemPortIo::closeParport(int handle) {
  ::ioctl(handle, PPRELEASE);
  ::close(handle);
}

}  // namespace treberon::platform

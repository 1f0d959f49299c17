#include "PseudoTerminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace treberon::kettle {
namespace {

// More than a few readings waiting: the program is not reading.
constexpr int kMostUnreadBytes = 64;

}  // namespace

PseudoTerminal::PseudoTerminal() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) return;
  const char* name = nullptr;
  if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || (name = ::ptsname(master_)) == nullptr) {
    ::close(master_);
    master_ = -1;
    return;
  }
  device_ = name;
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  deviceFd_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (deviceFd_ >= 0) {
    // Raw as a board's port: no echo of the readings, CR stays CR.
    termios t{};
    if (::tcgetattr(deviceFd_, &t) == 0) {
      ::cfmakeraw(&t);
      ::tcsetattr(deviceFd_, TCSANOW, &t);
    }
  }
}

PseudoTerminal::~PseudoTerminal() {
  if (deviceFd_ >= 0) ::close(deviceFd_);
  if (master_ >= 0) ::close(master_);
}

std::string PseudoTerminal::readAvailable() {
  std::string got;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return got;
    got.append(buffer, static_cast<std::size_t>(n));
  }
}

void PseudoTerminal::write(std::string_view bytes) {
  int unread = 0;
  if (deviceFd_ >= 0 && ::ioctl(deviceFd_, FIONREAD, &unread) == 0 && unread > kMostUnreadBytes) {
    ::tcflush(deviceFd_, TCIFLUSH);
  }
  const ssize_t written = ::write(master_, bytes.data(), bytes.size());
  (void)written;  // a full line is a reading the program misses, as on a real board
}

}  // namespace treberon::kettle

/*
 * Drives a serial line through a non-blocking descriptor, so that waiting happens in poll with a
 * time limit. Connect must succeed first; Config then sets the line, and SendString and RecvByte
 * move bytes until CloseSocket drops the descriptor together with bytes read but not handed out.
 * Nothing is thrown for a failed system call: Connect, Config, SendString and RecvByte leave an
 * errno value or kOtherDevice in lastError_, and 0 after success.
 */
#include "platform/PosixSerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/SerialDeviceName.h"

namespace treberon::platform {
namespace {

// B0 marks a rate outside the table. Config must refuse it, because termios takes B0 as a request
// to hang up.
speed_t speedOf(int baudRate) {
  switch (baudRate) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
  }
}

// Config has refused sizes outside 5 to 8 before it calls this, so the default is reached with 8
// only.
tcflag_t sizeOf(int dataBits) {
  switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

}  // namespace

SerialWaits SerialWaits::system() {
  return {[] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
          },
          [](int fd, int timeoutMs) {
            pollfd p{fd, POLLOUT, 0};
            // poll also wakes for an error or a hang-up, which must not count as room.
            return ::poll(&p, 1, timeoutMs) > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
          }};
}

void PosixSerialPort::Connect(const std::string& port) {
  CloseSocket();
  // The same name keeps its path and identity across reconnects; another name starts over with no
  // identity.
  if (!choice_ || choice_->portName != port) choice_ = Choice{port, serialDevicePath(port, deviceFolder_), std::nullopt};
  const std::string& path = choice_->path;
  fd_ = path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    lastError_ = path.empty() ? ENOENT : errno;
    return;
  }
  struct stat device {};
  if (::fstat(fd_, &device) != 0) {
    // errno is saved before the close, which may change it; CloseSocket leaves lastError_ alone.
    lastError_ = errno;
    CloseSocket();
    return;
  }
  const Identity found{device.st_rdev, serialDeviceLink(path, deviceFolder_)};
  // The first open that gets this far fixes the identity. Later ones must match it in device
  // number and link, or the port is closed again before a byte is sent.
  if (!choice_->identity) choice_->identity = found;
  if (*choice_->identity != found) {
    lastError_ = kOtherDevice;
    CloseSocket();
    return;
  }
  waitLeftMs_ = kWriteWaitMs;
  lastError_ = 0;
}

void PosixSerialPort::Config(const SerialSettings& s) {
  if (fd_ < 0) {
    lastError_ = EBADF;
    return;
  }
  termios t{};
  if (::tcgetattr(fd_, &t) != 0) {
    lastError_ = errno;
    return;
  }
  const speed_t speed = speedOf(s.baudRate);
  if (speed == B0 || s.dataBits < 5 || s.dataBits > 8 || (s.stopBits != 1 && s.stopBits != 2)) {
    lastError_ = EINVAL;
    return;
  }
  ::cfmakeraw(&t);
  // t still holds the device's former settings, and cfmakeraw does not reset CSTOPB: without the
  // clearing, two stop bits set earlier would survive into a setting with one.
  t.c_cflag = (t.c_cflag & ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS)) | sizeOf(s.dataBits) | CLOCAL | CREAD;
  switch (s.parity) {
    case Parity::None: break;
    case Parity::Odd: t.c_cflag |= PARENB | PARODD; break;
    case Parity::Even: t.c_cflag |= PARENB; break;
  }
  if (s.stopBits == 2) t.c_cflag |= CSTOPB;
  if (s.hardwareFlow) t.c_cflag |= CRTSCTS;
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (s.softwareFlow) t.c_iflag |= IXON | IXOFF;
  ::cfsetispeed(&t, speed);
  ::cfsetospeed(&t, speed);
  lastError_ = ::tcsetattr(fd_, TCSANOW, &t) == 0 ? 0 : errno;
}

void PosixSerialPort::SendString(std::string_view bytes) {
  if (fd_ < 0) {
    lastError_ = EBADF;
    return;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // EAGAIN is no failure here: it goes on to the wait below.
    if (n < 0 && errno != EAGAIN) {
      lastError_ = errno;
      return;
    }
    // The driver's buffer is full: wait for room, out of the connection's one wait.
    if (waitLeftMs_ <= 0) {
      lastError_ = ETIMEDOUT;
      return;
    }
    const std::int64_t startMs = waits_.nowMs();
    const bool room = waits_.waitForRoom(fd_, static_cast<int>(waitLeftMs_));
    // The time that really passed is charged: of 200 ms, a wait that ends after 150 leaves 50 for
    // all later ones until the next Connect.
    waitLeftMs_ -= waits_.nowMs() - startMs;
    if (!room) {
      lastError_ = ETIMEDOUT;
      return;
    }
  }
  lastError_ = 0;
}

std::optional<std::uint8_t> PosixSerialPort::RecvByte(int timeoutMs) {
  if (receivedAt_ >= received_.size()) {
    received_.clear();
    receivedAt_ = 0;
    if (fd_ < 0) {
      lastError_ = EBADF;
      return std::nullopt;
    }
    pollfd p{fd_, POLLIN, 0};
    int ready = 0;
    while ((ready = ::poll(&p, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    // POLLIN decides first, so bytes that came before a hang-up are still read.
    if (ready <= 0 || (p.revents & POLLIN) == 0) {
      // A device that went away reports a hang-up or an error; a timeout
      // is none: nothing came.
      lastError_ = ready < 0 ? errno : (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 ? EIO : 0;
      return std::nullopt;
    }
    char chunk[kReadChunk];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n <= 0) {
      lastError_ = n < 0 ? errno : EIO;
      return std::nullopt;
    }
    received_.assign(chunk, static_cast<std::size_t>(n));
  }
  lastError_ = 0;
  return static_cast<std::uint8_t>(received_[receivedAt_++]);
}

int PosixSerialPort::WaitingData() {
  int waiting = 0;
  // 0 also stands for a closed port or a failed query; lastError_ is not touched.
  if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &waiting) != 0) return 0;
  return waiting;
}

void PosixSerialPort::CloseSocket() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  received_.clear();
  receivedAt_ = 0;
}

}  // namespace treberon::platform

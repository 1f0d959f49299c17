#pragma once
// A blocking serial port over termios. Opening does not wait for a carrier;
// writing waits a short, bounded time for room in the driver's buffer.
#include "relays/SerialPort.h"

namespace treberon::platform {

class PosixSerialPort : public SerialPort {
 public:
  static constexpr int kWriteWaitMs = 200;

  PosixSerialPort() = default;
  ~PosixSerialPort() override { CloseSocket(); }
  PosixSerialPort(const PosixSerialPort&) = delete;
  PosixSerialPort& operator=(const PosixSerialPort&) = delete;

  void Connect(const std::string& port) override;
  void Config(const SerialSettings& settings) override;
  void SendString(std::string_view bytes) override;
  void CloseSocket() override;
  int LastError() const override { return lastError_; }

 private:
  int fd_ = -1;
  int lastError_ = 0;
};

}  // namespace treberon::platform

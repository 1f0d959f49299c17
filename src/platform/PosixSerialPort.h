#pragma once
// A blocking serial port over termios. Opening does not wait for a carrier.
//
// The device is resolved when a port name is first given (a new name is a
// new choice) and kept, with what identifies it: its device number and its
// link under serial/by-id. A vanished device or another one under the name
// fails to connect ("no such device"), so a card's bytes never go to a
// stranger that took its name.
//
// All writes of one connection share one short wait for room in the
// driver's buffer; once it is used up, a write that finds no room fails at
// once, so a stalled line costs a write of the whole relay state that wait
// and no more.
//
// Reads take what the driver holds (up to a small chunk) into a buffer of
// their own and hand it out byte by byte; WaitingData counts what the
// driver holds beyond that, Buffered what is left of the chunk.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "links/ArduinoPorts.h"
#include "platform/SerialDeviceName.h"

namespace treberon::platform {

// The clock a connection's wait runs on, and the wait for room itself
// (true when the descriptor can take bytes); tests hand in virtual ones.
struct SerialWaits {
  std::function<std::int64_t()> nowMs;
  std::function<bool(int fd, int timeoutMs)> waitForRoom;
  static SerialWaits system();
};

class PosixSerialPort : public ReadableSerialPort {
 public:
  static constexpr int kWriteWaitMs = 200;
  static constexpr std::size_t kReadChunk = 256;

  explicit PosixSerialPort(std::string deviceFolder = kDeviceFolder, SerialWaits waits = SerialWaits::system())
      : deviceFolder_(std::move(deviceFolder)), waits_(std::move(waits)) {}
  ~PosixSerialPort() override { CloseSocket(); }
  PosixSerialPort(const PosixSerialPort&) = delete;
  PosixSerialPort& operator=(const PosixSerialPort&) = delete;

  void Connect(const std::string& port) override;
  void Config(const SerialSettings& settings) override;
  void SendString(std::string_view bytes) override;
  void CloseSocket() override;
  int LastError() const override { return lastError_; }
  std::optional<std::uint8_t> RecvByte(int timeoutMs) override;
  int WaitingData() override;
  int Buffered() const override { return static_cast<int>(received_.size() - receivedAt_); }

 private:
  struct Identity {
    dev_t device = 0;
    std::string byIdLink;
    bool operator==(const Identity&) const = default;
  };
  struct Choice {
    std::string portName;
    std::string path;
    std::optional<Identity> identity;  // known from the first connection
  };

  std::string deviceFolder_;
  SerialWaits waits_;
  std::optional<Choice> choice_;
  int fd_ = -1;
  int lastError_ = 0;
  std::int64_t waitLeftMs_ = 0;  // of the connection's wait for room
  std::string received_;         // read from the driver, not yet handed out
  std::size_t receivedAt_ = 0;
};

}  // namespace treberon::platform

#pragma once
// The stand-in board: it takes the controller messages from the LAN and
// from its USB port, heats, cools and stirs the kettle as their load bits
// say, and sends the sensor's reading every second on both.
#include <csignal>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "ArduinoWire.h"
#include "ControllerStream.h"
#include "KettleArguments.h"
#include "KettleModel.h"
#include "PseudoTerminal.h"
#include "UdpEndpoint.h"

namespace treberon::kettle {

class VirtualArduino {
 public:
  static constexpr std::int64_t kStepMs = 100;
  static constexpr std::int64_t kReadingMs = 1000;
  // A board whose program has fallen silent drops its loads.
  static constexpr std::int64_t kSilenceMs = 5000;

  explicit VirtualArduino(const KettleArguments& arguments);

  // Binds the LAN port and opens the USB port when asked; the German
  // reason when that cannot be done.
  std::optional<std::string> open();
  // The device of the USB port, or "" without one.
  std::string usbDevice() const { return usb_ ? usb_->device() : std::string(); }
  // Runs in real time until `stop` is set (by a signal handler).
  void run(const volatile std::sig_atomic_t& stop, std::ostream& status);

 private:
  void take(const ControllerCommand& command, std::int64_t nowMs);
  void step(std::int64_t nowMs);
  void sendReading();
  std::string statusLine() const;

  KettleArguments arguments_;
  sim::KettleModel model_;
  UdpEndpoint lan_;
  std::optional<PseudoTerminal> usb_;
  ControllerStream usbStream_;
  std::optional<ControllerCommand> command_;
  std::int64_t commandAtMs_ = 0;
  std::int64_t steppedToMs_ = 0;
};

}  // namespace treberon::kettle

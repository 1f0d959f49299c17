/*
 * A single-threaded poll loop plays the board. Commands decoded from the LAN or the USB port both
 * go through take(), which keeps just the latest one with its arrival time. step() applies that
 * command to the kettle model, and sendReading() reports the resulting sensor temperature on the
 * open ports. open() has to succeed before run(), which polls the socket it bound.
 */
#include "VirtualArduino.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "core/Numbers.h"

namespace treberon::kettle {
namespace {

// Monotonic time, so setting the system clock neither stalls the deadlines nor makes a command
// look old.
std::int64_t steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

const char* onOff(bool on) { return on ? "an" : "aus"; }

// The value is compared as a whole: a combination such as 3 gives "?".
const char* processName(int bits) {
  switch (bits) {
    case 1: return "läuft";
    case 2: return "pausiert";
    case 4: return "gestoppt";
    default: return "?";
  }
}

std::string degrees(double c) { return numbers::formatFixed(c, 18, 1) + " °C"; }

}  // namespace

VirtualArduino::VirtualArduino(const KettleArguments& arguments)
    : arguments_(arguments), model_(arguments.kettle, arguments.startTempC.value_or(arguments.kettle.ambientC)) {}

std::optional<std::string> VirtualArduino::open() {
  if (auto problem = lan_.listen(arguments_.portOut)) return problem;
  if (arguments_.usb) {
    usb_.emplace();
    if (!usb_->isOpen()) return std::string("Es kann kein Pseudo-Terminal als USB-Port geöffnet werden.");
  }
  return std::nullopt;
}

void VirtualArduino::take(const ControllerCommand& command, std::int64_t nowMs) {
  command_ = command;
  commandAtMs_ = nowMs;
}

void VirtualArduino::step(std::int64_t nowMs) {
  // A command exactly 5000 ms old still holds; at 5001 ms it is forgotten, both loads go off and
  // the status line says "keine Steuerung".
  if (command_ && nowMs - commandAtMs_ > kSilenceMs) command_.reset();
  const bool heater = command_ && command_->heater;
  // The fourth load cools only where the kettle has a cooler.
  const bool cooler = command_ && command_->fourthLoad && arguments_.kettle.coolingWatts > 0;
  // A stalled process (a debugger, a suspended laptop) resumes without a jump.
  const double dtSeconds = static_cast<double>(std::min<std::int64_t>(nowMs - steppedToMs_, kReadingMs)) / 1000.0;
  model_.step(dtSeconds, heater, cooler);
  // The whole gap counts as done even when it was capped: after 30000 ms the model advances by 1.0
  // s and the rest is dropped.
  steppedToMs_ = nowMs;
}

void VirtualArduino::sendReading() {
  const double sensor = model_.sensorTempC();
  lan_.send(arguments_.host, arguments_.portIn, udpReading(sensor));
  if (usb_) usb_->write(usbReading(sensor));
}

std::string VirtualArduino::statusLine() const {
  std::string line = "Fühler " + degrees(model_.sensorTempC()) + ", Maische " + degrees(model_.mashTempC()) + " | ";
  if (!command_) return line + "keine Steuerung";
  const ControllerCommand& c = *command_;
  return line + "Heizung " + onOff(c.heater) + ", Rührwerk " + onOff(c.stirrer) + ", Pumpe/Kühlung " +
         onOff(c.fourthLoad) + ", Alarm " + onOff(c.alarm) + " | Soll " + std::to_string(c.targetC) + " °C, Ist " +
         degrees(c.actualC) + ", Brauvorgang " + processName(c.processBits);
}

void VirtualArduino::run(const volatile std::sig_atomic_t& stop, std::ostream& status) {
  steppedToMs_ = steadyMs();
  std::int64_t nextStepMs = steppedToMs_ + kStepMs;
  // The first reading is due at once, before the first step, and so shows the start temperature.
  std::int64_t nextReadingMs = steppedToMs_;
  while (stop == 0) {
    // poll skips an entry with a negative descriptor and leaves its revents 0, so the array keeps
    // its size without a USB port.
    pollfd fds[2] = {{lan_.fd(), POLLIN, 0}, {usb_ ? usb_->fd() : -1, POLLIN, 0}};
    // Sleeps until the nearer deadline. The lower bound of 0 matters because a negative timeout
    // would make poll wait without end.
    const std::int64_t waitMs = std::max<std::int64_t>(0, std::min(nextStepMs, nextReadingMs) - steadyMs());
    if (::poll(fds, 2, static_cast<int>(waitMs)) < 0 && errno != EINTR) break;
    const std::int64_t now = steadyMs();
    if ((fds[0].revents & POLLIN) != 0) {
      // Drains the socket, so that the newest valid command wins over older ones queued before it.
      while (const auto datagram = lan_.receive()) {
        if (const auto command = decodeControllerMessage(*datagram)) take(*command, now);
      }
    }
    if (usb_ && (fds[1].revents & POLLIN) != 0) {
      usbStream_.feed(usb_->readAvailable());
      while (const auto command = usbStream_.next()) take(*command, now);
    }
    if (now >= nextStepMs) {
      step(now);
      nextStepMs = now + kStepMs;
    }
    if (now >= nextReadingMs) {
      sendReading();
      status << statusLine() << std::endl;
      // Counting from the deadline rather than from now keeps the rhythm free of drift: due at
      // 5000 and handled at 5030, the next is due at 6000. Handled at 7500, it would be overdue
      // already and moves to 8500, without a burst of missed readings.
      nextReadingMs += kReadingMs;
      if (nextReadingMs < now) nextReadingMs = now + kReadingMs;
    }
  }
}

}  // namespace treberon::kettle

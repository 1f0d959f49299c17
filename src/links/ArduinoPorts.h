#pragma once
// What the Arduino link needs of the machine: a serial port it can read
// byte by byte, and the UDP endpoints of the LAN link.
#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/SerialPort.h"

namespace treberon {

// The blocking serial port, with the reads the Arduino's lines need. One
// port object keeps the device it first connected to: connecting it again
// finds that device under the name or fails with kOtherDevice.
class ReadableSerialPort : public SerialPort {
 public:
  // LastError after Connect: another device stands under the port's name.
  static constexpr int kOtherDevice = ENODEV;
  // One byte, waiting at most timeoutMs for it; nothing on a timeout
  // (LastError 0: nothing came) or an error (the device failed or went).
  virtual std::optional<std::uint8_t> RecvByte(int timeoutMs) = 0;
  // Bytes waiting in the system's receive queue, not yet taken in.
  virtual int WaitingData() = 0;
  // Bytes taken in from the system that RecvByte has not handed out yet.
  virtual int Buffered() const = 0;
};

// The UDP client and server. Received datagrams are handed to the receiver
// on the thread that runs the engine, with the sender's IPv4 address
// ("192.168.178.20").
class UdpPort {
 public:
  virtual ~UdpPort() = default;
  // Sends one datagram (broadcast allowed); false when sending failed.
  virtual bool send(const std::string& host, int port, std::string_view bytes) = 0;
  // Listens on `port` on every local address (broadcast allowed), as the
  // port's only listener: false when another socket holds it, and while it
  // is ours no other socket can bind it. A listener already open is closed first.
  virtual bool listen(int port) = 0;
  virtual void stopListening() = 0;
  virtual void setReceiver(std::function<void(std::string datagram, std::string senderHost)> receiver) = 0;
};

struct ArduinoPorts {
  // A fresh serial port object for each USB connection.
  std::function<std::unique_ptr<ReadableSerialPort>()> newSerialPort;
  UdpPort& udp;
};

}  // namespace treberon

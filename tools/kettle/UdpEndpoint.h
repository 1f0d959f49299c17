#pragma once
// The board's LAN side on 127.0.0.1: it listens on one port and sends its
// readings to another, never waiting for either.
#include <optional>
#include <string>
#include <string_view>

namespace treberon::kettle {

class UdpEndpoint {
 public:
  UdpEndpoint() = default;
  ~UdpEndpoint();
  UdpEndpoint(const UdpEndpoint&) = delete;
  UdpEndpoint& operator=(const UdpEndpoint&) = delete;

  // The German reason when the port cannot be bound.
  std::optional<std::string> listen(int port);
  int fd() const { return fd_; }
  // One waiting datagram, or nothing.
  std::optional<std::string> receive();
  // False when the address is none or the datagram was not sent (no one
  // listening is no failure of UDP).
  bool send(const std::string& host, int port, std::string_view bytes);

 private:
  int fd_ = -1;
};

}  // namespace treberon::kettle

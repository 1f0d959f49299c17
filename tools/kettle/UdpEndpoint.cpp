/*
 * One non-blocking IPv4 datagram socket serves both directions. listen() creates it and binds it
 * to the loopback address, and receive() and send() then work on the same descriptor, so listen()
 * has to succeed first. Readings therefore leave with the listening port as their source port.
 */
#include "UdpEndpoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace treberon::kettle {

UdpEndpoint::~UdpEndpoint() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> UdpEndpoint::listen(int port) {
  fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return std::string("Kein UDP-Socket: ") + std::strerror(errno);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return "Der UDP-Port " + std::to_string(port) + " auf 127.0.0.1 kann nicht geöffnet werden: " +
           std::strerror(errno);
  }
  return std::nullopt;
}

std::optional<std::string> UdpEndpoint::receive() {
  // Larger than any datagram the program sends; a longer one is cut and
  // then is no message.
  char buffer[2048];
  // With nothing waiting, recv fails at once instead of blocking, which ends a caller's draining
  // loop. An empty datagram gives 0 and comes back as an empty string, not as nothing.
  const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
  if (n < 0) return std::nullopt;
  return std::string(buffer, static_cast<std::size_t>(n));
}

bool UdpEndpoint::send(const std::string& host, int port, std::string_view bytes) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  // inet_pton takes dotted numeric IPv4 only, so a host name such as "localhost" gives false.
  if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return false;
  const ssize_t n = ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                             sizeof address);
  return n == static_cast<ssize_t>(bytes.size()) || errno == ECONNREFUSED;
}

}  // namespace treberon::kettle

/*
 * Turns raw TCP connections into recorded requests that a test can wait for and inspect. The
 * constructor binds and starts an accept thread; that thread starts one serve() thread per
 * connection. serve() reads a request, records it, runs the test's hook, waits while answers are
 * held, notes whether the client is still there and then answers. mutex_ guards the flags, the
 * request list and the counter, and changed_ wakes waiters after they change. The destructor ends
 * any hold and joins all threads, so it also waits for a hook still running.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>

namespace treberon::testing {
namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Reads until `enough` says so, the peer closes, or 5 s pass.
bool readUntil(int fd, std::string& data, const std::function<bool()>& enough) {
  // The deadline is fixed once, so a peer that trickles bytes cannot stretch the wait: each poll
  // gets only the time left.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!enough()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(int port) {
  // An address of our own in 127/8, so that tests running side by side never meet.
  unsigned seed = static_cast<unsigned>(::getpid()) * 7919u + static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this) >> 4);
  // A failed bind or listen moves on to another address through the next seed, 50 tries at most.
  // With no socket at all, or no try left, listenFd_ stays -1 and listening() says so.
  for (int attempt = 0; attempt < 50 && listenFd_ < 0; ++attempt, seed = seed * 1103515245u + 12345u) {
    const unsigned host = 0x7F000000u | (1u + seed % 0xFFFFFDu);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(host);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 16) == 0) {
      char text[INET_ADDRSTRLEN];
      ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
      address_ = text;
      listenFd_ = fd;
      // With port 0 the system picks the port during bind, so the real number has to be read back
      // from the socket.
      socklen_t size = sizeof a;
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
      port_ = ntohs(a.sin_port);
    } else {
      ::close(fd);
    }
  }
  // Started last, when listenFd_, address_ and port_ are final: they are read without the lock
  // from here on.
  if (listenFd_ >= 0) acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  {
    std::lock_guard l(mutex_);
    stopping_ = true;
    holding_ = false;
  }
  changed_.notify_all();
  // Joined without holding mutex_, which the threads still need. The acceptor goes first because
  // it alone adds to connections_; after that the list can be walked without the lock, and
  // listenFd_ closed with nobody polling it.
  if (acceptor_.joinable()) acceptor_.join();
  for (auto& t : connections_) t.join();
  if (listenFd_ >= 0) ::close(listenFd_);
}

void LoopbackHttpServer::acceptLoop() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLifetimeMs);
  while (std::chrono::steady_clock::now() < end) {
    {
      std::lock_guard l(mutex_);
      if (stopping_) return;
    }
    pollfd p{listenFd_, POLLIN, 0};
    // The short timeout bounds how long stopping_ can go unnoticed while no client connects.
    if (::poll(&p, 1, 20) <= 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard l(mutex_);
    connections_.emplace_back([this, fd] { serve(fd); });
  }
}

void LoopbackHttpServer::serve(int fd) {
  std::string data;
  std::size_t headerEnd = std::string::npos;
  // The whole buffer is searched after each read, since the blank line may arrive split over two
  // reads. The search leaves its position in headerEnd for the parsing below.
  if (!readUntil(fd, data, [&] { return (headerEnd = data.find("\r\n\r\n")) != std::string::npos; })) {
    ::close(fd);
    return;
  }
  Request r;
  const std::string head = data.substr(0, headerEnd);
  std::size_t lineEnd = head.find("\r\n");
  const std::string first = head.substr(0, lineEnd);
  const std::size_t sp1 = first.find(' ');
  const std::size_t sp2 = first.find(' ', sp1 + 1);
  r.method = first.substr(0, sp1);
  r.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
  // lineEnd stands on the line break before the next header. head ends before the blank line, so
  // the last header has no break after it: next becomes npos and ends the loop.
  while (lineEnd != std::string::npos && lineEnd < head.size()) {
    const std::size_t next = head.find("\r\n", lineEnd + 2);
    const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.erase(0, 1);
      r.headers[lower(line.substr(0, colon))] = value;
    }
    lineEnd = next;
  }
  const std::size_t length = r.headers.count("content-length") ? std::strtoul(r.headers["content-length"].c_str(), nullptr, 10) : 0;
  // Part of the body may have come with the headers already; the 4 skips the blank line's
  // "\r\n\r\n".
  readUntil(fd, data, [&] { return data.size() >= headerEnd + 4 + length; });
  r.body = data.substr(headerEnd + 4, length);
  std::function<void(const Request&)> hook;
  std::size_t index = 0;
  {
    std::lock_guard l(mutex_);
    // An index is kept, not a reference, because other connections may make the vector reallocate.
    // The hook is copied so that it runs without the lock: it may be slow, or call this server's
    // own methods.
    index = requests_.size();
    requests_.push_back(r);
    hook = onRequest_;
  }
  changed_.notify_all();
  if (hook) hook(r);
  {
    std::unique_lock l(mutex_);
    changed_.wait_for(l, std::chrono::milliseconds(kLifetimeMs), [this] { return !holding_ || stopping_; });
  }
  // The request has been read whole: anything readable now is the client's hang-up.
  pollfd p{fd, POLLIN | POLLRDHUP, 0};
  const bool clientGone = ::poll(&p, 1, 0) > 0;
  {
    // Counted before it goes out, so a client done with the answer finds it counted.
    std::lock_guard l(mutex_);
    ++answered_;
    requests_[index].answeredInTime = !clientGone;
  }
  changed_.notify_all();
  const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK";
  (void)!::write(fd, answer.data(), answer.size());
  ::close(fd);
}

void LoopbackHttpServer::release() {
  {
    std::lock_guard l(mutex_);
    holding_ = false;
  }
  changed_.notify_all();
}

bool LoopbackHttpServer::waitForRequests(std::size_t count, int maxMs) {
  std::unique_lock l(mutex_);
  // Counts requests recorded, not answered, so it can succeed while answers are held. False means
  // the time ran out.
  return changed_.wait_for(l, std::chrono::milliseconds(maxMs), [&] { return requests_.size() >= count; });
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() {
  std::lock_guard l(mutex_);
  return requests_;
}

int LoopbackHttpServer::answered() {
  std::lock_guard l(mutex_);
  return answered_;
}

}  // namespace treberon::testing

#pragma once
// A tiny HTTP server for the tests: listens on a loopback address of its
// own (127.x.y.z) on the port given, takes each connection in a thread of
// its own, records the requests and answers "200 OK" (at once, or when the
// test releases the answers, or after what a slow handler of the test takes).
// It stops by itself after a while.
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace treberon::testing {

class LoopbackHttpServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    bool answeredInTime = false;  // the answer went to a client still waiting for it
  };

  static constexpr int kLifetimeMs = 30000;

  // Port 0: one the system chooses (see port()).
  explicit LoopbackHttpServer(int port = 0);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  bool listening() const { return listenFd_ >= 0; }
  const std::string& address() const { return address_; }
  int port() const { return port_; }

  // Answers wait until release().
  void holdAnswers() { std::lock_guard l(mutex_); holding_ = true; }
  void release();
  // Runs in the server's thread for each request, before it is answered.
  void onRequest(std::function<void(const Request&)> f) { std::lock_guard l(mutex_); onRequest_ = std::move(f); }

  // Waits, at most maxMs, until `count` requests have come in.
  bool waitForRequests(std::size_t count, int maxMs = 10000);
  std::vector<Request> requests();
  int answered();

 private:
  void acceptLoop();
  void serve(int fd);

  std::string address_;
  int listenFd_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Request> requests_;
  std::function<void(const Request&)> onRequest_;
  bool holding_ = false;
  bool stopping_ = false;
  int answered_ = 0;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace treberon::testing

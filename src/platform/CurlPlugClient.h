#pragma once
// The smart-plug requests through libcurl in a worker thread: the window
// never waits for a plug. Each plug has at most one request under way and
// one waiting (the newest, since each carries the load's whole state), so a
// plug that does not answer neither piles up requests nor holds up the
// others. An OFF does not queue: it cuts an ON under way for its plug, so
// switching a load off never waits on a slow plug. A repeat of the state
// under way is dropped, as the request under way carries it. User name and
// password go to libcurl as options, never into a URL, a command line or a
// log. Every descriptor the client opens is close-on-exec. libcurl and the
// worker come with the first request: a program without plugs has neither.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#include "relays/PlugClient.h"

namespace treberon::platform {
struct CurlApi;
}

namespace treberon::platform {

class CurlPlugClient : public PlugClient {
 public:
  static constexpr long kConnectTimeoutMs = 3000;
  static constexpr long kRequestTimeoutMs = PlugClient::kRequestTimeoutMs;
  // At exit the last requests (all plugs off) may finish for this long:
  // a whole request, with a margin.
  static constexpr int kDrainMs = PlugClient::kRequestTimeoutMs + 1000;

  // While a request is under way the worker looks at it this often; with
  // none it sleeps until a request or the end wakes it, so an idle program
  // (most have no plug at all) is not woken for the plugs.
  static constexpr int kBusyPollMs = 200;
  static constexpr int kIdleSleepMs = 24 * 3600 * 1000;
  static constexpr int workerWaitMs(bool requestsUnderWay) { return requestsUnderWay ? kBusyPollMs : kIdleSleepMs; }

  CurlPlugClient() = default;
  ~CurlPlugClient() override;
  CurlPlugClient(const CurlPlugClient&) = delete;
  CurlPlugClient& operator=(const CurlPlugClient&) = delete;

  // Connects to this port instead of the URL's (the plugs' 10000), so that
  // the tests' local plugs need no fixed port; 0 keeps the URL's.
  void usePort(int port) { port_ = port; }

  void post(PlugRequest request) override;
  // Waits, at most maxMs, until every request posted is done (answered or
  // given up); true when they are. For the end of the process, when the
  // worker will not be joined.
  bool waitUntilIdle(int maxMs);
  bool pending() const override;
  std::string missingLibrary() const override;

 private:
  // Loads libcurl and starts the worker, the first time; false without libcurl.
  bool started();
  void run();
  // Both with mutex_ held.
  bool pendingLocked() const { return !waiting_.empty() || underWay_ != 0; }
  void setUnderWay(std::size_t count);

  mutable std::mutex mutex_;
  std::map<int, PlugRequest> waiting_;  // per plug
  int underWay_ = 0;                    // requests the worker has started and not yet ended
  bool stopping_ = false;
  std::condition_variable idleChanged_;
  std::atomic<int> port_ = 0;
  const CurlApi* curl_ = nullptr;       // set with the worker's start
  void* multi_ = nullptr;               // CURLM, touched by the worker and curl_multi_wakeup only
  std::thread worker_;
};

}  // namespace treberon::platform

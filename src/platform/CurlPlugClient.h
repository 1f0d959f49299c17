#pragma once
// The smart-plug requests through libcurl in a worker thread: the window
// never waits for a plug. Each plug has at most one request under way and
// one waiting (the newest, since each carries the load's whole state), so a
// plug that does not answer neither piles up requests nor holds up the
// others. User name and password go to libcurl as options, never into a
// URL, a command line or a log.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "relays/PlugClient.h"

namespace treberon::platform {

class CurlPlugClient : public PlugClient {
 public:
  static constexpr long kConnectTimeoutMs = 3000;
  static constexpr long kRequestTimeoutMs = 5000;
  // At exit the last requests (all plugs off) may finish for this long.
  static constexpr int kDrainMs = 3000;

  CurlPlugClient();
  ~CurlPlugClient() override;
  CurlPlugClient(const CurlPlugClient&) = delete;
  CurlPlugClient& operator=(const CurlPlugClient&) = delete;

  void post(PlugRequest request) override;
  // Waits, at most maxMs, until every request posted is done (answered or
  // given up); true when they are. For the end of the process, when the
  // worker will not be joined.
  bool waitUntilIdle(int maxMs);

 private:
  void run();

  std::mutex mutex_;
  std::map<int, PlugRequest> waiting_;  // per plug
  bool stopping_ = false;
  bool idle_ = true;                    // nothing waiting and nothing under way
  std::condition_variable idleChanged_;
  void* multi_ = nullptr;               // CURLM, touched by the worker and curl_multi_wakeup only
  std::thread worker_;
};

}  // namespace treberon::platform

#include "platform/CurlPlugClient.h"

#include <sys/socket.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "core/FileIo.h"
#include "platform/CloseOnExec.h"
#include "platform/CurlLibrary.h"

namespace treberon::platform {
namespace {

size_t discardAnswer(char*, size_t size, size_t count, void*) { return size * count; }

// libcurl's own sockets lack close-on-exec; ours have it from the start.
curl_socket_t openCloseOnExecSocket(void*, curlsocktype, curl_sockaddr* address) {
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

struct Transfer {
  bool on = false;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
};

// The request as the plug expects it; without a handle when its command file is
// missing (a plug without a command is left alone, as before).
Transfer startTransfer(const CurlApi& curl, CURLM* multi, const PlugRequest& r, int port) {
  Transfer t{r.on, nullptr, nullptr};
  const auto body = fileio::readAll(r.bodyFile);
  if (!body) return t;
  t.easy = curl.curl_easy_init();
  if (t.easy == nullptr) return t;
  // An empty Expect keeps libcurl from waiting on "100 Continue", which small plugs never send.
  t.headers = curl.curl_slist_append(nullptr, "Expect:");
  curl.curl_easy_setopt(t.easy, CURLOPT_URL, r.url.c_str());
  if (port != 0) curl.curl_easy_setopt(t.easy, CURLOPT_PORT, static_cast<long>(port));
  curl.curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http");
  curl.curl_easy_setopt(t.easy, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
  curl.curl_easy_setopt(t.easy, CURLOPT_USERNAME, r.userName.c_str());
  curl.curl_easy_setopt(t.easy, CURLOPT_PASSWORD, r.password.c_str());
  curl.curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
  curl.curl_easy_setopt(t.easy, CURLOPT_COPYPOSTFIELDS, body->data());
  curl.curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
  curl.curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, CurlPlugClient::kConnectTimeoutMs);
  curl.curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, CurlPlugClient::kRequestTimeoutMs);
  curl.curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
  curl.curl_easy_setopt(t.easy, CURLOPT_NOPROXY, "*");
  curl.curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, discardAnswer);
  curl.curl_easy_setopt(t.easy, CURLOPT_OPENSOCKETFUNCTION, openCloseOnExecSocket);
  curl.curl_multi_add_handle(multi, t.easy);
  return t;
}

// Also cuts a transfer still under way.
void endTransfer(const CurlApi& curl, CURLM* multi, Transfer& t) {
  curl.curl_multi_remove_handle(multi, t.easy);
  curl.curl_easy_cleanup(t.easy);
  curl.curl_slist_free_all(t.headers);
}

}  // namespace

CurlPlugClient::~CurlPlugClient() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_->curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_->curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

bool CurlPlugClient::started() {
  if (worker_.joinable()) return true;
  if (curl_ == nullptr) curl_ = curlLibrary().get();
  if (curl_ == nullptr) return false;
  static std::once_flag curlInitialised;
  std::call_once(curlInitialised, [this] { curl_->curl_global_init(CURL_GLOBAL_DEFAULT); });
  // The multi handle's wake-up pair is opened without close-on-exec.
  const auto before = openDescriptors();
  multi_ = curl_->curl_multi_init();
  markOpenedSinceCloseOnExec(before);
  worker_ = std::thread([this] { run(); });
  return true;
}

std::string CurlPlugClient::missingLibrary() const {
  return curlLibrary().get() != nullptr ? std::string() : curlLibrary().error();
}

void CurlPlugClient::post(PlugRequest request) {
  // Without libcurl no plug can be switched; the relay page says so.
  if (!started()) return;
  {
    std::lock_guard lock(mutex_);
    const int plug = request.load;
    waiting_.insert_or_assign(plug, std::move(request));
  }
  curl_->curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

bool CurlPlugClient::waitUntilIdle(int maxMs) {
  std::unique_lock lock(mutex_);
  return idleChanged_.wait_for(lock, std::chrono::milliseconds(maxMs), [this] { return !pendingLocked(); });
}

bool CurlPlugClient::pending() const {
  std::lock_guard lock(mutex_);
  return pendingLocked();
}

void CurlPlugClient::setUnderWay(std::size_t count) {
  underWay_ = static_cast<int>(count);
  if (!pendingLocked()) idleChanged_.notify_all();
}

void CurlPlugClient::run() {
  const CurlApi& curl = *curl_;
  auto* multi = static_cast<CURLM*>(multi_);
  std::map<int, Transfer> underWay;  // per plug
  std::optional<std::chrono::steady_clock::time_point> drainUntil;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      for (auto it = waiting_.begin(); it != waiting_.end();) {
        const int plug = it->first;
        const PlugRequest& request = it->second;
        if (const auto busy = underWay.find(plug); busy != underWay.end()) {
          if (busy->second.on == request.on) {
            it = waiting_.erase(it);
            continue;
          }
          if (request.on) {
            ++it;  // an ON waits for the OFF under way
            continue;
          }
          endTransfer(curl, multi, busy->second);
          underWay.erase(busy);
        }
        Transfer t = startTransfer(curl, multi, request, port_);
        if (t.easy != nullptr) underWay[plug] = t;
        it = waiting_.erase(it);
      }
      setUnderWay(underWay.size());
      if (stopping_ && !drainUntil) drainUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainMs);
      if (stopping_ && (!pendingLocked() || std::chrono::steady_clock::now() >= *drainUntil)) break;
    }
    int running = 0;
    curl.curl_multi_perform(multi, &running);
    int left = 0;
    bool finished = false;
    while (CURLMsg* message = curl.curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      for (auto it = underWay.begin(); it != underWay.end(); ++it) {
        if (it->second.easy != message->easy_handle) continue;
        endTransfer(curl, multi, it->second);
        underWay.erase(it);
        finished = true;
        break;
      }
    }
    if (finished) {
      std::lock_guard lock(mutex_);
      setUnderWay(underWay.size());
      continue;  // a plug that is free again may have a request waiting
    }
    // post() and the destructor wake the poll (curl_multi_wakeup), also one
    // that has not begun yet.
    curl.curl_multi_poll(multi, nullptr, 0, workerWaitMs(!underWay.empty()), nullptr);
  }
  for (auto& [plug, t] : underWay) endTransfer(curl, multi, t);
}

}  // namespace treberon::platform

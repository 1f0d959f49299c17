#pragma once
// The MQTT connection on libmosquitto. Each connection runs in a worker
// thread of its own that does the name lookup, the non-blocking connect,
// TLS, the keep-alive and every read and write; the engine's thread only
// hands it messages and gets the broker's news back through queued calls
// on its event loop, so a slow, dead or silent broker never holds up the
// temperature tick. A connection that fails, is refused or gets no answer
// in time is tried again after a pause that doubles up to a limit.
// libmosquitto is loaded at the first attempt; without it each attempt
// ends at once with the message that names the missing library.
#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "remote/MqttClientPort.h"

namespace treberon::platform {

struct MosquittoTiming {
  int connectTimeoutMs = 10'000;  // from the start of an attempt to the broker's answer
  int firstRetryMs = 1'000;
  int maxRetryMs = 10'000;        // a broker that comes back is reached again within this
  int goodbyeMs = 1'000;          // at close, for the last messages and the goodbye
};

class MosquittoClient : public QObject, public remote::MqttClientPort {
  Q_OBJECT

 public:
  using Timing = MosquittoTiming;

  explicit MosquittoClient(Timing timing = {}, QObject* parent = nullptr);
  // Closes; waits at most `goodbyeMs` for the goodbye to go out.
  ~MosquittoClient() override;
  MosquittoClient(const MosquittoClient&) = delete;
  MosquittoClient& operator=(const MosquittoClient&) = delete;

  void setListener(remote::MqttClientListener* listener) override { listener_ = listener; }
  void open(const remote::MqttConnectOptions& options) override;
  void publish(const std::string& topic, const std::string& payload, bool retain) override;
  void subscribe(const std::string& topic) override;
  void close() override;

  // Connection attempts started since the client was made (for the tests).
  int attempts() const;

  struct Session;  // one connection and its worker

 private:
  void deliver(std::uint64_t session, std::function<void(remote::MqttClientListener&)> call);

  Timing timing_;
  remote::MqttClientListener* listener_ = nullptr;
  std::shared_ptr<Session> session_;
  std::uint64_t sessionId_ = 0;
  std::shared_ptr<std::atomic<int>> attempts_;

  friend struct SessionWorker;
};

}  // namespace treberon::platform

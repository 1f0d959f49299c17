#pragma once
// The tests' own MQTT client (libmosquitto's threaded loop): subscribes to
// a filter, keeps every message it gets, and sends commands. It reconnects
// by itself and subscribes again, so it sees a restarted broker too.
#include <mosquitto.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace treberon::testing {

struct SeenMessage {
  std::string topic;
  std::string payload;
  bool retained = false;
};

class BrokerWatcher {
 public:
  BrokerWatcher(int port, std::string filter);
  ~BrokerWatcher();
  BrokerWatcher(const BrokerWatcher&) = delete;
  BrokerWatcher& operator=(const BrokerWatcher&) = delete;

  // Runs the Qt event loop (the program under test lives on it) until the
  // watcher is subscribed, at most maxMs.
  bool waitSubscribed(int maxMs = 5000);
  std::vector<SeenMessage> messages() const;
  std::vector<SeenMessage> messagesOn(const std::string& topic) const;
  std::optional<std::string> latest(const std::string& topic) const;
  void clear();
  void publish(const std::string& topic, const std::string& payload, bool retain = false);

 private:
  static void onConnect(mosquitto*, void* self, int rc);
  static void onSubscribe(mosquitto*, void* self, int, int, const int*);
  static void onMessage(mosquitto*, void* self, const mosquitto_message* m);

  const std::string filter_;
  mosquitto* mosq_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<SeenMessage> messages_;
  bool subscribed_ = false;
};

// Runs the event loop until `done` holds, at most `maxMs`; the last answer.
bool spinUntil(const std::function<bool()>& done, int maxMs);
void spinFor(int ms);

}  // namespace treberon::testing

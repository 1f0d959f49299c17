/*
 * Records what an MQTT broker delivers for one topic filter, so that a test can wait for messages
 * and look at them. The constructor connects and starts mosquitto's network thread, whose
 * callbacks subscribe and fill the message list; the test's thread reads that list under the same
 * mutex. Call waitSubscribed() before causing a message, or it may be missed.
 */
#include "BrokerWatcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <stdexcept>

namespace treberon::testing {

// Keeps the Qt events of the calling thread running while it waits. done() is asked once more at
// the end, so it must bear repeated calls.
bool spinUntil(const std::function<bool()>& done, int maxMs) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < maxMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

void spinFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

BrokerWatcher::BrokerWatcher(int port, std::string filter) : filter_(std::move(filter)) {
  mosquitto_lib_init();
  // Without a client id the library makes one up, which requires the clean session; this is what
  // the callbacks get as self.
  mosq_ = mosquitto_new(nullptr, true, this);
  mosquitto_connect_callback_set(mosq_, &onConnect);
  mosquitto_subscribe_callback_set(mosq_, &onSubscribe);
  mosquitto_message_callback_set(mosq_, &onMessage);
  mosquitto_reconnect_delay_set(mosq_, 1, 1, false);
  if (mosquitto_connect(mosq_, "127.0.0.1", port, 30) != MOSQ_ERR_SUCCESS) {
    throw std::runtime_error("the watcher cannot reach the broker");
  }
  mosquitto_loop_start(mosq_);
}

BrokerWatcher::~BrokerWatcher() {
  // The order matters: loop_stop without force waits for the thread, which ends only after the
  // disconnect.
  mosquitto_disconnect(mosq_);
  mosquitto_loop_stop(mosq_, false);
  mosquitto_destroy(mosq_);
}

void BrokerWatcher::onConnect(mosquitto* mosq, void* self, int rc) {
  auto& watcher = *static_cast<BrokerWatcher*>(self);
  {
    std::lock_guard lock(watcher.mutex_);
    // A clean session loses its subscription with the connection, so each reconnect starts over.
    watcher.subscribed_ = false;
  }
  if (rc == 0) mosquitto_subscribe(mosq, nullptr, watcher.filter_.c_str(), 1);
}

void BrokerWatcher::onSubscribe(mosquitto*, void* self, int, int, const int*) {
  auto& watcher = *static_cast<BrokerWatcher*>(self);
  std::lock_guard lock(watcher.mutex_);
  watcher.subscribed_ = true;
}

void BrokerWatcher::onMessage(mosquitto*, void* self, const mosquitto_message* m) {
  auto& watcher = *static_cast<BrokerWatcher*>(self);
  std::lock_guard lock(watcher.mutex_);
  // Copied by length, since the payload has no closing zero and the library frees it after the
  // callback.
  watcher.messages_.push_back(
      {m->topic, std::string(static_cast<const char*>(m->payload), static_cast<std::size_t>(m->payloadlen)),
       m->retain});
}

bool BrokerWatcher::waitSubscribed(int maxMs) {
  return spinUntil(
      [&] {
        std::lock_guard lock(mutex_);
        return subscribed_;
      },
      maxMs);
}

std::vector<SeenMessage> BrokerWatcher::messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

std::vector<SeenMessage> BrokerWatcher::messagesOn(const std::string& topic) const {
  std::vector<SeenMessage> on;
  // Walks over a copy, so the mutex is not held here.
  for (auto& m : messages()) {
    if (m.topic == topic) on.push_back(m);
  }
  return on;
}

std::optional<std::string> BrokerWatcher::latest(const std::string& topic) const {
  const auto on = messagesOn(topic);
  if (on.empty()) return std::nullopt;
  return on.back().payload;
}

void BrokerWatcher::clear() {
  std::lock_guard lock(mutex_);
  messages_.clear();
}

void BrokerWatcher::publish(const std::string& topic, const std::string& payload, bool retain) {
  // Only queues the message, with QoS 1; delivery happens on the network thread.
  mosquitto_publish(mosq_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 1, retain);
}

}  // namespace treberon::testing

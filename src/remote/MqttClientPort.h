#pragma once
// The connection to an MQTT broker, as the remote link needs it. Every call
// returns at once: name lookup, connect and sending happen away from the
// thread that runs the engine, and what the broker says comes back to that
// thread through the listener. While the connection is wanted, a lost or
// failed one is tried again by itself with a growing pause.
#include <string>

namespace treberon::remote {

struct MqttConnectOptions {
  std::string host;
  int port = 1883;
  std::string clientId;
  std::string user;      // empty: no login
  std::string password;  // from the secret store; never traced
  std::string caFile;    // empty: plain TCP; else TLS checked against this CA
  // Published by the broker when the connection ends without a goodbye.
  std::string willTopic;
  std::string willPayload;
  int keepAliveS = 30;
};

class MqttClientListener {
 public:
  virtual ~MqttClientListener() = default;
  // The broker accepted the connection (also after every reconnect):
  // subscriptions and retained state are to be sent again.
  virtual void mqttConnected() = 0;
  // The connection failed or ended; `why` is a German text for the trace.
  // Another attempt follows by itself after `retryInMs`.
  virtual void mqttDisconnected(const std::string& why, int retryInMs) = 0;
  // `retained`: kept by the broker from earlier, not sent just now.
  virtual void mqttMessage(const std::string& topic, const std::string& payload, bool retained) = 0;
};

class MqttClientPort {
 public:
  virtual ~MqttClientPort() = default;
  virtual void setListener(MqttClientListener* listener) = 0;
  // Starts connecting (a running connection is left first, with a goodbye).
  virtual void open(const MqttConnectOptions& options) = 0;
  // Sent when connected; dropped otherwise (the listener sends the whole
  // state again at the next mqttConnected). Retained messages are QoS 1.
  virtual void publish(const std::string& topic, const std::string& payload, bool retain) = 0;
  virtual void subscribe(const std::string& topic) = 0;
  // Sends what was published before, then leaves the broker with a goodbye
  // (so the last will is not sent) and tries no more.
  virtual void close() = 0;
};

}  // namespace treberon::remote

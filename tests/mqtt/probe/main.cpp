// A small program on the real MQTT client for the tests: connects to the
// broker on 127.0.0.1 at the port given, with "<topic>/availability"
// "offline" as its last will, says "online" there and waits to be killed.
#include <QCoreApplication>
#include <cstdlib>
#include <string>

#include "platform/MosquittoClient.h"

namespace {

class SayOnline : public treberon::remote::MqttClientListener {
 public:
  SayOnline(treberon::remote::MqttClientPort& client, std::string topic) : client_(client), topic_(std::move(topic)) {}
  void mqttConnected() override { client_.publish(topic_, "online", true); }
  void mqttDisconnected(const std::string&, int) override {}
  void mqttMessage(const std::string&, const std::string&, bool) override {}

 private:
  treberon::remote::MqttClientPort& client_;
  std::string topic_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) return 2;
  const std::string availability = std::string(argv[2]) + "/availability";
  treberon::platform::MosquittoClient client;
  SayOnline listener(client, availability);
  client.setListener(&listener);
  treberon::remote::MqttConnectOptions options;
  options.host = "127.0.0.1";
  options.port = std::atoi(argv[1]);
  options.clientId = std::string("probe-") + argv[2];
  options.willTopic = availability;
  options.willPayload = "offline";
  client.open(options);
  return app.exec();
}

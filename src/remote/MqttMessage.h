#pragma once
#include <string>

namespace treberon::remote {

// One message to the broker.
struct MqttMessage {
  std::string topic;
  std::string payload;
  bool retain = true;
};

}  // namespace treberon::remote

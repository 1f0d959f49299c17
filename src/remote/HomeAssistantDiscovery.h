#pragma once
// Home Assistant's MQTT discovery for one kettle: retained configs under
// homeassistant/ that make one device "Treberon" per `Thema`, with sensors
// read from <Thema>/status, the loads, the brewer call and the alarm as
// binary sensors, and, where commands are allowed, buttons that publish to
// <Thema>/befehl. Unique ids are made from `Thema`, so several kettles share
// one broker and one Home Assistant.
#include <string>
#include <vector>

#include "remote/MqttMessage.h"

namespace treberon::remote::mqtt {

inline constexpr const char* kDiscoveryPrefix = "homeassistant";

struct DiscoveryOptions {
  std::string thema;
  bool entities = true;  // false: every config empty, Home Assistant forgets the device
  bool buttons = false;  // false: the button configs empty, stale buttons go
};

// Every config of the kettle, retained; an empty payload removes one.
std::vector<MqttMessage> discoveryMessages(const DiscoveryOptions& options);

}  // namespace treberon::remote::mqtt

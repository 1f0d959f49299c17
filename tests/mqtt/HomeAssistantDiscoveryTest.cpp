// The Home Assistant discovery configs of a kettle, read back as JSON.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "remote/BrewStatus.h"
#include "remote/HomeAssistantDiscovery.h"
#include "remote/RemoteCommand.h"

namespace treberon::remote::mqtt {
namespace {

// Uses EXPECT rather than ASSERT because a fatal assertion cannot sit in a function that returns a
// value. On bad input the test is marked failed and goes on with an empty object. An empty payload
// is bad input too, so callers pass or keep only messages that carry a config.
QJsonObject parsed(const std::string& payload) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(payload), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << payload;
  EXPECT_TRUE(doc.isObject()) << payload;
  return doc.object();
}

// A missing key and a value that is not a string both read as "", so comparing with a non-empty
// text also proves that the key is there.
std::string str(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString().toStdString(); }

// The config of one entity by the last two parts of its topic.
std::map<std::string, QJsonObject> byEntity(const std::vector<MqttMessage>& messages) {
  std::map<std::string, QJsonObject> configs;
  for (const MqttMessage& m : messages) {
    if (m.payload.empty()) continue;
    // For homeassistant/sensor/brauerei_2fkessel__1/temperature/config, the object starts behind
    // the slash before "temperature", and the component is what stands between the prefix and the
    // next slash. The key becomes "sensor/temperature".
    const auto end = m.topic.rfind("/config");
    const auto objectStart = m.topic.rfind('/', end - 1) + 1;
    const auto componentEnd = m.topic.find('/', std::string(kDiscoveryPrefix).size() + 1);
    // The kettle's part of the topic is left out of the key, so the messages of two kettles in one
    // call would overwrite each other.
    configs[m.topic.substr(std::string(kDiscoveryPrefix).size() + 1,
                           componentEnd - std::string(kDiscoveryPrefix).size() - 1) +
            "/" + m.topic.substr(objectStart, end - objectStart)] = parsed(m.payload);
  }
  return configs;
}

TEST(HomeAssistantDiscovery, OneDeviceTreberonWithItsSensorsBinarySensorsAndButtons) {
  // The Thema holds a slash and an underscore on purpose. In the ids "/" must turn into "_2f" and
  // "_" into "__", so that a plain underscore cannot be taken for the start of an escape.
  const auto messages = discoveryMessages({"brauerei/kessel_1", true, true});
  std::set<std::string> uniqueIds;
  for (const MqttMessage& m : messages) {
    SCOPED_TRACE(m.topic);
    EXPECT_TRUE(m.retain);
    EXPECT_TRUE(m.topic.starts_with("homeassistant/")) << m.topic;
    EXPECT_NE(m.topic.find("/brauerei_2fkessel__1/"), std::string::npos);
    EXPECT_TRUE(m.topic.ends_with("/config"));
    const QJsonObject config = parsed(m.payload);
    // insert() reports false for an id seen before. Since a missing unique_id reads as "", it
    // would fail here from the second such message on.
    EXPECT_TRUE(uniqueIds.insert(str(config, "unique_id")).second);
    EXPECT_EQ(str(config, "availability_topic"), "brauerei/kessel_1/availability");
    const QJsonObject device = config.value("device").toObject();
    EXPECT_EQ(str(device, "name"), "Treberon");
    EXPECT_EQ(device.value("identifiers").toArray().at(0).toString().toStdString(), "treberon_brauerei_2fkessel__1");
  }
  const auto configs = byEntity(messages);
  std::set<std::string> entities;
  // Comparing whole sets finds an entity too many as well as one missing: 8 sensors, 6 binary
  // sensors and 4 buttons, the 18 that the other tests count on.
  for (const auto& [entity, config] : configs) entities.insert(entity);
  EXPECT_EQ(entities, (std::set<std::string>{"sensor/temperature", "sensor/target", "sensor/remaining", "sensor/rest",
                                             "sensor/rests", "sensor/progress", "sensor/state", "sensor/end_time",
                                             "binary_sensor/heater", "binary_sensor/cooler",
                                             "binary_sensor/stirrer", "binary_sensor/pump", "binary_sensor/alarm",
                                             "binary_sensor/call", "button/acknowledge", "button/pause",
                                             "button/resume", "button/stop"}));

  // at() throws for a missing entity, which ends the test as failed instead of comparing empty
  // objects.
  const QJsonObject temperature = configs.at("sensor/temperature");
  EXPECT_EQ(str(temperature, "device_class"), "temperature");
  EXPECT_EQ(str(temperature, "unit_of_measurement"), "°C");
  EXPECT_EQ(str(temperature, "state_topic"), "brauerei/kessel_1/status");
  EXPECT_EQ(str(temperature, "value_template"), "{{ value_json.temperature }}");
  EXPECT_EQ(str(configs.at("sensor/remaining"), "unit_of_measurement"), "s");
  EXPECT_EQ(str(configs.at("binary_sensor/heater"), "value_template"),
            "{{ 'ON' if value_json.loads.heater else 'OFF' }}");

  std::map<std::string, std::string> presses;
  for (const char* button : {"acknowledge", "pause", "resume", "stop"}) {
    const QJsonObject config = configs.at(std::string("button/") + button);
    EXPECT_EQ(str(config, "command_topic"), "brauerei/kessel_1/befehl");
    presses[button] = str(config, "payload_press");
  }
  EXPECT_EQ(presses, (std::map<std::string, std::string>{
                         {"acknowledge", "quittieren"}, {"pause", "pause"}, {"resume", "fortsetzen"}, {"stop", "stop"}}));
}

// Guards the link between three places that must change together: the keys toJson writes, the
// templates that read them, and the words parseRemoteCommand knows. Renaming a key or a word in
// one of them alone fails here.
TEST(HomeAssistantDiscovery, TemplatesReadKeysThatTheStatusHasAndButtonsSendWordsThatAreCommands) {
  remote::BrewStatus running;
  running.temperature = 63.5;
  running.state = remote::BrewState::Running;
  running.call = "Jodprobe machen";
  const QJsonObject status = parsed(remote::toJson(running));
  // The second group is optional: value_json.loads.heater gives "loads" and "heater",
  // value_json.temperature only the first. A template may read several keys, so the iterator below
  // walks through all matches.
  const std::regex key(R"(value_json\.([a-z_]+)(?:\.([a-z_]+))?)");
  int read = 0;
  for (const MqttMessage& m : discoveryMessages({"treberon", true, true})) {
    const QJsonObject config = parsed(m.payload);
    // An entity without one of these fields yields an empty template, which has no matches and
    // adds nothing to the count.
    for (const char* field : {"value_template", "json_attributes_template"}) {
      const std::string tpl = str(config, field);
      for (std::sregex_iterator it(tpl.begin(), tpl.end(), key), end; it != end; ++it) {
        SCOPED_TRACE(m.topic + ": " + it->str());
        const QString outer = QString::fromStdString((*it)[1].str());
        // contains() is also true for a key whose value is null, so this asks for the key, not for
        // a value.
        ASSERT_TRUE(status.contains(outer));
        if ((*it)[2].matched) {
          EXPECT_TRUE(status.value(outer).toObject().contains(QString::fromStdString((*it)[2].str())));
        }
        ++read;
      }
    }
    if (config.contains("payload_press")) {
      EXPECT_TRUE(remote::parseRemoteCommand(str(config, "payload_press")).has_value()) << m.topic;
    }
  }
  // Without this count, templates that the expression never matches would pass unseen. 14 is one
  // read for each of the 18 entities that is not a button.
  EXPECT_GE(read, 14);
}

TEST(HomeAssistantDiscovery, WhatIsNotWantedGetsAnEmptyConfigSoItIsRemoved) {
  struct Case {
    bool entities;
    bool buttons;
    std::size_t withConfig;
  };
  // The last case shows that buttons depend on the entities: wanted alone, they still get no
  // config.
  for (const Case& c : {Case{true, true, 18}, Case{true, false, 14}, Case{false, false, 0}, Case{false, true, 0}}) {
    SCOPED_TRACE(std::to_string(c.entities) + std::to_string(c.buttons));
    const auto messages = discoveryMessages({"treberon", c.entities, c.buttons});
    // The same topics every time: an empty one clears a config sent before.
    EXPECT_EQ(messages.size(), 18u);
    std::size_t withConfig = 0;
    for (const MqttMessage& m : messages) {
      EXPECT_TRUE(m.retain);
      if (!m.payload.empty()) ++withConfig;
      // With entities off and buttons on this check is skipped, and the expected count of 0 covers
      // the buttons instead.
      if (m.topic.starts_with("homeassistant/button/") && !c.buttons) {
        EXPECT_TRUE(m.payload.empty()) << m.topic;
      }
    }
    EXPECT_EQ(withConfig, c.withConfig);
  }
}

TEST(HomeAssistantDiscovery, TwoKettlesOnOneBrokerShareNoTopicAndNoId) {
  // Both flags are on so that each message has a payload; parsed() would fail on the empty ones.
  const auto first = discoveryMessages({"kessel1", true, true});
  const auto second = discoveryMessages({"kessel2", true, true});
  std::set<std::string> topics;
  std::set<std::string> ids;
  for (const auto* messages : {&first, &second}) {
    for (const MqttMessage& m : *messages) {
      EXPECT_TRUE(topics.insert(m.topic).second) << m.topic;
      const QJsonObject config = parsed(m.payload);
      EXPECT_TRUE(ids.insert(str(config, "unique_id")).second);
      // The same device identifier comes with all 18 messages of a kettle, so a repeated insert is
      // expected here and its result is not checked.
      ids.insert(config.value("device").toObject().value("identifiers").toArray().at(0).toString().toStdString());
    }
  }
  // 36 entity ids and one device identifier for each kettle make 38. Fewer would mean a device
  // shared by both kettles, more that one kettle shows up as several devices.
  EXPECT_EQ(ids.size(), 2 * 18u + 2);
}

}  // namespace
}  // namespace treberon::remote::mqtt

/*
 * Builds the retained MQTT messages by which Home Assistant learns of the kettle's entities. A
 * fixed table lists the entities; discoveryMessages() walks it and makes one message per row, with
 * config() writing the JSON of those that are wanted. The sensors and binary sensors read the same
 * status topic, each picking its value with a template, so the key names in the templates must
 * match those of the status JSON. Buttons publish to the command topic instead.
 */
#include "remote/HomeAssistantDiscovery.h"

#include "remote/JsonWriter.h"
#include "remote/MqttTopics.h"
#include "remote/RemoteCommand.h"

namespace treberon::remote::mqtt {

namespace {

enum class Component { Sensor, BinarySensor, Button };

// The words are Home Assistant's own names for the kinds of entity and form the second part of the
// config topic.
const char* componentName(Component component) {
  switch (component) {
    case Component::Sensor: return "sensor";
    case Component::BinarySensor: return "binary_sensor";
    case Component::Button: return "button";
  }
  return "sensor";
}

struct Entity {
  Component component;
  // Changing it makes a new entity, and the retained config under the old topic stays at the
  // broker until it is emptied.
  const char* object;  // part of the unique id and the config topic
  const char* name;
  const char* deviceClass;  // "" for none
  const char* unit;         // "" for none
  const char* valueTemplate;
  // The default lets the rows of sensors leave it out.
  const char* commandWord = "";  // buttons only
};

// A load is on or off; ON/OFF are Home Assistant's default payloads.
#define TREBERON_LOAD_TEMPLATE(load) "{{ 'ON' if value_json.loads." load " else 'OFF' }}"

const std::vector<Entity>& entities() {
  // Built on the first call and then reused. The button rows take their words from commandWord(),
  // so the payload Home Assistant sends follows the command definitions.
  static const std::vector<Entity> kEntities = {
      {Component::Sensor, "temperature", "Temperatur", "temperature", "°C", "{{ value_json.temperature }}"},
      {Component::Sensor, "target", "Solltemperatur", "temperature", "°C", "{{ value_json.target }}"},
      {Component::Sensor, "remaining", "Restzeit", "duration", "s", "{{ value_json.remaining_s }}"},
      {Component::Sensor, "rest", "Rast", "", "", "{{ value_json.rest }}"},
      {Component::Sensor, "rests", "Rasten", "", "", "{{ value_json.rests }}"},
      {Component::Sensor, "progress", "Fortschritt", "", "%", "{{ value_json.progress }}"},
      {Component::Sensor, "state", "Zustand", "enum", "",
       "{{ {'running': 'läuft', 'paused': 'Pause', 'stopped': 'gestoppt'}[value_json.state] }}"},
      {Component::Sensor, "end_time", "Ende", "", "", "{{ value_json.end_time }}"},
      {Component::BinarySensor, "heater", "Heizung", "heat", "", TREBERON_LOAD_TEMPLATE("heater")},
      {Component::BinarySensor, "cooler", "Kühlung", "cold", "", TREBERON_LOAD_TEMPLATE("cooler")},
      {Component::BinarySensor, "stirrer", "Rührwerk", "running", "", TREBERON_LOAD_TEMPLATE("stirrer")},
      {Component::BinarySensor, "pump", "Pumpe", "running", "", TREBERON_LOAD_TEMPLATE("pump")},
      {Component::BinarySensor, "alarm", "Alarm", "problem", "", TREBERON_LOAD_TEMPLATE("alarm")},
      {Component::BinarySensor, "call", "Brauerruf", "", "", "{{ 'OFF' if value_json.call is none else 'ON' }}"},
      {Component::Button, "acknowledge", "Ruf bestätigen", "", "", "", commandWord(RemoteCommand::Acknowledge)},
      {Component::Button, "pause", "Pause", "", "", "", commandWord(RemoteCommand::Pause)},
      {Component::Button, "resume", "Fortsetzen", "", "", "", commandWord(RemoteCommand::Resume)},
      {Component::Button, "stop", "Stop", "", "", "", commandWord(RemoteCommand::Stop)},
  };
  return kEntities;
}

#undef TREBERON_LOAD_TEMPLATE

std::string config(const Entity& entity, const std::string& thema, const std::string& node) {
  const std::string uniqueId = "treberon_" + node + "_" + entity.object;
  const std::string deviceId = "treberon_" + node;
  // Each entity carries the same block; the shared identifier is what makes Home Assistant group
  // them as one device. The node in it keeps kettles apart.
  const JsonWriter device = JsonWriter()
                                .add("identifiers", {deviceId})
                                .add("name", "Treberon")
                                .add("manufacturer", "Treberon")
                                .add("model", "Maischesteuerung");
  JsonWriter json;
  // The ids join node and object, so they differ within a kettle as well as between kettles. The
  // availability topic greys out the entities when the kettle reports offline.
  json.add("name", entity.name)
      .add("unique_id", uniqueId)
      .add("object_id", uniqueId)
      .add("availability_topic", availabilityTopic(thema))
      .add("payload_available", kOnline)
      .add("payload_not_available", kOffline)
      .add("device", device);
  // An empty string starts with its terminator, so the test is false and the key is left out
  // rather than sent empty.
  if (*entity.deviceClass) json.add("device_class", entity.deviceClass);
  if (*entity.unit) json.add("unit_of_measurement", entity.unit);
  switch (entity.component) {
    case Component::Sensor:
      json.add("state_topic", statusTopic(thema)).add("value_template", entity.valueTemplate);
      // The options must hold the same words that the value template of the state sensor produces;
      // change both together. The string_view makes this compare the text, not the pointers.
      if (std::string_view(entity.deviceClass) == "enum") json.add("options", {"läuft", "Pause", "gestoppt"});
      // Marks the value as a measurement, for which Home Assistant keeps long-term statistics.
      if (std::string_view(entity.deviceClass) == "temperature") json.add("state_class", "measurement");
      break;
    case Component::BinarySensor:
      json.add("state_topic", statusTopic(thema)).add("value_template", entity.valueTemplate);
      if (std::string_view(entity.object) == "call") {
        // The text of the call, for a notification on the phone.
        json.add("json_attributes_topic", statusTopic(thema))
            .add("json_attributes_template", "{{ {'text': value_json.call} | tojson }}");
      }
      break;
    case Component::Button:
      // A button has no state to read, only a topic and the word that a press sends there.
      json.add("command_topic", commandTopic(thema)).add("payload_press", entity.commandWord);
      break;
  }
  return json.text();
}

}  // namespace

// The list has one message per table row whatever the options say, because a config left out would
// stay retained at the broker. With entities on and buttons off, 14 of the 18 messages carry a
// config and the 4 buttons go out empty.
std::vector<MqttMessage> discoveryMessages(const DiscoveryOptions& options) {
  const std::string node = nodeId(options.thema);
  std::vector<MqttMessage> messages;
  for (const Entity& entity : entities()) {
    // Buttons need both switches; with entities off, they are emptied too.
    const bool wanted = options.entities && (entity.component != Component::Button || options.buttons);
    // For the kettle's temperature the topic is homeassistant/sensor/, the node, then
    // /temperature/config. It must be the same for filling and for emptying, or the old config is
    // not removed.
    messages.push_back({std::string(kDiscoveryPrefix) + "/" + componentName(entity.component) + "/" + node + "/" +
                            entity.object + "/config",
                        wanted ? config(entity, options.thema, node) : std::string(), true});
  }
  return messages;
}

}  // namespace treberon::remote::mqtt

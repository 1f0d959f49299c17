#include "remote/MqttLink.h"

#include <utility>

#include "remote/HomeAssistantDiscovery.h"
#include "remote/MqttTopics.h"
#include "remote/RemoteCommand.h"

namespace treberon::remote {

namespace {

// A command as the trace shows it: short and without control characters.
std::string tracedText(const std::string& payload) {
  std::string shown;
  for (const char c : payload.substr(0, MqttLink::kTracedCommandLength)) {
    shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  }
  if (payload.size() > MqttLink::kTracedCommandLength) shown += "...";
  return "\"" + shown + "\"";
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

MqttLink::MqttLink(Scheduler& scheduler, MqttClientPort& client, StatusJson statusJson, RemoteCommands* commands,
                   Trace trace)
    : scheduler_(scheduler),
      client_(client),
      statusJson_(std::move(statusJson)),
      commands_(commands),
      trace_(std::move(trace)),
      statusGap_(scheduler, "MqttStatusGap", kMinStatusGapMs, [this] {
        statusGap_.setEnabled(false);
        publishStatus();
      }) {
  client_.setListener(this);
}

MqttLink::~MqttLink() { client_.setListener(nullptr); }

void MqttLink::apply(const MqttSettings& settings, const std::string& password) {
  if (applied_ && settings == settings_ && password == password_) return;
  // A kettle that gets a new `Thema` would leave its old device behind.
  if (connected_ && settings_.homeAssistant && settings.topic != settings_.topic) {
    for (const MqttMessage& m : mqtt::discoveryMessages({settings_.topic, false, false})) {
      client_.publish(m.topic, m.payload, m.retain);
    }
  }
  leave();
  applied_ = true;
  settings_ = settings;
  password_ = password;
  themaProblem_.reset();
  if (!settings_.active) return;
  // The file and the settings page check it too; what comes another way
  // is checked here all the same, as a bad one would take other topics.
  if (const std::string why = checkTopic(settings_.topic); !why.empty()) {
    themaProblem_ = "Das MQTT-Thema \"" + settings_.topic + "\" " + why + ".";
    trace_("MQTT: " + *themaProblem_ + " Keine Verbindung zum Broker.");
    return;
  }
  MqttConnectOptions options;
  options.host = settings_.server;
  options.port = settings_.port;
  options.clientId = "treberon-" + mqtt::nodeId(settings_.topic);
  options.user = settings_.user;
  options.password = password_;
  options.caFile = settings_.caFile;
  options.willTopic = mqtt::availabilityTopic(settings_.topic);
  options.willPayload = mqtt::kOffline;
  trace_("MQTT: Verbindung zu " + settings_.server + ":" + std::to_string(settings_.port) + " wird aufgebaut" +
         (settings_.caFile.empty() ? "" : " (TLS)"));
  client_.open(options);
  open_ = true;
}

// The kettle's topics of the settings in force go quiet: "offline", and the
// connection closed with a goodbye.
void MqttLink::leave() {
  statusGap_.setEnabled(false);
  if (!open_) return;
  if (connected_) {
    client_.publish(mqtt::availabilityTopic(settings_.topic), mqtt::kOffline, true);
  }
  client_.close();
  open_ = false;
  connected_ = false;
}

void MqttLink::shutdown() {
  if (open_) trace_("MQTT: Verbindung wird beendet");
  leave();
}

void MqttLink::mqttConnected() {
  connected_ = true;
  lastFailure_.clear();
  trace_("MQTT: verbunden mit " + settings_.server + ":" + std::to_string(settings_.port) + ", Thema " +
         settings_.topic);
  // Subscribed first: "online" means commands are taken (the broker keeps
  // the order of one connection).
  client_.subscribe(mqtt::commandTopic(settings_.topic));
  client_.publish(mqtt::availabilityTopic(settings_.topic), mqtt::kOnline, true);
  // Sent at every connect: a broker that was restarted has lost them. With
  // HomeAssistant=0 the empty configs remove a device left from before.
  for (const MqttMessage& m :
       mqtt::discoveryMessages({settings_.topic, settings_.homeAssistant, settings_.homeAssistant && settings_.control})) {
    client_.publish(m.topic, m.payload, m.retain);
  }
  lastStatus_.clear();
  lastStatusMs_.reset();
  statusGap_.setEnabled(false);
  publishStatus();
}

void MqttLink::mqttDisconnected(const std::string& why, int retryInMs) {
  const bool wasConnected = std::exchange(connected_, false);
  statusGap_.setEnabled(false);
  // A broker that stays away is said once, not at every attempt.
  if (wasConnected || why != lastFailure_) {
    trace_("MQTT: " + why + "; neuer Versuch in " + std::to_string((retryInMs + 999) / 1000) + " s");
  }
  lastFailure_ = why;
}

void MqttLink::statusChanged() {
  if (!connected_ || statusGap_.enabled()) return;
  const std::int64_t now = scheduler_.nowMs();
  if (!lastStatusMs_ || now - *lastStatusMs_ >= kMinStatusGapMs) {
    publishStatus();
    return;
  }
  statusGap_.setInterval(static_cast<std::uint32_t>(kMinStatusGapMs - (now - *lastStatusMs_)));
  statusGap_.setEnabled(true);
}

void MqttLink::publishStatus() {
  if (!connected_) return;
  std::string status = statusJson_();
  if (status == lastStatus_) return;
  client_.publish(mqtt::statusTopic(settings_.topic), status, true);
  lastStatus_ = std::move(status);
  lastStatusMs_ = scheduler_.nowMs();
}

void MqttLink::mqttMessage(const std::string& topic, const std::string& payload, bool retained) {
  if (topic != mqtt::commandTopic(settings_.topic)) {
    trace_("MQTT: Nachricht auf " + topic + " ignoriert");
    return;
  }
  runCommand(payload, retained);
}

void MqttLink::runCommand(const std::string& payload, bool retained) {
  // What clears a command kept by the broker says nothing.
  if (payload.empty()) return;
  const std::string shown = tracedText(payload);
  // A command kept by the broker was meant for some earlier moment.
  if (retained) {
    trace_("MQTT: gespeicherter Befehl " + shown + " ignoriert (nur frisch gesendete Befehle gelten)");
    return;
  }
  if (!settings_.control || !commands_) {
    trace_("MQTT: Befehl " + shown + " ignoriert: Steuern ist aus");
    return;
  }
  const std::optional<RemoteCommand> command = parseRemoteCommand(trimmed(payload));
  if (!command) {
    trace_("MQTT: unbekannter Befehl " + shown + " ignoriert");
    return;
  }
  trace_("MQTT: Befehl " + shown + ": " + commands_->run(*command).message);
}

}  // namespace treberon::remote

#pragma once
// The brew on an MQTT broker: <Thema>/status carries the status JSON,
// retained, on every change and at most once a second; <Thema>/availability
// says "online" and "offline" (also as the last will); with HomeAssistant=1
// the discovery configs make the kettle a device in Home Assistant; with
// Steuern=1 the words on <Thema>/befehl run the program's own buttons.
// The broker is reached through MqttClientPort, which never waits; every
// event of the connection is noted in the trace, never a password.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Scheduler.h"
#include "remote/MqttClientPort.h"
#include "remote/RemoteSettings.h"

namespace treberon::remote {

class RemoteCommands;

class MqttLink : public MqttClientListener {
 public:
  static constexpr std::uint32_t kMinStatusGapMs = 1000;
  // The longest command text that the trace repeats.
  static constexpr std::size_t kTracedCommandLength = 40;

  using StatusJson = std::function<std::string()>;
  using Trace = std::function<void(const std::string&)>;

  // `commands` may be null: then no command is run, whatever Steuern says.
  MqttLink(Scheduler& scheduler, MqttClientPort& client, StatusJson statusJson, RemoteCommands* commands,
           Trace trace);
  ~MqttLink() override;
  MqttLink(const MqttLink&) = delete;
  MqttLink& operator=(const MqttLink&) = delete;

  // The settings at the start and after every change; `password` is the
  // broker's, from the secret store. A change reconnects; the old `Thema`
  // is left "offline" and its Home Assistant device removed.
  void apply(const MqttSettings& settings, const std::string& password);
  // The brew's status may have changed.
  void statusChanged();
  // The end of the program: "offline", then a goodbye.
  void shutdown();

  bool connected() const { return connected_; }
  // Why the settings' `Thema` cannot be used (German), when it cannot.
  const std::optional<std::string>& themaProblem() const { return themaProblem_; }

  void mqttConnected() override;
  void mqttDisconnected(const std::string& why, int retryInMs) override;
  void mqttMessage(const std::string& topic, const std::string& payload, bool retained) override;

 private:
  void leave();
  void publishStatus();
  void runCommand(const std::string& payload, bool retained);

  Scheduler& scheduler_;
  MqttClientPort& client_;
  StatusJson statusJson_;
  RemoteCommands* commands_;
  Trace trace_;
  Timer statusGap_;

  MqttSettings settings_;
  std::string password_;
  bool applied_ = false;
  bool open_ = false;
  bool connected_ = false;
  std::optional<std::string> themaProblem_;
  std::optional<std::int64_t> lastStatusMs_;
  std::string lastStatus_;
  std::string lastFailure_;
};

}  // namespace treberon::remote

#pragma once
// The MQTT link wired into the program: its settings from Fernzugriff.ini
// (and the broker's password from the secret store) on every change, the
// brew's status from the status source while the link is on, commands
// through the program's remote commands, and its trace in
// log/MQTT-Trace.log. While MQTT is off it listens to nothing, so the
// status source keeps no timer for it.
#include "links/TraceFile.h"
#include "program/Program.h"
#include "remote/MqttClientPort.h"
#include "remote/MqttLink.h"

namespace treberon {

class ProgramMqtt {
 public:
  static constexpr const char* kTraceFile = "log/MQTT-Trace.log";

  ProgramMqtt(Program& program, remote::MqttClientPort& client);
  // Says "offline" and leaves the broker.
  ~ProgramMqtt();
  ProgramMqtt(const ProgramMqtt&) = delete;
  ProgramMqtt& operator=(const ProgramMqtt&) = delete;

  remote::MqttLink& link() { return link_; }

 private:
  void apply(const remote::RemoteSettings& settings);
  void trace(const std::string& line);

  Program& program_;
  TraceFile traceFile_;
  remote::MqttLink link_;
  int settingsListener_ = 0;
  int statusListener_ = 0;  // 0: not listening
};

}  // namespace treberon

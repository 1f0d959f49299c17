#include "program/ProgramMqtt.h"

#include "remote/BrewStatus.h"

namespace treberon {

ProgramMqtt::ProgramMqtt(Program& program, remote::MqttClientPort& client)
    : program_(program),
      traceFile_(program.scheduler(), program.state().ProgramDir, TraceFile::kMaxBytes, kTraceFile),
      link_(
          program.scheduler(), client, // The status as last checked: built once for the page and the broker.
          [&program] { return remote::toJson(program.brewStatus().last()); },
          &program.remoteCommands(), [this](const std::string& line) { trace(line); }) {
  settingsListener_ = program_.remoteSettings().addListener([this](const remote::RemoteSettings& s) { apply(s); });
}

ProgramMqtt::~ProgramMqtt() {
  program_.remoteSettings().removeListener(settingsListener_);
  if (statusListener_ != 0) program_.brewStatus().removeListener(statusListener_);
  link_.shutdown();
}

void ProgramMqtt::apply(const remote::RemoteSettings& settings) {
  link_.apply(settings.mqtt, program_.remoteSettings().mqttPassword());
  const bool wanted = settings.mqtt.active;
  if (wanted && statusListener_ == 0) {
    statusListener_ = program_.brewStatus().addListener([this](const remote::BrewStatus&) { link_.statusChanged(); });
  } else if (!wanted && statusListener_ != 0) {
    program_.brewStatus().removeListener(statusListener_);
    statusListener_ = 0;
  }
}

void ProgramMqtt::trace(const std::string& line) {
  // A trace file that cannot be written costs the link nothing; the file
  // itself says so once it can be written again.
  traceFile_.append(line);
}

}  // namespace treberon

#pragma once
// The relay subsystem on its own: the main window's model, the shared
// state, a notice window that answers at once, and the fake relay hardware
// (any port of which a test may replace with a real one).
#include <memory>

#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "core/forms/Forms.h"
#include "fakes/FakeNoticeWindow.h"
#include "fakes/FakeRelayHardware.h"
#include "relays/RelaySubsystem.h"

namespace treberon::fakes {

struct RelayRig {
  RelayRig() { state.ProgramDir = "/nonexistent/treberon/"; }

  // Builds the subsystem on the fake hardware, or on the ports given.
  RelaySubsystem& build() { return build(hardware.ports); }
  RelaySubsystem& build(RelayPorts ports) {
    relays = std::make_unique<RelaySubsystem>(scheduler, form1, state, notice, ports);
    return *relays;
  }

  CheckBox& box(const char* name) { return form1.get<CheckBox>(name); }
  ComboBox& list(const char* name) { return form1.get<ComboBox>(name); }
  Edit& field(const char* name) { return form1.get<Edit>(name); }
  std::string port() { return field("Edit51").text(); }
  std::string status() { return field("Edit52").text(); }
  // The loads as the actuators set them: off, or on through relay n.
  void setLoads(int heater, int stirrer, int pump, int alarm) {
    state.HeaterState = heater;
    state.StirrerState = stirrer;
    state.PumpState = pump;
    state.AlarmState = alarm;
  }
  // Text into a control as the brewer would, then the settings' refresh.
  void setAndRefresh(const char* name, const std::string& text) {
    form1.get<Control>(name).setText(text);
    relays->settings().refreshFromControls();
  }

  Scheduler scheduler;
  Form form1{forms::form1()};
  SharedState state;
  FakeNoticeWindow noticePort;
  NoticeWindow notice{noticePort, form1};
  FakeRelayHardware hardware{scheduler};
  std::unique_ptr<RelaySubsystem> relays;
};

}  // namespace treberon::fakes

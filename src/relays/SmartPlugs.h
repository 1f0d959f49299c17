#pragma once
// The WLAN smart plugs, one per load: each ticked plug gets the load's whole
// state as an HTTP POST of ON.xml or OFF.xml (from the folder "curl"), with
// the password of the plug's masked field (which the settings fill from the
// secret store).
#include <string>

#include "core/SharedState.h"
#include "relays/LoadStates.h"
#include "relays/PlugClient.h"
#include "relays/RelayPageControls.h"
#include "relays/RelaySettings.h"

namespace treberon {

class SmartPlugs {
 public:
  static constexpr const char* kOnFile = "ON.xml";
  static constexpr const char* kOffFile = "OFF.xml";

  SmartPlugs(PlugClient& client, const RelaySettings& settings, const RelayPageControls& controls,
             const SharedState& state);

  void SwitchPlugs(const LoadStates& loads);
  // Requests of earlier writes not yet done with.
  bool pending() const { return client_.pending(); }

  static std::string plugUrl(const std::string& address);

 private:
  PlugClient& client_;
  const RelaySettings& settings_;
  const RelayPageControls& controls_;
  const SharedState& state_;
};

}  // namespace treberon

/*
 * Turns the load states into one HTTP POST per ticked plug, handed to the client and not followed
 * up here; pending() tells whether requests are still open.
 */
#include "relays/SmartPlugs.h"

#include "core/ProgramPaths.h"

namespace treberon {

SmartPlugs::SmartPlugs(PlugClient& client, const RelaySettings& settings, const RelayPageControls& controls,
                       const SharedState& state)
    : client_(client), settings_(settings), controls_(controls), state_(state) {}

std::string SmartPlugs::plugUrl(const std::string& address) { return "http://" + address + ":10000/smartplug.cgi"; }

void SmartPlugs::SwitchPlugs(const LoadStates& loads) {
  for (Actuator load : kActuators) {
    const auto i = static_cast<std::size_t>(actuatorIndex(load));
    const char* file = loads.on(load) ? kOnFile : kOffFile;
    // An unticked plug gets no request at all, not even an OFF.
    if (!controls_.plug[i]->checked()) continue;
    // One index picks the checkbox, address, user name and password, so these arrays must share
    // the order of actuatorIndex().
    client_.post({.load = actuatorIndex(load),
                  .on = loads.on(load),
                  .url = plugUrl(settings_.PlugAddress[i]),
                  .userName = settings_.PlugUserName[i],
                  .password = controls_.plugPassword[i]->text(),
                  .bodyFile = resolveIgnoringCase(state_.ProgramDir, std::string("curl/") + file)});
  }
}

}  // namespace treberon

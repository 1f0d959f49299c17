/*
 * Turns the text chosen in ComboBox28 into the role of the fourth relay, stores it in the shared
 * state and passes it on to the cooling control, the load chart, the relay pages and the manual
 * operation.
 */
#include "actuators/RelayRole.h"

namespace treberon {
namespace {

constexpr const char* kFourthLoadSeries = "Series5";

// Padded to 12 characters, so the legends of the load charts line up.
const char* seriesTitle(FourthRelayRole role) {
  switch (role) {
    case FourthRelayRole::Cooling: return "Kühlung     ";
    case FourthRelayRole::Pump: return "Pumpe       ";
  }
  return "";
}

}  // namespace

RelayRole::RelayRole(Form& form1, SharedState& state, ManualOperation& manual, FourthLoadCaptions& relayPages,
                     CoolingControl& cooling)
    : state_(state),
      manual_(manual),
      relayPages_(relayPages),
      cooling_(cooling),
      choice_(form1.get<ComboBox>("ComboBox28")),
      fourthLoadChart_(form1.get<Chart>("Chart4")) {
  choice_.onChange = [this] { ComboBox28Change(); };
}

void RelayRole::ComboBox28Change() {
  // A text other than the cooling choice, an empty one included, counts as the pump.
  const FourthRelayRole role = choice_.text() == kCoolingChoice ? FourthRelayRole::Cooling : FourthRelayRole::Pump;
  // Read before Relais4Role is overwritten, so that a change away from cooling can still be told.
  const FourthRelayRole was = state_.fourthRelay();
  state_.Relais4Role = roleText(role);
  if (was == FourthRelayRole::Cooling && role != FourthRelayRole::Cooling) cooling_.retire();
  fourthLoadChart_.setSeriesTitle(kFourthLoadSeries, seriesTitle(role));
  relayPages_.showFourthLoadRole(state_.Relais4Role);
  manual_.showState(Actuator::Fourth);
}

}  // namespace treberon

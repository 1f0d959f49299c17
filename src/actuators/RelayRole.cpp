/*
 * Turns the brewer's choice into the role of the fourth relay and passes it on to the cooling
 * control, the chart legend, the relay pages and the manual switch. Any text other than the
 * cooling choice counts as the pump.
 */
#include "actuators/RelayRole.h"

namespace treberon {
namespace {

constexpr const char* kFourthLoadSeries = "Series5";

}  // namespace

RelayRole::RelayRole(Form& form1, SharedState& state, ManualOperation& manual,
                     std::function<void(const std::string&)> showOnRelayPages)
    : state_(state),
      manual_(manual),
      showOnRelayPages_(std::move(showOnRelayPages)),
      choice_(form1.get<ComboBox>("ComboBox28")),
      fourthLoadChart_(form1.get<Chart>("Chart4")) {
  choice_.onChange = [this] { ComboBox28Change(); };
}

void RelayRole::ComboBox28Change() {
  const bool cooling = choice_.text() == kCoolingChoice;
  // The old role must be read before the next line overwrites it, or the change away from cooling
  // would go unnoticed.
  const bool wasCooling = state_.Relais4Role == "Kühlung";
  state_.Relais4Role = cooling ? "Kühlung" : "Pumpe";
  if (wasCooling && !cooling && coolerRetired_) coolerRetired_();
  // Padded to 12 characters, so the legends of the load charts line up.
  fourthLoadChart_.setSeriesTitle(kFourthLoadSeries, cooling ? "Kühlung     " : "Pumpe       ");
  if (showOnRelayPages_) showOnRelayPages_(state_.Relais4Role);
  // Comes last, so that caption and picture are drawn from the new role and from the load's state
  // after the cooler was released.
  manual_.showState(Actuator::Fourth);
}

}  // namespace treberon

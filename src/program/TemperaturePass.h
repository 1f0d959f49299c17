#pragma once
// The one-second temperature tick (Timer1) as one pass from the reading to
// the relays: the reading is taken and checked, shown, the gradient and the
// setup file follow it, and the heater and the cooler decide on it at once,
// switching their relays in the same tick. A tick that reads nothing new
// (an unreadable file, a refused 85 °C) still shows the reading's age and
// still lets the control decide, so that a reading that has died holds the
// heater off within the tick it dies in.
#include "actuators/AutomaticControl.h"
#include "config/Settings.h"
#include "links/TemperatureAcquisition.h"
#include "links/TemperatureDisplay.h"
#include "relays/RelaySubsystem.h"

namespace treberon {

class TemperaturePass {
 public:
  TemperaturePass(TemperatureAcquisition& acquisition, TemperatureDisplay& display, AutomaticControl& control,
                  Settings& settings, RelaySubsystem& relays)
      : acquisition_(acquisition), display_(display), control_(control), settings_(settings), relays_(relays) {}

  void TemperatureTick();

 private:
  TemperatureAcquisition& acquisition_;
  TemperatureDisplay& display_;
  AutomaticControl& control_;
  Settings& settings_;
  RelaySubsystem& relays_;
};

}  // namespace treberon

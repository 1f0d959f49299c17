#include "program/TemperaturePass.h"

namespace treberon {

void TemperaturePass::TemperatureTick() {
  const bool taken = acquisition_.takeReading();
  display_.show(acquisition_);
  if (taken) {
    control_.gradient.UpdateGradient();
    // Also refreshes the working copies the control reads.
    settings_.SaveSettings();
  }
  // A load that switches writes the relays itself.
  control_.controlTick();
  if (taken) relays_.refreshPlugs();
}

}  // namespace treberon

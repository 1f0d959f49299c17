#include "relays/RelayOutput.h"

namespace treberon {

void RelayOutput::UpdateRelays() {
  const LoadStates loads{state_.HeaterState, state_.StirrerState, state_.PumpState, state_.AlarmState};
  for (RelayChannel* channel : channels_) channel->write(loads);
}

}  // namespace treberon

#pragma once
// Heater and cooler hold a reached rest temperature with a hysteresis when
// "Temperatur Hysterese" is ticked and the rest's time runs; on the way to a
// rest none applies.
#include <cstddef>

#include "core/Controls.h"
#include "core/SharedState.h"

namespace treberon {

inline bool holdingHysteresisApplies(const CheckBox& hysteresisOption, const SharedState& state) {
  return hysteresisOption.checked() && state.CurrentRest >= 1 && state.CurrentRest <= SharedState::kRests &&
         state.RestReached[static_cast<std::size_t>(state.CurrentRest)];
}

}  // namespace treberon

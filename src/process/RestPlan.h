#pragma once
// What the brewer entered for the rests, as the brew works with it: taken
// from the screen when a brew starts and again whenever a rest's field is
// edited, so an edit that the screen allows during a brew (the target by
// UpDown2 while running, the rests from the current one on while paused, the
// extra functions, the default start mode, the rest time unit) takes effect
// at once.
#include <array>
#include <cstdint>
#include <optional>

#include "config/RestStartMode.h"

namespace treberon {

struct RestPlanEntry {
  bool enabled = false;
  int targetC = 0;
  // In the rest time unit; 0 for a field that holds no number.
  int durationUnits = 0;
  // The duration reads exactly "0": a hold point, which only waits for its
  // temperature ("00" is a rest of no length, not a hold point).
  bool holdPoint = false;
  // Nothing for a mode text outside the three: the rest keeps the mode of
  // the rest worked on before it.
  std::optional<RestStartMode> mode;
  bool brewerCall = false;
  // The Arduino extra function at the start of heating, of the rest and at
  // its end: 1 … 10, 0 for none.
  int heatFunction = 0;
  int restFunction = 0;
  int endFunction = 0;

  bool operator==(const RestPlanEntry&) const = default;
};

using RestPlan = std::array<RestPlanEntry, 11>;  // index 1 … 10

}  // namespace treberon

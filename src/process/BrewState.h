#pragma once
// What the sequencer keeps about the running brew besides its rest plan, the
// rests' remaining times and the shared variables; the navigation and the
// progress display read it.
#include <cstdint>

#include "config/RestStartMode.h"

namespace treberon {

struct BrewState {
  std::uint32_t RestStartTick = 0;
  std::uint32_t PauseStartTick = 0;
  bool HasZeroRest = false;
  bool ScheduleFinished = false;
  int StartTemperature = 0;
  int RemainingRestTotal = 0;
  // The start mode of the rest worked on last; a rest whose mode text is
  // unknown keeps it.
  RestStartMode currentMode = RestStartMode::AboveTarget;
  // Which controller timers ran when Pause was pressed: Ein, Aus, Set.
  bool savedHeater[3] = {false, false, false};
  bool savedCooling[3] = {false, false, false};
  // A brew taken up again from its journal: the rest time already run in
  // this rest, counted once its temperature is reached again.
  int carriedRest = 0;
  std::int64_t carriedMs = 0;
};

}  // namespace treberon

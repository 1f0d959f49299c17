#pragma once
// Two one-shot timers that hand over to each other: when the Ein timer ends
// the load is switched on and the Aus timer starts, and the other way round.
// The heater and the cooler keep their control mode in the two intervals.
#include <cstdint>
#include <functional>

#include "core/Scheduler.h"

namespace treberon {

// Intervals that mark the modes (ms).
namespace modeinterval {
// Only keeps the opposite timer from firing while a mode lasts.
inline constexpr std::uint32_t kHold = 9'999'999;
inline constexpr std::uint32_t kSoon = 900;
inline constexpr std::uint32_t kReached = 999;
// Stands for a pulse of 0 s.
inline constexpr std::uint32_t kZeroPulse = 800;
}  // namespace modeinterval

// What entering a mode does to the pair: the two intervals, and whether
// the load is switched on (the Aus timer then ends the on-phase) or off.
// A load switched off by a mode stays off until the mode changes: no
// timer is left running that could switch it on, however long the mode
// lasts.
struct ModeEntry {
  std::uint32_t einMs;
  std::uint32_t ausMs;
  bool switchOn;
};

inline constexpr ModeEntry kOnEntry{modeinterval::kSoon, modeinterval::kHold, true};
inline constexpr ModeEntry kHeldOffEntry{modeinterval::kHold, modeinterval::kSoon, false};
inline constexpr ModeEntry kReachedEntry{modeinterval::kReached, modeinterval::kReached, false};

class SwitchingPair {
 public:
  SwitchingPair(Timer& ein, Timer& aus, std::function<void()> switchOn, std::function<void()> switchOff);

  void EinTimer();  // on, then the Aus timer runs
  void AusTimer();  // off, then the Ein timer runs

  // The Ein interval is the mark of the mode.
  bool marks(const ModeEntry& entry) const { return ein_.interval() == entry.einMs; }
  void enter(const ModeEntry& entry);

  Timer& ein() { return ein_; }
  Timer& aus() { return aus_; }

 private:
  Timer& ein_;
  Timer& aus_;
  std::function<void()> switchOn_;
  std::function<void()> switchOff_;
};

}  // namespace treberon

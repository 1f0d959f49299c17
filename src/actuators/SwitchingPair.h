#pragma once
// Two one-shot timers that hand over to each other: when the Ein timer ends
// the load is switched on and the Aus timer starts, and the other way round.
// The heater and the cooler run their control mode's rhythm on the two
// intervals; the mode itself each keeps as an enum beside the pair.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/Scheduler.h"

namespace treberon {

// Intervals of the modes (ms).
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

  void enter(const ModeEntry& entry);
  // Whether the timers still run with the intervals the last entry gave
  // them. A Start re-arms them with intervals of its own; the mode held
  // beside the pair is then no longer what runs, and is entered afresh.
  bool runsEntered() const {
    return entered_ && ein_.interval() == entered_->einMs && aus_.interval() == entered_->ausMs;
  }

  Timer& ein() { return ein_; }
  Timer& aus() { return aus_; }

 private:
  Timer& ein_;
  Timer& aus_;
  std::function<void()> switchOn_;
  std::function<void()> switchOff_;
  std::optional<ModeEntry> entered_;
};

}  // namespace treberon

#pragma once
// The four loads and the states the relay channels receive of them.
#include <array>

#include "core/SharedState.h"

namespace treberon {

// The loads in the order of the settings rows.
enum class Load { Heater, Stirrer, Fourth, Alarm };
inline constexpr std::array<Load, 4> kLoads = {Load::Heater, Load::Stirrer, Load::Fourth, Load::Alarm};

// 0 heater, 1 stirrer, 2 fourth load (pump or cooling), 3 alarm.
constexpr int loadIndex(Load load) { return static_cast<int>(load); }

struct LoadStates {
  int heater = 0;   // 0 off, n > 0 on through relay n
  int stirrer = 0;
  int pump = 0;     // the fourth load: pump or cooling
  int alarm = 0;
  bool operator==(const LoadStates&) const = default;

  // Only zero or non-zero matters to the channels.
  bool on(Load load) const;
  static LoadStates of(const SharedState& state);
};

}  // namespace treberon

#pragma once
// The four loads and the states the relay channels receive of them.
#include <array>

#include "core/SharedState.h"

namespace treberon {

// The four loads, in the order of the settings rows.
enum class Actuator { Heater, Stirrer, Fourth, Alarm };
inline constexpr std::array<Actuator, 4> kActuators = {Actuator::Heater, Actuator::Stirrer, Actuator::Fourth,
                                                       Actuator::Alarm};

// 0 heater, 1 stirrer, 2 fourth load (pump or cooling), 3 alarm.
constexpr int actuatorIndex(Actuator load) { return static_cast<int>(load); }

struct LoadStates {
  int heater = 0;   // 0 off, n > 0 on through relay n
  int stirrer = 0;
  int pump = 0;     // the fourth load: pump or cooling
  int alarm = 0;
  bool operator==(const LoadStates&) const = default;

  // Only zero or non-zero matters to the channels.
  bool on(Actuator load) const;
  static LoadStates of(const SharedState& state);
};

}  // namespace treberon

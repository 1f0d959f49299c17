#pragma once
// The message the program sends the Arduino in its rhythm, the same on USB
// and UDP: 19 bytes with the loads, the process state, the sensor type, the
// target and actual temperature and the extra-function requests.
#include <array>
#include <string>

#include "core/Numbers.h"
#include "core/SharedState.h"

namespace treberon {

struct ControllerInputs {
  bool heaterOn = false;
  bool stirrerOn = false;
  bool fourthLoadOn = false;  // pump or cooling
  bool alarmOn = false;
  ProcessState processState = ProcessState::Stopped;
  std::string sensorType;     // "NTC10000", "DS18B20", "Display"
  Real targetTempC = 0;
  Real actualTempC = 0;
  std::array<bool, SharedState::kExtraFunctions + 1> extraFunctions{};  // 1..10
};

inline constexpr std::size_t kControllerMessageSize = 19;

ControllerInputs controllerInputsOf(const SharedState& state, const std::string& sensorType);
std::string controllerMessage(const ControllerInputs& in);

}  // namespace treberon

/*
 * Builds the controller message in two steps: controllerInputsOf picks the needed values out of
 * SharedState, and controllerMessage packs them into bits and bytes. The second step uses nothing
 * but its inputs, so equal inputs give equal bytes.
 */
#include "links/ControllerMessage.h"

namespace treberon {
namespace {

unsigned processBits(ProcessState state) {
  switch (state) {
    case ProcessState::Running: return 1;
    case ProcessState::Paused: return 2;
    case ProcessState::Stopped: return 4;
  }
  return 4;
}

unsigned sensorBits(const std::string& type) {
  if (type == "Display") return 32;
  if (type == "DS18B20") return 64;
  // NTC10000 gets this bit, and so does a type that is not known here.
  return 128;
}

}  // namespace

ControllerInputs controllerInputsOf(const SharedState& state, const std::string& sensorType) {
  ControllerInputs in;
  in.heaterOn = state.HeaterState > 0;
  in.stirrerOn = state.StirrerState > 0;
  in.fourthLoadOn = state.PumpState > 0;
  in.alarmOn = state.AlarmState > 0;
  in.processState = state.processState;
  in.sensorType = sensorType;
  in.targetTempC = state.TargetTemp;
  in.actualTempC = state.ActualTemp;
  in.extraFunctions = state.ExtraFunctionRequest;
  return in;
}

std::string controllerMessage(const ControllerInputs& in) {
  std::string m(kControllerMessageSize, '\0');
  m[0] = 'C';
  m[1] = static_cast<char>((in.heaterOn ? 1 : 0) | (in.stirrerOn ? 2 : 0) | (in.fourthLoadOn ? 4 : 0) |
                           (in.alarmOn ? 8 : 0));
  // Running with DS18B20 gives 1 | 16 | 64 = 81; the 16 is set whatever the inputs are.
  m[2] = static_cast<char>(processBits(in.processState) | 16 | sensorBits(in.sensorType));
  m[3] = static_cast<char>(static_cast<std::uint64_t>(numbers::roundHalfEven(in.targetTempC)) & 0xFF);
  // An actual temperature of 65.3 becomes 653 tenths and is sent as the bytes 2 and 141, since 2 *
  // 256 + 141 = 653.
  const std::int64_t tenths = numbers::roundHalfEven(in.actualTempC * 10);
  // A negative temperature keeps only its low byte.
  m[4] = static_cast<char>(tenths < 0 ? 0 : (tenths / 256) & 0xFF);
  m[5] = static_cast<char>(static_cast<std::uint64_t>(tenths) & 0xFF);
  unsigned first = 0;
  // Function 1 takes the highest bit and function 8 the lowest, so these two together give 129.
  for (int k = 1; k <= 8; ++k) {
    if (in.extraFunctions[static_cast<std::size_t>(k)]) first |= 1U << (8 - k);
  }
  m[6] = static_cast<char>(first);
  m[7] = static_cast<char>((in.extraFunctions[9] ? 2 : 0) | (in.extraFunctions[10] ? 1 : 0));
  // This fills bytes 8 to 18; the text must keep its 11 characters or the message is no longer 19
  // bytes long.
  m.replace(8, 11, "----------c");
  return m;
}

}  // namespace treberon

#pragma once
// The variables the subsystems share besides the controls. Owned by the
// program object and handed to the subsystems that read or write them.
#include <array>
#include <cstdint>
#include <string>

#include "core/FourthRelayRole.h"
#include "core/Numbers.h"

namespace treberon {

enum class ProcessState { Stopped, Running, Paused };

struct SharedState {
  static constexpr int kRests = 10;
  static constexpr int kExtraFunctions = 10;

  std::string ProgramDir;  // with a trailing "/"
  ProcessState processState = ProcessState::Stopped;
  int CurrentRest = 0;  // 0 = none
  // Indexed 1..10; element 0 is unused.
  std::array<bool, kRests + 1> RestReached{};
  std::array<bool, kRests + 1> ZeroRestPending{};
  std::array<bool, kExtraFunctions + 1> ExtraFunctionRequest{};

  Real ActualTemp = 0;
  Real TargetTemp = 0;

  // 0 = off, n > 0 = on through relay n.
  int HeaterState = 0;
  int StirrerState = 0;
  int PumpState = 0;
  int AlarmState = 0;

  int HeaterOverride = 0;  // 0 automatic, 1 forced off, 2 forced on
  bool BrewerCallPending = false;
  std::string RecipeName = "noname";
  // The sensor batch file that a scheduled start launches (0 none, 1..3) and
  // its lead time in seconds, as the start settings keep them.
  int SensorBatchChoice = 0;
  std::string SensorLeadTime = "10";
  // As the setup file holds it; the program acts on `fourthRelay()`.
  std::string Relais4Role = kCoolingRoleText;
  // Working copy of the temperature file's name (refreshed from the settings).
  std::string TemperatureFileName = "log.txt";
  // Progress of the brew in percent, for the application title.
  int RestProgress = 0;
  // Which sensor batch file was started last (0 none, 1..3).
  int StartedSensorBatch = 0;
  // The Arduino's latest temperature texts.
  std::string ArduinoTempText = "21.0";
  std::string ArduinoTempText2 = "21.0";
  // How many Arduino readings have been accepted: a steady text is no sign
  // of a live link, a growing count is.
  std::uint64_t ArduinoReadings = 0;

  FourthRelayRole fourthRelay() const { return fourthRelayRole(Relais4Role); }
};

}  // namespace treberon

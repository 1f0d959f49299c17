#pragma once
// The brew as seen from afar: what the LAN page, /api/status and the MQTT
// status carry, built from the engine's state.
#include <optional>
#include <string>

namespace treberon::remote {

enum class BrewState { Running, Paused, Stopped };

struct BrewLoadsOn {
  bool heater = false;
  bool cooler = false;
  bool stirrer = false;
  bool pump = false;
  bool alarm = false;
  bool operator==(const BrewLoadsOn&) const = default;
};

struct BrewStatus {
  // °C as the display shows it (one decimal); nothing without a usable reading.
  std::optional<double> temperature;
  double target = 0;
  BrewState state = BrewState::Stopped;
  // The current rest counted among the brew's rests (1 … rests), 0 when none.
  int rest = 0;
  int rests = 0;
  // What is left of the current rest, as its field shows it.
  int remainingS = 0;
  // The whole brew's progress in percent (its rests, and its heating and
  // cooling where they can be estimated); 0 while stopped.
  int progress = 0;
  // The expected end of the brew, ISO 8601 local time; empty while stopped.
  std::string endTime;
  BrewLoadsOn loads;
  // The text of an open brewer call or alarm window.
  std::optional<std::string> call;
  // When the last reading came, ISO 8601 local time; empty before the first.
  std::string updated;
  bool operator==(const BrewStatus&) const = default;
};

// "running", "paused", "stopped".
const char* stateWord(BrewState state);

// The status as one JSON object, keys: temperature, target, state, rest,
// rests, remaining_s, progress, end_time, loads {heater, cooler, stirrer,
// pump, alarm}, call, updated. Empty texts and missing values are null.
std::string toJson(const BrewStatus& status);

// A JSON string literal of UTF-8 text (with its quotes).
std::string jsonString(std::string_view text);

}  // namespace treberon::remote

#pragma once
// The command line of treberon-sim.
#include <optional>
#include <string>
#include <vector>

namespace treberon::sim {

struct KettleParameters {
  double litres = 25;
  double watts = 3000;
  double coolingWatts = 0;
  double lossWattsPerKelvin = 10;
  double ambientC = 20;
  double lagSeconds = 10;
  // A heater relay whose contact has welded: it heats whatever it is told.
  double stuckOn = 0;
};

struct SimArguments {
  std::string dir;
  std::string recipe;
  std::optional<double> startTempC;  // default: the ambient temperature
  KettleParameters kettle;
  double answerAfterSeconds = 0;
  double maxHours = 12;
  std::string traceFile;
};

// The arguments, or the German message that says what is wrong.
struct ParseResult {
  std::optional<SimArguments> arguments;
  std::string error;
};

ParseResult parseArguments(const std::vector<std::string>& args);

inline constexpr const char* kUsage =
    "Aufruf: treberon-sim --dir ORDNER [--recipe DATEI.rzt] [--start-temp C] [--kettle SCHLÜSSEL=WERT,...]\n"
    "                     [--answer-after SEKUNDEN] [--max-hours H] [--trace DATEI]\n"
    "Kessel: litres, watts, cooling_watts, loss_w_per_k, ambient, lag_s, stuck_on (1: Heizrelais klebt)\n";

}  // namespace treberon::sim

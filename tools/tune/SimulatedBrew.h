#pragma once
// One brew of a recipe with given heater settings, by the real engine in
// virtual time against a kettle model (as treberon-sim runs it), and the
// figures the tuning compares. Each call has an engine of its own, so calls
// may run on several threads at once.
#include <optional>
#include <string>
#include <vector>

#include "HeaterSettings.h"
#include "SimArguments.h"

namespace treberon::tune {

struct BrewSetup {
  std::string programDir;  // only read
  std::string recipe;
  sim::KettleParameters kettle;
  double startTempC = 20;
  double maxHours = 10;
};

struct RestFigures {
  int rest = 0;
  double targetC = 0;
  bool reached = false;
  double secondsToReach = 0;   // from becoming current to its temperature
  double overshootK = 0;       // highest reading above the target while it ran
  double mashOvershootK = 0;   // the same for the model's mash
  double holdBandK = 0;        // highest minus lowest reading while it ran
};

struct CurvePoint {
  double seconds = 0;
  double readingC = 0;
  double targetC = 0;
};

struct BrewPrediction {
  std::vector<RestFigures> rests;
  std::vector<CurvePoint> curve;  // one point every 10 s, when asked for
  std::string problem;            // German, when the brew could not run
  double virtualSeconds = 0;      // from Start to the brew's end
  double maxOvershootK() const;
  double totalSecondsToReach() const;
  double maxHoldBandK() const;
  bool allReached() const;
};

BrewPrediction simulateBrew(const BrewSetup& setup, const HeaterSettings& settings, bool withCurve);

// The heater settings that the program folder's SetupFile holds, as the
// engine reads them at startup; the German reason when there are none.
struct CurrentSettings {
  std::optional<HeaterSettings> settings;
  std::vector<double> restTargetsC;  // of the recipe, when one is given
  std::string problem;
};
CurrentSettings readCurrentSettings(const std::string& programDir, const std::string& recipe);

}  // namespace treberon::tune

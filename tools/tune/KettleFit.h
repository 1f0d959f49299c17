#pragma once
// The kettle seen in a brew log: one well-stirred mass heated by the heater
// and losing heat to the room in proportion to its excess temperature,
// read through a sensor that follows it with a first-order lag:
//   dT/dt = a·heater − b·(T − ambient),   dS/dt = (T − S) / lag.
// The log gives a (power over heat capacity) and b (loss over heat
// capacity), never the heat capacity itself: litres and watts are fitted
// together, and watts and losses follow from the litres the brewer names.
#include <optional>
#include <string>

#include "BrewLogSeries.h"
#include "SimArguments.h"

namespace treberon::tune {

struct Estimate {
  double value = 0;
  double sigma = 0;  // one standard deviation
  // The log determines it: its uncertainty is small beside its value.
  bool identifiable = false;
};

struct KettleFit {
  Estimate heatRateKPerMin;  // a, at full power, without losses
  Estimate lossPerHour;      // b, per hour
  Estimate ambientC;
  Estimate lagSeconds;
  Estimate startMashC;
  double meanReadingC = 0;  // where the loss below is best known
  double rmsErrorK = 0;     // between the model's and the log's readings
  double maxErrorK = 0;
  std::size_t rows = 0;
  double durationSeconds = 0;
};

struct FitOutcome {
  std::optional<KettleFit> fit;
  std::string problem;  // German, when there is no fit
};

FitOutcome fitKettle(const LogSeries& series);

// The simulator's kettle for the fit, at the litres the brewer names.
struct KettleFigures {
  sim::KettleParameters kettle;
  double lossWattsAtMean = 0;  // at the log's mean reading: known also where the split is not
  double wattsSigma = 0;
  double lossSigma = 0;
};
KettleFigures kettleFor(const KettleFit& fit, double litres);

inline constexpr double kWaterJoulePerLitreKelvin = 4186;

}  // namespace treberon::tune

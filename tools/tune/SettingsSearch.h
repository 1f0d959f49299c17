#pragma once
// The search of the heater settings for a kettle: many simulated brews of
// the recipe, each on a worker thread of its own, ranked by overshoot
// above each rest's target, then the time to reach the rests, then the
// band in which the rests are held.
#include <atomic>
#include <functional>
#include <string>

#include "SimulatedBrew.h"

namespace treberon::tune {

// Below this the overshoot counts as none: the readings' own resolution.
inline constexpr double kOvershootGoalK = 0.5;
// A recommendation may take this much longer to a rest than today's settings.
inline constexpr double kSlowerAllowed = 0.05;

struct SearchControl {
  std::atomic<bool> cancel{false};
  std::atomic<int> done{0};
  std::atomic<int> total{0};
};

struct SearchResult {
  HeaterSettings current;
  HeaterSettings recommended;
  BrewPrediction currentPrediction;
  BrewPrediction recommendedPrediction;
  bool improved = false;   // the recommendation differs from today's settings
  bool cancelled = false;
  int runs = 0;
  std::string problem;     // German, when no search could run
};

// `threads` 0: every core.
SearchResult searchHeaterSettings(const BrewSetup& setup, const HeaterSettings& current, SearchControl& control,
                                  unsigned threads = 0);

// True when `candidate` may replace `current`, and when it is better than
// `best` by the ranking (both against the same current prediction).
bool admissible(const BrewPrediction& candidate, const BrewPrediction& current);
bool ranksBefore(const BrewPrediction& a, const BrewPrediction& b);

}  // namespace treberon::tune

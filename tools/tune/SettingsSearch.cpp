/*
 * Looks for heater settings that beat today's on a simulated kettle. Today's settings are
 * simulated first; their prediction is the yardstick by which admissible filters candidates. A
 * grid and a random batch fill a pool kept in the order of ranksBefore, then a few rounds vary the
 * entries at its front, and the best one wins if it ranks before today's. Worker threads run only
 * the simulations; the pool, the seen set and the result belong to the calling thread.
 * SearchControl carries progress out and cancellation in through atomics.
 */
#include "SettingsSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace treberon::tune {
namespace {

constexpr int kRandomCandidates = 120;
constexpr int kRefineRounds = 4;
// With two stages in use, six entries give 6 · (18 + 2 · 8) = 204 neighbours a round, before
// duplicates drop out.
constexpr std::size_t kRefineFrom = 6;
// Fixed, so that the same settings and stages draw the same random candidates at every call.
constexpr std::uint32_t kSeed = 29;

struct Scored {
  HeaterSettings settings;
  BrewPrediction prediction;
};

// The stages whose pulses act at the recipe's rests.
std::vector<std::size_t> usedStages(const std::vector<double>& targets, const HeaterSettings& s) {
  // The set drops duplicates: three rests in two stages give two entries, in ascending order.
  std::set<std::size_t> stages;
  for (double t : targets) stages.insert(static_cast<std::size_t>(stageIndexFor(t, s)));
  return {stages.begin(), stages.end()};
}

// Workers draw indices from one atomic counter, so no index goes to two threads. The output has
// its full size beforehand, so they write separate elements without a lock, and the results keep
// the batch's order whichever thread finishes first.
std::vector<BrewPrediction> evaluate(const BrewSetup& setup, const std::vector<HeaterSettings>& batch,
                                     SearchControl& control, unsigned threads) {
  std::vector<BrewPrediction> out(batch.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < batch.size(); i = next++) {
      // Cancelling leaves the elements not yet drawn without rests; admissible turns them down,
      // because today's prediction has at least one rest by then.
      if (control.cancel) return;
      out[i] = simulateBrew(setup, batch[i], false);
      ++control.done;
    }
  };
  std::vector<std::thread> workers;
  // An empty batch still gets one worker, which finds no index and ends.
  const unsigned n = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(batch.size())));
  for (unsigned t = 0; t < n; ++t) workers.emplace_back(work);
  for (auto& w : workers) w.join();
  return out;
}

// Pulses of stages the recipe does not use stay as in `current`. One generator serves all draws,
// so a draw added or moved changes the candidates after it.
std::vector<HeaterSettings> randomCandidates(const HeaterSettings& current, const std::vector<std::size_t>& stages,
                                             std::mt19937& rng) {
  std::uniform_real_distribution<double> band(0.3, 6.0);
  std::uniform_real_distribution<double> gradient(kGradientMinKPerMin, kGradientMaxKPerMin);
  std::uniform_real_distribution<double> hysteresis(0, 1.5);
  std::uniform_int_distribution<int> on(1, 30);
  std::uniform_int_distribution<int> off(0, 60);
  std::vector<HeaterSettings> out;
  for (int i = 0; i < kRandomCandidates; ++i) {
    HeaterSettings s = current;
    s.bandK = band(rng);
    s.gradientKPerMin = gradient(rng);
    s.hysteresisK = hysteresis(rng);
    for (std::size_t stage : stages) {
      s.pulseOnS[stage] = on(rng);
      s.pulseOffS[stage] = off(rng);
    }
    out.push_back(clampToRanges(s));
  }
  return out;
}

// A grid of the settings' typical shapes, the same pulses for every stage
// the recipe uses: from no pause at all (a kettle that loses much heat) to
// short pulses with long pauses (a sensor that lags far behind).
std::vector<HeaterSettings> gridCandidates(const HeaterSettings& current, const std::vector<std::size_t>& stages) {
  // Pairs of on and off. 5 pulses · 4 bands · 4 gradients · 2 hystereses make 160 candidates, the
  // number the search's first progress total counts on.
  constexpr std::array<std::array<int, 2>, 5> kPulses{{{5, 0}, {10, 5}, {5, 5}, {5, 15}, {3, 30}}};
  std::vector<HeaterSettings> out;
  for (const auto& pulse : kPulses) {
    for (double band : {0.5, 1.0, 2.0, 3.0}) {
      for (double gradient : {0.3, 1.0, 2.0, 3.0}) {
        for (double hysteresis : {0.2, 0.5}) {
          HeaterSettings s = current;
          s.bandK = band;
          s.gradientKPerMin = gradient;
          s.hysteresisK = hysteresis;
          for (std::size_t stage : stages) {
            s.pulseOnS[stage] = pulse[0];
            s.pulseOffS[stage] = pulse[1];
          }
          out.push_back(clampToRanges(s));
        }
      }
    }
  }
  return out;
}

// Each field a step or a few to either side.
std::vector<HeaterSettings> neighbours(const HeaterSettings& s, const std::vector<std::size_t>& stages) {
  std::vector<HeaterSettings> out;
  // A clamped step can land on settings tried before; the search's seen set drops those.
  const auto add = [&out](HeaterSettings n) { out.push_back(clampToRanges(n)); };
  for (double d : {-0.5, -0.2, -0.1, 0.1, 0.2, 0.5}) {
    // One field changes per candidate: n is set back to s before the next field is touched.
    HeaterSettings n = s;
    n.bandK += d;
    add(n);
    n = s;
    n.gradientKPerMin += d;
    add(n);
    n = s;
    n.hysteresisK += d;
    add(n);
  }
  for (std::size_t stage : stages) {
    for (int d : {-3, -1, 1, 3}) {
      HeaterSettings n = s;
      n.pulseOnS[stage] += d;
      add(n);
      n = s;
      // The pause moves twice as far as the pulse, by 2 or 6.
      n.pulseOffS[stage] += d * 2;
      add(n);
    }
  }
  return out;
}

// Subtracting 1e-9 keeps rounding from adding a step: 0.30000000000000004 / 0.1 lies just above 3
// and still gives 3 steps, while 0.32 gives 4.
double ceilSteps(double value, double step) { return std::ceil(value / step - 1e-9); }

}  // namespace

// Compares rest by rest by position, hence the equal count demanded first. A rest reached today in
// 600 s may take up to 601 s when today's settings are good, otherwise 600 · 1.05 + 1 = 631 s.
bool admissible(const BrewPrediction& candidate, const BrewPrediction& current) {
  if (!candidate.problem.empty() || candidate.rests.size() != current.rests.size()) return false;
  // Today's settings that reach every rest without overshoot: the
  // recommendation gives up nothing of what they do.
  const bool currentIsGood = current.allReached() && current.maxOvershootK() <= kOvershootGoalK;
  for (std::size_t i = 0; i < current.rests.size(); ++i) {
    const RestFigures& c = candidate.rests[i];
    const RestFigures& today = current.rests[i];
    if (today.reached && !c.reached) return false;
    // A rest that today's settings never reach sets no time to beat.
    if (today.reached &&
        c.secondsToReach > today.secondsToReach * (1 + (currentIsGood ? 0 : kSlowerAllowed)) + 1) {
      return false;
    }
    // The 1e-9 lets equal figures pass despite rounding.
    if (currentIsGood && (c.overshootK > today.overshootK + 1e-9 || c.holdBandK > today.holdBandK + 1e-9)) {
      return false;
    }
  }
  return true;
}

// The keys compare from left to right: overshoots of 0.42 and 0.48 K both make 5 steps, so the
// time decides, and the hold band only after that. With equal keys neither ranks before the other,
// as the sorts need.
bool ranksBefore(const BrewPrediction& a, const BrewPrediction& b) {
  // Overshoot counts in tenths of a kelvin, the time in steps of ten
  // seconds: a finer difference is no difference the brewer would notice.
  // First of all, every rest must be reached.
  const auto key = [](const BrewPrediction& p) {
    const auto unreached = std::count_if(p.rests.begin(), p.rests.end(), [](const RestFigures& r) { return !r.reached; });
    return std::array<double, 4>{static_cast<double>(unreached), ceilSteps(p.maxOvershootK(), 0.1),
                                 ceilSteps(p.totalSecondsToReach(), 10), p.maxHoldBandK()};
  };
  return key(a) < key(b);
}

// `recommended` holds today's settings from the start and changes only when a better candidate is
// found, so the early returns and a cancelled search hand back today's.
SearchResult searchHeaterSettings(const BrewSetup& given, const HeaterSettings& current, SearchControl& control,
                                  unsigned threads) {
  BrewSetup setup = given;
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  SearchResult result;
  result.current = current;
  result.recommended = current;
  // A first estimate: today's run, the grid, the random batch and about 200 for each round. Each
  // round then puts in its own batch size.
  control.total = 1 + 160 + kRandomCandidates + kRefineRounds * 200;
  // Runs with the caller's maxHours, because the shorter limit below is derived from its length.
  result.currentPrediction = simulateBrew(setup, current, true);
  ++control.done;
  if (!result.currentPrediction.problem.empty()) {
    result.problem = result.currentPrediction.problem;
    return result;
  }
  if (result.currentPrediction.rests.empty()) {
    result.problem = "Das Rezept hat keine Rast, die der Probelauf erreicht.";
    return result;
  }
  // A brew much longer than today's reaches some rest too late anyway: it
  // is cut off there instead of running for hours of virtual time.
  setup.maxHours = std::min(setup.maxHours, result.currentPrediction.virtualSeconds * 1.3 / 3600 + 0.25);
  std::vector<double> targets;
  for (const auto& r : result.currentPrediction.rests) targets.push_back(r.targetC);
  const auto stages = usedStages(targets, current);

  std::vector<Scored> pool;
  std::set<std::vector<double>> seen;
  const auto fingerprint = [](const HeaterSettings& s) {
    std::vector<double> f{s.bandK, s.gradientKPerMin, s.hysteresisK};
    for (std::size_t i = 0; i < kStages; ++i) {
      f.push_back(s.pulseOnS[i]);
      f.push_back(s.pulseOffS[i]);
    }
    return f;
  };
  // Marked as seen, so that no batch simulates today's settings again; they join the pool
  // separately below.
  seen.insert(fingerprint(current));
  // Simulates only settings not seen before, adds the admissible ones and sorts the pool again.
  // The sort is stable: among equals the one found earlier stays in front.
  const auto run = [&](std::vector<HeaterSettings> batch) {
    std::vector<HeaterSettings> fresh;
    for (auto& s : batch) {
      if (seen.insert(fingerprint(s)).second) fresh.push_back(s);
    }
    const auto predictions = evaluate(setup, fresh, control, threads);
    result.runs += static_cast<int>(fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
      if (admissible(predictions[i], result.currentPrediction)) pool.push_back({fresh[i], predictions[i]});
    }
    std::stable_sort(pool.begin(), pool.end(),
                     [](const Scored& a, const Scored& b) { return ranksBefore(a.prediction, b.prediction); });
  };
  std::mt19937 rng(kSeed);
  auto first = gridCandidates(current, stages);
  const auto random = randomCandidates(current, stages, rng);
  first.insert(first.end(), random.begin(), random.end());
  run(std::move(first));
  // The search goes on from today's settings too: on a kettle they suit,
  // the best lie close to them.
  pool.push_back({current, result.currentPrediction});
  std::stable_sort(pool.begin(), pool.end(),
                   [](const Scored& a, const Scored& b) { return ranksBefore(a.prediction, b.prediction); });
  for (int round = 0; round < kRefineRounds && !control.cancel; ++round) {
    std::vector<HeaterSettings> batch;
    for (std::size_t i = 0; i < std::min(kRefineFrom, pool.size()); ++i) {
      const auto n = neighbours(pool[i].settings, stages);
      batch.insert(batch.end(), n.begin(), n.end());
    }
    control.total = control.done + static_cast<int>(batch.size()) + (kRefineRounds - round - 1) * 200;
    run(std::move(batch));
  }
  // Counts today's own run; the repeat for the curve below is not counted.
  result.runs += 1;
  // Duplicates were in the total but never ran, so it is set to what was done and the progress
  // ends full.
  control.total = control.done.load();
  if (control.cancel) {
    result.cancelled = true;
    return result;
  }
  // The pool is sorted, so the first entry that ranks before today's is the best of all; a mere
  // tie keeps today's settings.
  const auto best = std::find_if(pool.begin(), pool.end(), [&](const Scored& s) {
    return ranksBefore(s.prediction, result.currentPrediction);
  });
  if (best != pool.end() && !(best->settings == current)) {
    result.recommended = best->settings;
    result.improved = true;
    // The search ran without curves, so the winner is simulated once more to get one.
    result.recommendedPrediction = simulateBrew(setup, best->settings, true);
  } else {
    result.recommendedPrediction = result.currentPrediction;
  }
  return result;
}

}  // namespace treberon::tune

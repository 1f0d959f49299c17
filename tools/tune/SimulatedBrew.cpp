/*
 * Runs a recipe once on the simulated kettle and condenses the run into figures for each rest.
 * simulateBrew prepares a program, writes the heater settings into its form and only then lets it
 * run, so that the brew works with them. The sums and maxima over the rests serve to compare one
 * prediction with another. readCurrentSettings goes through the same preparation, but reads the
 * form and starts no brew.
 */
#include "SimulatedBrew.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "BrewRun.h"
#include "core/Numbers.h"

namespace treberon::tune {
namespace {

// Brewer calls of the recipe are answered after this much virtual time.
constexpr double kAnswerAfterSeconds = 5;
constexpr int kCurveEverySeconds = 10;

// Where the runs' out folders go: memory, where the system has it, for the
// search's hundreds of runs write their logs and temperature files.
std::filesystem::path runsFolder() {
  // Making a folder in there needs both write and search permission.
  if (::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

// Only builds the name. The process id keeps programs running side by side apart, the atomic
// counter the threads within one: process 4711 gets names ending in 4711-0, then 4711-1. The base
// is looked up once, at the first call.
std::string freshOutFolder() {
  static std::atomic<unsigned long> counter{0};
  static const std::filesystem::path base = runsFolder();
  return (base / ("treberon-tune-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
}

sim::SimArguments argumentsFor(const BrewSetup& setup) {
  sim::SimArguments a;
  a.out = freshOutFolder();
  a.dir = setup.programDir;
  a.recipe = setup.recipe;
  a.kettle = setup.kettle;
  a.startTempC = setup.startTempC;
  a.answerAfterSeconds = kAnswerAfterSeconds;
  a.maxHours = setup.maxHours;
  return a;
}

// The trace's lines "seconds;ActualTemp;TargetTemp;…", every tenth second.
std::vector<CurvePoint> curveOf(const std::string& trace) {
  std::vector<CurvePoint> out;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    const auto first = line.find(';');
    const auto second = line.find(';', first + 1);
    const auto third = line.find(';', second + 1);
    if (third == std::string::npos) continue;
    const auto s = numbers::parseInt(line.substr(0, first));
    // The line of second 120 stays, that of second 125 goes, and so does one that starts with no
    // number.
    if (!s || *s % kCurveEverySeconds != 0) continue;
    const auto reading = numbers::parseReal(line.substr(first + 1, second - first - 1));
    const auto target = numbers::parseReal(line.substr(second + 1, third - second - 1));
    if (!reading || !target) continue;
    out.push_back({static_cast<double>(*s), static_cast<double>(*reading), static_cast<double>(*target)});
  }
  return out;
}

}  // namespace

// Gives 0 without rests, as the maximum starts there.
double BrewPrediction::maxOvershootK() const {
  double m = 0;
  for (const auto& r : rests) m = std::max(m, r.overshootK);
  return m;
}

// Unreached rests add their heating time too, so two sums compare fairly only when equally many
// rests were reached; the ranking looks at that first.
double BrewPrediction::totalSecondsToReach() const {
  double t = 0;
  for (const auto& r : rests) t += r.secondsToReach;
  return t;
}

double BrewPrediction::maxHoldBandK() const {
  double m = 0;
  for (const auto& r : rests) m = std::max(m, r.holdBandK);
  return m;
}

// True for an empty list as well, so a caller that needs a rest must check the count itself.
bool BrewPrediction::allReached() const {
  return std::all_of(rests.begin(), rests.end(), [](const RestFigures& r) { return r.reached; });
}

// Each call builds its own BrewRun, streams and out folder name, since the search calls this from
// several threads at once.
BrewPrediction simulateBrew(const BrewSetup& setup, const HeaterSettings& settings, bool withCurve) {
  BrewPrediction p;
  std::ostringstream notices;
  sim::BrewRun run(argumentsFor(setup), notices);
  if (auto problem = run.prepare()) {
    p.problem = *problem;
    return p;
  }
  Form& form = run.program().form1();
  applyHeaterSettings(form, settings);
  // The recipe's targets, also of rests the brew never gets to.
  std::array<double, 11> recipeTargetsC{};
  // The array has eleven places so that the rest's number, 1 to 10, is the index; place 0 is
  // unused. A text that is no number counts as 0.
  for (int n = 1; n <= 10; ++n) {
    const auto t = numbers::parseReal(form.get<Edit>("Solltempwahl" + std::to_string(n)).text());
    recipeTargetsC[static_cast<std::size_t>(n)] = t ? static_cast<double>(*t) : 0;
  }
  std::ostringstream trace;
  // Without a curve no trace is collected or parsed, which spares the search's many runs that
  // work.
  const sim::RunResult result = run.run(withCurve ? &trace : nullptr);
  // Stands before the check for a start, so that a brew that did not start is cleared away too.
  run.discardOutFolderIfMade();
  if (!result.started) {
    p.problem = "Der Brauvorgang des Rezepts startet nicht (keine gültige Rast gewählt?).";
    return p;
  }
  for (const sim::RestSummary& r : result.rests) {
    // A target of 0 in the summary is taken as none, and the recipe's own steps in.
    const double targetC = r.targetC != 0 ? r.targetC : recipeTargetsC[static_cast<std::size_t>(r.rest)];
    // Negative deviations count as 0: overshoot 0.3 and undershoot 0.4 give a hold band of 0.7 K,
    // while −0.1 and 0.4 give 0.4 K.
    p.rests.push_back({r.rest, targetC, r.reached, r.heatingSeconds, std::max(0.0, r.sensorOvershootK),
                       std::max(0.0, r.mashOvershootK),
                       std::max(0.0, r.sensorOvershootK) + std::max(0.0, r.sensorUndershootK)});
  }
  p.virtualSeconds = result.virtualSeconds;
  if (withCurve) p.curve = curveOf(trace.str());
  return p;
}

CurrentSettings readCurrentSettings(const std::string& programDir, const std::string& recipe) {
  CurrentSettings c;
  sim::SimArguments a;
  a.dir = programDir;
  a.recipe = recipe;
  std::ostringstream notices;
  sim::BrewRun run(a, notices);
  if (auto problem = run.prepare()) {
    c.problem = *problem;
    return c;
  }
  Form& form = run.program().form1();
  c.settings = readHeaterSettings(form);
  // Incomplete settings set the problem but do not end the call: the targets are still collected.
  if (!c.settings) c.problem = "Die Heizungseinstellungen im SetupFile sind unvollständig; bitte im Programm speichern.";
  for (int n = 1; n <= 10 && !recipe.empty(); ++n) {
    // Only ticked rests count, and a ticked one whose target is no number is left out. An empty
    // recipe skips the loop altogether.
    if (!form.get<CheckBox>("Rastwahl" + std::to_string(n)).checked()) continue;
    if (const auto t = numbers::parseReal(form.get<Edit>("Solltempwahl" + std::to_string(n)).text())) {
      c.restTargetsC.push_back(static_cast<double>(*t));
    }
  }
  run.discardOutFolderIfMade();
  return c;
}

}  // namespace treberon::tune

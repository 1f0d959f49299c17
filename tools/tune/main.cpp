// treberon-tune: fits the kettle to a brew log and searches the heater
// settings for it by simulated brews of a recipe. Only --apply writes, and
// only the heater's lines of the SetupFile.
#include <chrono>
#include <ctime>
#include <iostream>

#include "KettleFit.h"
#include "SettingsSearch.h"
#include "TuneArguments.h"
#include "TuneReport.h"
#include "home/CommandInfo.h"
#include "core/Numbers.h"

namespace {

// Local time to the second, as eight digits for the date, a hyphen and six for the time, with no
// colon or space. localtime_r fills the caller's own struct instead of a shared static one.
std::string nowStamp() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

}  // namespace

// Each step needs the result of the one before: log, fit, current settings, search, write. Exit
// code 2 stands for refused arguments or no log found, 1 for a step that failed, 0 for the rest.
// Problems of the search and the write appear on standard output within their reports, earlier
// ones on standard error.
int main(int argc, char** argv) {
  using namespace treberon::tune;
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Comes before the parsing because parseTuneArguments has no --version and would return an error
  // for it.
  switch (treberon::home::infoAsked(args)) {
    case treberon::home::InfoAsked::Help: std::cout << kTuneUsage; return 0;
    case treberon::home::InfoAsked::Version: std::cout << treberon::home::versionText("treberon-tune"); return 0;
    case treberon::home::InfoAsked::Nothing: break;
  }
  const TuneParse parsed = parseTuneArguments(args);
  if (!parsed.arguments) {
    std::cerr << "treberon-tune: " << parsed.error << '\n' << kTuneUsage;
    return 2;
  }
  const TuneArguments& a = *parsed.arguments;
  if (a.help) {
    std::cout << kTuneUsage;
    return 0;
  }
  std::filesystem::path log = a.log;
  if (log.empty()) {
    const auto last = lastBrewLog(a.dir);
    if (!last) {
      std::cerr << "treberon-tune: Im Ordner log von " << a.dir << " liegt kein Brau-Log; bitte --log angeben.\n";
      return 2;
    }
    log = *last;
  }
  const LogReadResult read = readBrewLog(log);
  // When the log can't be read, its problem is carried into the FitOutcome, so the one check below
  // covers reading and fitting.
  const FitOutcome fitted = read.series ? fitKettle(*read.series) : FitOutcome{std::nullopt, read.problem};
  if (!fitted.fit) {
    std::cerr << "treberon-tune: Aus " << log.string() << " lässt sich der Kessel nicht bestimmen: " << fitted.problem
              << '\n';
    return 1;
  }
  const double litres = a.litres.value_or(kAssumedLitres);
  std::cout << "Log: " << log.string() << '\n' << describeFit(*fitted.fit, litres, a.litres.has_value());
  if (a.recipe.empty()) return 0;

  const CurrentSettings current = readCurrentSettings(a.dir, a.recipe);
  if (!current.settings) {
    std::cerr << "treberon-tune: " << current.problem << '\n';
    return 1;
  }
  BrewSetup setup;
  setup.programDir = a.dir;
  setup.recipe = a.recipe;
  setup.kettle = kettleFor(*fitted.fit, litres).kettle;
  // The simulated brews start at the log's first reading. front() needs at least one row, so this
  // relies on a fit existing only for a series that has rows.
  setup.startTempC = read.series->rows.front().readingC;
  SearchControl control;
  // The steady clock keeps the measured time right even if the system time is set during the
  // search.
  const auto started = std::chrono::steady_clock::now();
  const SearchResult result = searchHeaterSettings(setup, *current.settings, control, a.threads);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << describeSearch(result);
  std::cout << "Rechenzeit der Suche: " << treberon::numbers::formatFixed(seconds, 18, 1) << " s\n";
  // The problem was already printed by describeSearch; what remains is the exit code, and nothing
  // is written to the SetupFile.
  if (!result.problem.empty()) return 1;
  if (!a.apply) {
    if (result.improved) std::cout << "Mit --apply werden die empfohlenen Einstellungen ins SetupFile geschrieben.\n";
    return 0;
  }
  const ApplyOutcome applied = applyToSetupFile(a.dir, result.recommended, nowStamp());
  std::cout << describeApplied(applied);
  return applied.problem.empty() ? 0 : 1;
}

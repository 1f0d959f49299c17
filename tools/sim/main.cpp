// treberon-sim: a dry run of a recipe with the real engine in virtual time
// against a kettle model. It never touches relay hardware, and it only reads
// the brewer's program folder: what it writes goes to its out folder.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "BrewRun.h"
#include "home/CommandInfo.h"
#include "core/Numbers.h"

// Exit codes: 0 for help, version and a run that started, even if it was cut or did not finish; 1
// when the brew never started; 2 when the arguments, the out folder or the trace file cannot be
// used. Results go to stdout, problems to stderr.
int main(int argc, char** argv) {
  using namespace treberon;
  const std::vector<std::string> args(argv + 1, argv + argc);
  switch (treberon::home::infoAsked(args)) {
    case treberon::home::InfoAsked::Help: std::cout << treberon::sim::kUsage; return 0;
    case treberon::home::InfoAsked::Version: std::cout << treberon::home::versionText("treberon-sim"); return 0;
    case treberon::home::InfoAsked::Nothing: break;
  }
  // `parsed` must live to the end of main, since `a` below is a reference into it.
  const sim::ParseResult parsed = sim::parseArguments(args);
  if (!parsed.arguments) {
    std::cerr << "treberon-sim: " << parsed.error << '\n' << sim::kUsage;
    return 2;
  }
  const sim::SimArguments& a = *parsed.arguments;
  if (a.help) {
    std::cout << sim::kUsage;
    return 0;
  }
  // Started before prepare(), so the computing time printed at the end includes setting up the
  // folder and opening the trace.
  const auto wallStart = std::chrono::steady_clock::now();
  sim::BrewRun run(a, std::cout);
  if (const auto problem = run.prepare()) {
    std::cerr << "treberon-sim: " << *problem << '\n';
    return 2;
  }
  // Opened once the out folder stands, so that the trace may go into it.
  std::ofstream trace;
  if (!a.traceFile.empty()) {
    trace.open(a.traceFile, std::ios::binary | std::ios::trunc);
    if (!trace) {
      // prepare() has succeeded by now, so a folder made for this run would be left behind without
      // this call.
      run.discardOutFolderIfMade();
      std::cerr << "treberon-sim: Die Datei " << a.traceFile << " kann nicht geschrieben werden.\n";
      return 2;
    }
  }
  // A null pointer tells the run that no trace was asked for.
  const sim::RunResult r = run.run(trace.is_open() ? &trace : nullptr);
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  const auto hms = [](double seconds) {
    // Adding a half before the cut to whole seconds rounds to the nearest one: 3725.6 becomes 3726
    // and prints as 1:02:06.
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    return std::string(text);
  };
  std::cout << "Ausgabeordner: " << run.outDir().string() << '\n';
  std::cout << "Dauer (virtuell): " << hms(r.virtualSeconds) << '\n';
  for (const auto& rest : r.rests) {
    std::cout << "Rast " << rest.rest << ": Aufheizen " << hms(rest.heatingSeconds) << ", Überschwingen Fühler "
              << numbers::formatFixed(rest.sensorOvershootK, 18, 2) << " K, Maische "
              << numbers::formatFixed(rest.mashOvershootK, 18, 2) << " K, Heizung an " << hms(rest.heaterOnSeconds)
              << '\n';
  }
  std::cout << "Rechenzeit: " << numbers::formatFixed(wallSeconds, 18, 3) << " s\n";
  // Tested only after the summary, so the out folder and the times are printed for a brew that did
  // not start as well.
  if (!r.started) {
    std::cerr << "treberon-sim: Der Brauvorgang ist nicht gestartet (keine gültige Rast gewählt?).\n";
    return 1;
  }
  // A brew that stopped by itself before the cut second gets neither of these messages.
  if (a.cutSecond && !r.stopped) {
    std::cout << "Der Lauf wurde in Sekunde " << *a.cutSecond
              << " abgebrochen; das Journal des Brauvorgangs bleibt im Ausgabeordner, ein Lauf mit --out "
              << run.outDir().string() << " setzt ihn fort.\n";
  } else if (!r.stopped) {
    std::cout << "Der Brauvorgang war nach " << a.maxHours << " Stunden noch nicht beendet.\n";
  }
  return 0;
}

#pragma once
// The command line of treberon-tune.
#include <optional>
#include <string>
#include <vector>

namespace treberon::tune {

struct TuneArguments {
  std::string dir;
  std::string log;     // empty: the newest brew log of the folder
  std::string recipe;  // empty: only the fit
  std::optional<double> litres;
  bool apply = false;
  unsigned threads = 0;  // 0: every core
  bool help = false;
};

struct TuneParse {
  std::optional<TuneArguments> arguments;
  std::string error;
};

TuneParse parseTuneArguments(const std::vector<std::string>& args);

// The volume the watts are given for when the brewer names none.
inline constexpr double kAssumedLitres = 25;

inline constexpr const char* kTuneUsage =
    "Aufruf: treberon-tune --dir ORDNER [--log LOGDATEI] [--litres L] [--recipe REZEPT.rzt [--apply]]\n"
    "--dir: der Programmordner des Brauers (Setup, log, Rezepte); nur --apply schreibt hinein\n"
    "--log: ein Brau-Log eines echten Brauvorgangs; ohne --log das neueste log_*.log im Ordner log\n"
    "--litres: die Menge im Kessel; ohne sie gelten watts und loss_w_per_k für 25 L\n"
    "--recipe: sucht die Heizungseinstellungen für diesen Kessel in simulierten Brauvorgängen des Rezepts\n"
    "--apply: schreibt die empfohlenen Einstellungen ins SetupFile (die alte Fassung bleibt als Kopie)\n"
    "--threads: Zahl der Rechenkerne der Suche (Standard: alle)\n";

}  // namespace treberon::tune

#pragma once
// The command line of treberon-sim.
#include <cstdint>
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
  // Where the water boils: 100 °C at sea level, about 1 K less per 300 m.
  double boilingC = 100;
  // A heater relay whose contact has welded: it heats whatever it is told.
  double stuckOn = 0;
};

// A click on a control of the main window at a virtual second.
struct Press {
  std::int64_t second = 0;
  std::string control;
};

struct SimArguments {
  // The brewer's program folder: only read.
  std::string dir;
  // The folder the run writes into (see OutFolder); empty: a new temporary one.
  std::string out;
  std::string recipe;
  std::optional<double> startTempC;  // default: the ambient temperature
  KettleParameters kettle;
  double answerAfterSeconds = 0;
  double maxHours = 12;
  std::string traceFile;
  // The Multistart slots, in order; an empty entry leaves its slot empty.
  std::vector<std::string> queue;
  // Instead of Start: "Timer-Steuerung" confirmed for this virtual second.
  std::optional<std::int64_t> timerStartSecond;
  std::vector<Press> presses;
  // The run breaks off at this virtual second as a crash would: no stop, no
  // shutdown, the brew journal stays for the next run.
  std::optional<std::int64_t> cutSecond;
  bool help = false;
};

// More than this would outrun the virtual clock; a year is plenty.
inline constexpr double kMaxHours = 24.0 * 366;

// The arguments, or the German message that says what is wrong.
struct ParseResult {
  std::optional<SimArguments> arguments;
  std::string error;
};

ParseResult parseArguments(const std::vector<std::string>& args);

// Applies "key=value,..." to the kettle; the German message of the first
// wrong entry, or "" when all were right.
std::string applyKettle(const std::string& list, KettleParameters& k);

inline constexpr const char* kUsage =
    "Aufruf: treberon-sim --dir ORDNER [--out ORDNER] [--recipe DATEI.rzt] [--start-temp C]\n"
    "                     [--kettle SCHLÜSSEL=WERT,...] [--answer-after SEKUNDEN] [--max-hours H] [--trace DATEI]\n"
    "                     [--queue DATEI[,DATEI...]] [--timer-start SEKUNDEN] [--press SEKUNDEN:STEUERELEMENT]...\n"
    "                     [--cut SEKUNDEN]\n"
    "--dir: der Programmordner des Brauers; er wird nur gelesen (Setup, Rezepte), nie beschrieben\n"
    "--out: der Ausgabeordner des Laufs (Temperaturdatei, Logs, Journal); ohne --out ein neuer Ordner\n"
    "       treberon-sim-XXXXXX unter $TMPDIR oder /tmp. Ein vorhandener Ordner muss leer sein oder von\n"
    "       einem früheren Lauf stammen, sonst wird er nicht verwendet; er darf nicht im Programmordner liegen\n"
    "Kessel: litres, watts, cooling_watts, loss_w_per_k, ambient, lag_s, boil_c (Siedepunkt, Standard 100),\n"
    "        stuck_on (1: Heizrelais klebt)\n"
    "--queue: bis zu fünf Rezepte für \"Multistart\" (leerer Eintrag: leerer Platz)\n"
    "--timer-start: \"Timer-Steuerung\" für diese virtuelle Sekunde statt Start\n"
    "--press: klickt ein Steuerelement des Hauptfensters, z. B. 900:BitBtn2 (mehrfach erlaubt)\n"
    "--cut: bricht den Lauf in dieser virtuellen Sekunde ab wie ein Absturz; der nächste Lauf mit\n"
    "       demselben --out fragt, ob der Brauvorgang fortgesetzt wird, und setzt ihn fort\n";

}  // namespace treberon::sim

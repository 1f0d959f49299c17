#pragma once
// The command line of treberon-kettle. The ports are named as the program
// names them: it sends to its "Port-OUT", where the kettle listens, and
// listens on its "Port-IN", where the kettle sends its readings.
#include <optional>
#include <string>
#include <vector>

#include "SimArguments.h"

namespace treberon::kettle {

struct KettleArguments {
  sim::KettleParameters kettle;
  std::optional<double> startTempC;  // default: the ambient temperature
  int portOut = 5000;
  int portIn = 5001;
  std::string host = "127.0.0.1";  // where the readings go
  bool usb = false;                // also a pseudo-terminal as the board's USB port
  bool help = false;
};

struct ParseResult {
  std::optional<KettleArguments> arguments;
  std::string error;  // German, when the arguments are wrong
};

ParseResult parseArguments(const std::vector<std::string>& args);

inline constexpr const char* kUsage =
    "Aufruf: treberon-kettle [--port-out N] [--port-in N] [--host ADRESSE] [--usb]\n"
    "                        [--kettle SCHLÜSSEL=WERT,...] [--start-temp C]\n"
    "Ein Arduino mit Maischkessel in Echtzeit: hört auf \"Port-OUT\" (5000) die Steuerung,\n"
    "heizt und rührt nach ihr und schickt jede Sekunde einen Messwert an ADRESSE (127.0.0.1),\n"
    "\"Port-IN\" (5001). --usb öffnet zusätzlich ein Pseudo-Terminal als USB-Port des Arduino\n"
    "und nennt sein Gerät.\n"
    "Kessel: litres, watts, cooling_watts, loss_w_per_k, ambient, lag_s, stuck_on (wie treberon-sim)\n";

}  // namespace treberon::kettle

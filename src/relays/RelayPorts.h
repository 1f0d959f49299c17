#pragma once
// Everything the relay channels need of the machine.
#include "relays/HidApi.h"
#include "relays/LibFtdi.h"
#include "relays/PlugClient.h"
#include "relays/PortIo.h"
#include "relays/ScriptStarter.h"
#include "core/SerialPort.h"

namespace treberon {

struct RelayPorts {
  PortIo& portIo;           // LPT
  LibFtdi& libftdi;         // Denkovi and SainSmart cards
  SerialPort& kmtronic;     // KMTronic card, a port of its own
  HidApi& hidapi;           // IO-Warrior
  PlugClient& plugs;        // WLAN smart plugs
  ScriptStarter& scripts;   // batch files
};

}  // namespace treberon

#pragma once
// The values the control loops and relay channels use, copied from the
// settings controls by every save (and set by a load where a line says so).
#include <array>
#include <cstdint>
#include <string>

namespace treberon {

struct WorkingCopies {
  std::uint16_t LptPortAddress = 888;
  std::string UsbCardType = "Denkovi";
  int UsbDeviceIndex = 0;
  std::string UsbComPort = "COM3";
  int UsbRelayHeizung = 1;
  int UsbRelayRuehrwerk = 2;
  int UsbRelayPumpe = 3;
  int UsbRelayAlarm = 4;
  // Heizung Ein/Aus, Rührwerk Ein/Aus, Pumpe Ein/Aus, Alarm Ein/Aus.
  std::array<std::string, 8> BatchFiles{};
  double Taktungstemperatur = 2.0;
  double Ueberschwingungsdaempfung = 1.0;
  double SchalthystereseHeizung = 2.0;
  double SchalthystereseKuehlung = 2.0;
  double AufheizrateProMinute = 2.0;
  double AbkuehlrateProMinute = 2.0;
  // 1 "Bei Rasttemperaturüberschreitung", 2 "Bei Rasttemperaturunterschreitung", 0 "Temperaturunabhängig".
  int DefaultRestStartMode = 1;
  int HeaterPulseOnSeconds = 5;
  int HeaterPulseOffSeconds = 5;
};

}  // namespace treberon

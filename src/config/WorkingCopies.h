#pragma once
// The values the control loops and relay channels use, copied from the
// settings controls by every save (and set by a load where a line says so).
#include <array>
#include <cstdint>
#include <string>

namespace treberon {

// The relay channels keep theirs beside them (RelaySettings).
struct WorkingCopies {
  double Taktungstemperatur = 2.0;
  double Ueberschwingungsdaempfung = 1.0;
  double SchalthystereseHeizung = 2.0;
  double SchalthystereseKuehlung = 2.0;
  double AufheizrateProMinute = 2.0;
  double AbkuehlrateProMinute = 2.0;
  // The default start mode as a number (restStartModeOfNumber): 1 above, 2 below, 0 independent.
  int DefaultRestStartMode = 1;
  int HeaterPulseOnSeconds = 5;
  int HeaterPulseOffSeconds = 5;
};

}  // namespace treberon

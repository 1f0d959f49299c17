#pragma once
// The controls of one rest row that the process reads and writes, found
// once by name ("Solltempwahl" + n …).
#include <array>
#include <string>

#include "core/Form.h"
#include "core/ParsedText.h"

namespace treberon {

struct RestControls {
  CheckBox* enabled = nullptr;   // Rastwahl
  Edit* target = nullptr;        // Solltempwahl, °C
  Edit* duration = nullptr;      // Solldauerwahl, rest time unit
  CheckBox* brewerCall = nullptr;  // Brauerrufwahl
  CheckBox* stirrer = nullptr;   // Ruehrwerkwahl
  Edit* message = nullptr;       // RastMeldeWahl
  Control* mode = nullptr;       // RastTypBtn: the start mode is its text
  ComboBox* heatFunction = nullptr;   // ZF_HA, may be missing
  ComboBox* restFunction = nullptr;   // ZF_RA
  ComboBox* endFunction = nullptr;    // ZF_RE
  Edit* remaining = nullptr;     // Edit21 … Edit30
  Label* remainingUnit = nullptr;  // Label26 … Label35
  Gauge* gauge = nullptr;        // Gauge1 … Gauge10

  int targetC() const;
  // The duration as a number (0 when the field holds none).
  int durationUnits() const;
  int remainingUnits() const;

 private:
  mutable ParsedText<int> targetNumber_;
  mutable ParsedText<int> durationNumber_;
  mutable ParsedText<int> remainingNumber_;
};

using RestTable = std::array<RestControls, 11>;  // index 1 … 10

RestTable findRestControls(Form& form1);

}  // namespace treberon

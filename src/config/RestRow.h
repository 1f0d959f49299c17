#pragma once
// One rest of the mash schedule: the controls of row N, named field prefix
// + N ("Solltempwahl" + "3"). The controls hold what the brewer entered; a
// brew takes its rest plan from them.
#include <string>

#include "core/Form.h"

namespace treberon {

// The ranges of the whole-number fields: the target in °C, durations and
// stirrer times in their units.
inline constexpr long long kMaxTargetC = 110;
inline constexpr long long kMaxTime = 9999;

// The field prefixes; a control is found by prefix + row number.
namespace restfield {
inline constexpr const char* Rastwahl = "Rastwahl";
inline constexpr const char* Solltempwahl = "Solltempwahl";
inline constexpr const char* Solldauerwahl = "Solldauerwahl";
inline constexpr const char* Brauerrufwahl = "BrauerrufWahl";
inline constexpr const char* Ruehrwerkwahl = "RuehrwerkWahl";
inline constexpr const char* RWEinWahl = "RWEinWahl";
inline constexpr const char* RWAusWahl = "RWAusWahl";
inline constexpr const char* RastMeldeWahl = "RastMeldeWahl";
inline constexpr const char* RastNameWahl = "RastNameWahl";
inline constexpr const char* RastTypBtn = "RastTypBtn";
inline constexpr const char* ZF_HA = "ZF_HA";
inline constexpr const char* ZF_RA = "ZF_RA";
inline constexpr const char* ZF_RE = "ZF_RE";
}  // namespace restfield

// The name of field `prefix` in row `n`.
std::string restControlName(const char* prefix, int n);

struct RestRow {
  RestRow(const Form& form1, int n);

  int number;
  CheckBox& Rastwahl;        // takes part; its caption shows the rest's name
  Edit& Solltempwahl;        // target, °C
  Edit& Solldauerwahl;       // duration, rest time unit
  CheckBox& Brauerrufwahl;   // brewer call at the end
  CheckBox& Ruehrwerkwahl;   // stirrer in intervals
  Edit& RWEinWahl;           // stirrer on time; its tag is the whole-number copy
  Edit& RWAusWahl;           // stirrer off time; likewise
  Edit& RastMeldeWahl;       // text of the brewer call
  Edit& RastNameWahl;        // name of the rest
  BitBtn& RastTypBtn;        // start mode, held as its text
  ComboBox& ZF_HA;           // extra function at the start of heating or cooling
  ComboBox& ZF_RA;           // at the start of the rest phase
  ComboBox& ZF_RE;           // at the end of the rest phase
};

}  // namespace treberon

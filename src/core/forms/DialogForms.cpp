// The two start dialogs: "Timer-Steuerung" (Form2) with the target moment,
// and "Multistart" (Form3) with its five recipe slots.
#include <array>

#include "core/forms/Form1Parts.h"
#include "core/forms/Declare.h"

namespace treberon::forms {

using namespace declare;

void declareForm2Schedule(std::vector<ControlDecl>& c) {
  // The pickers hold the date as "dd.mm.yyyy" and the time of day as "hh:mm:ss".
  c.push_back(label("DateLabel", "", {12, 16, 60, 16}, "Datum:"));
  c.push_back(datePicker("DateTimePicker1", "", {80, 12, 110, 21}));
  c.push_back(label("TimeLabel", "", {12, 46, 60, 16}, "Zeit:"));
  c.push_back(timePicker("DateTimePicker2", "", {80, 42, 110, 21}));
  c.push_back(bitBtn("BitBtn1", "", {40, 184, 96, 28}, "OK"));
  c.push_back(bitBtn("BitBtn2", "", {160, 184, 96, 28}, "Abbrechen"));
}

void declareForm3Queue(std::vector<ControlDecl>& c) {
  // Row n: its slot, "Hinzufügen" and "Löschen".
  const std::array<const char*, 5> add = {"Button1", "Button4", "Button5", "Button8", "Button10"};
  const std::array<const char*, 5> remove = {"Button2", "Button3", "Button6", "Button7", "Button9"};
  for (int row = 0; row < 5; ++row) {
    const int top = 12 + row * 38;
    c.push_back(edit("Edit" + std::to_string(row + 1), "", {12, top, 380, 21}).readOnly());
    c.push_back(button(add[static_cast<std::size_t>(row)], "", {400, top - 2, 82, 25}, "Hinzufügen"));
    c.push_back(button(remove[static_cast<std::size_t>(row)], "", {488, top - 2, 82, 25}, "Löschen"));
  }
  c.push_back(bitBtn("BitBtn1", "", {186, 218, 96, 28}, "OK"));
  c.push_back(bitBtn("BitBtn2", "", {300, 218, 96, 28}, "Abbrechen"));
}

}  // namespace treberon::forms

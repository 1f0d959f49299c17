#pragma once
// The keyboard filters of the input fields. In both, Enter is swallowed and
// moves the focus to the next control (which runs the field's exit check).
#include "core/Controls.h"

namespace treberon {

// Digits 0 … 9 and the control keys (Backspace, Tab, Delete …) but Ctrl+V
// only: no sign, no decimal point, no pasting.
void numericKeyFilter(Control& field, char32_t& key);  // Solltempwahl1KeyPress
// Every key passes.
void textKeyFilter(Control& field, char32_t& key);     // Edit93KeyPress

void attachNumericKeyFilter(Control& field);
void attachTextKeyFilter(Control& field);

}  // namespace treberon

#pragma once
// The main window is declared in parts, one per area; each appends its
// controls in the order they are created.
#include <vector>

#include "core/Controls.h"

namespace treberon::forms {

void declareForm1Frame(std::vector<ControlDecl>& controls);
void declareForm1RestTable(std::vector<ControlDecl>& controls);
void declareForm1Temperature(std::vector<ControlDecl>& controls);
void declareForm1RelayPages(std::vector<ControlDecl>& controls);
void declareForm1SettingsPages(std::vector<ControlDecl>& controls);
void declareForm1RemotePage(std::vector<ControlDecl>& controls);
void declareForm1LogPages(std::vector<ControlDecl>& controls);
void declareForm1Process(std::vector<ControlDecl>& controls);
void declareForm1ManualPanel(std::vector<ControlDecl>& controls);
void declareForm1KbhImport(std::vector<ControlDecl>& controls);

// The sensor start options of the timer dialog Form2.
void declareForm2SensorStart(std::vector<ControlDecl>& controls);
// The target moment and the buttons of Form2 ("Timer-Steuerung").
void declareForm2Schedule(std::vector<ControlDecl>& controls);
// The five recipe slots and the buttons of Form3 ("Multistart").
void declareForm3Queue(std::vector<ControlDecl>& controls);
// The names of the Arduino extra functions, dialog Form4.
void declareForm4FunctionNames(std::vector<ControlDecl>& controls);

}  // namespace treberon::forms

#pragma once
// The declarations of the program's windows. Each window is declared once;
// the engine builds its model from it and the front end renders it.
#include "core/Form.h"

namespace treberon::forms {

FormDecl form1();  // "Treberon V01.62B", the main window
FormDecl form2();  // "Timer-Steuerung"
FormDecl form3();  // "Multistart"
FormDecl form4();  // "Funktionsbezeichnungen"

// Captions the program compares against.
inline constexpr const char* kMainCaption = "Treberon V01.62B";
inline constexpr const char* kSimulationOff = "Simulation Ein";  // offers to switch it on
inline constexpr const char* kSimulationOn = "Simulation Aus";

}  // namespace treberon::forms

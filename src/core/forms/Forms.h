#pragma once
// The declarations of the program's windows. Each window is declared once;
// the engine builds its model from it and the front end renders it.
#include <string>

#include "core/Form.h"

namespace treberon::forms {

FormDecl form1();  // "Treberon V01.62B", the main window
FormDecl form2();  // "Timer-Steuerung"
FormDecl form3();  // "Multistart"
FormDecl form4();  // "Funktionsbezeichnungen"

// "Treberon V01.62B": the version of the build (its major number in two digits).
std::string mainCaption(const std::string& version);

// Captions the program compares against.
inline const std::string kMainCaption = mainCaption(TREBERON_VERSION);
inline constexpr const char* kSimulationOff = "Simulation Ein";  // offers to switch it on
inline constexpr const char* kSimulationOn = "Simulation Aus";

}  // namespace treberon::forms

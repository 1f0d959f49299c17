/*
 * Builds the declarations of four windows and the caption of the main one. Each builder starts
 * from an empty FormDecl, sets name, caption and client size, then hands the one control list to
 * its declare functions in turn; they append, so call order is list order.
 */
#include "core/forms/Forms.h"

#include "core/forms/Form1Parts.h"

namespace treberon::forms {

// "1.62" splits at the point into "1" and ".62" and gives "Treberon V01.62B"; "2", without a
// point, gives "Treberon V02.00B".
std::string mainCaption(const std::string& version) {
  const auto dot = version.find('.');
  std::string major = version.substr(0, dot);
  // Pads only; a major number of two or more digits stays whole.
  if (major.size() < 2) major.insert(0, 2 - major.size(), '0');
  return "Treberon V" + major + (dot == std::string::npos ? std::string(".00") : version.substr(dot)) + "B";
}

FormDecl form1() {
  FormDecl f;
  f.name = "Form1";
  f.caption = "Treberon";  // the program sets its caption at startup
  f.clientWidth = 977;
  f.clientHeight = 632;
  declareForm1Frame(f.controls);
  declareForm1RestTable(f.controls);
  declareForm1Temperature(f.controls);
  declareForm1RelayPages(f.controls);
  declareForm1SettingsPages(f.controls);
  declareForm1RemotePage(f.controls);
  declareForm1LogPages(f.controls);
  declareForm1Process(f.controls);
  declareForm1ManualPanel(f.controls);
  declareForm1KbhImport(f.controls);
  return f;
}

FormDecl form2() {
  FormDecl f;
  f.name = "Form2";
  f.caption = "Timer-Steuerung";
  f.clientWidth = 296;
  f.clientHeight = 246;
  declareForm2Schedule(f.controls);
  declareForm2SensorStart(f.controls);
  return f;
}

FormDecl form3() {
  FormDecl f;
  f.name = "Form3";
  f.caption = "Multistart";
  f.clientWidth = 582;
  f.clientHeight = 265;
  declareForm3Queue(f.controls);
  return f;
}

FormDecl form4() {
  FormDecl f;
  f.name = "Form4";
  f.caption = "Funktionsbezeichnungen";
  f.clientWidth = 500;
  f.clientHeight = 250;
  declareForm4FunctionNames(f.controls);
  return f;
}

}  // namespace treberon::forms

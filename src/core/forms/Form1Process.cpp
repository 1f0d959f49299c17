// The overall display of a running brew inside Panel3, beside the view
// selector Button31.
#include "core/forms/Declare.h"
#include "core/forms/Form1Parts.h"

namespace treberon::forms {

using namespace declare;

void declareForm1Process(std::vector<ControlDecl>& c) {
  c.push_back(edit("Edit53", "Panel3", {120, 9, 50, 21}, "0").readOnly().hint("Verbleibende Zeit"));
  c.push_back(label("Label60", "Panel3", {174, 12, 28, 16}, "min."));
  c.push_back(gauge("Gauge11", "Panel3", {206, 9, 172, 21}).range(0, 100, 0));
  c.push_back(panel("Panel5", "Panel3", {120, 7, 258, 26}).hidden().hint("Voraussichtliches Ende der Rasten"));
}

}  // namespace treberon::forms

// The manual panel Panel12 of the sheet "Brauprozess": per load its switch
// and its toggle between automatic and manual control, in the order of the
// status pictures. The simulation switch Button20 sits at its foot.
#include "core/forms/Declare.h"
#include "core/forms/Form1Parts.h"

namespace treberon::forms {

using namespace declare;

namespace {

constexpr int kSwitchX = 16;
constexpr int kToggleX = 200;
constexpr int kFirstRowY = 64;
constexpr int kRowPitch = 40;

}  // namespace

void declareForm1ManualPanel(std::vector<ControlDecl>& c) {
  const char* p = "Panel12";
  c.push_back(label("LabelManualSwitches", p, {kSwitchX, 14, 170, 16}, "Schalten von Hand:"));
  c.push_back(label("LabelManualToggles", p, {kToggleX, 14, 300, 16}, "Steuerung während des Brauprozesses:"));
  struct Row { const char* manualSwitch; const char* caption; const char* toggle; };
  const Row rows[] = {{"Button9", "Heizung Ein", "Button13"},
                      {"Button8", "Rührwerk Ein", "Button14"},
                      {"Button10", "Kühlung Ein", "Button15"},
                      {"Button11", "Alarm Ein", "Button16"}};
  for (int i = 0; i < 4; ++i) {
    const int y = kFirstRowY + kRowPitch * i;
    c.push_back(button(rows[i].manualSwitch, p, {kSwitchX, y, 160, 30}, rows[i].caption)
                    .hint("Last von Hand ein- oder ausschalten"));
    c.push_back(button(rows[i].toggle, p, {kToggleX, y, 90, 30}, "Manuell").disabled()
                    .hint("Manuell: die Last aus der Automatik nehmen und von Hand schalten\r\n"
                          "Auto: die Last wieder der Automatik übergeben"));
  }
}

}  // namespace treberon::forms

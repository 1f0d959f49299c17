// The rest table of the sheet "Brauprozess": column headings (Panel10), the
// ten rest rows (Panel11), their tools (Panel15), remaining time (Panel8)
// and progress (Panel9); over them the text view with the rest names and
// brewer-call texts (Panel13) and the extra functions (Panel14). Also the
// progress view switch Button31 and the sensor start options of Form2,
// which the start settings keep.
#include <string>

#include "core/RestStartModeText.h"
#include "core/forms/Declare.h"
#include "core/forms/Form1Parts.h"

namespace treberon::forms {

using namespace declare;

namespace {

constexpr int kRows = 10;
constexpr int kHeadingTop = 104;
constexpr int kRowsTop = 130;
constexpr int kRowsHeight = 392;
constexpr int kRowPitch = 39;
// Overlay panels start at the headings, so their rows sit lower by this.
constexpr int kOverlayShift = kRowsTop - kHeadingTop;
// The overlays end where the manual panel ends, so it covers all rows.
constexpr int kOverlayHeight = kRowsTop - kHeadingTop + kRowsHeight + 2;
// The tick squares of the enable boxes stay free in the text view.
constexpr int kTextViewLeft = 24;

// Top of the fields of row n inside a rows panel.
int rowTop(int n) { return 10 + (n - 1) * kRowPitch; }

std::string named(const char* prefix, int n) { return prefix + std::to_string(n); }

const char* kModeHint =
    "Feuer : Raststart bei Rasttemperaturüberschreitung\r\n"
    "Uhr   : Raststart bei Temperaturunabhängig\r\n"
    "Eis   : Raststart bei Rasttemperaturunterschreitung";

void declareHeadings(std::vector<ControlDecl>& c) {
  c.push_back(panel("Panel10", "TabSheet1", {0, kHeadingTop, 769, 24}));
  struct Heading { const char* name; int left; int width; const char* caption; };
  const Heading headings[] = {
      {"RestHeadingName", 24, 110, "Rast"},          {"RestHeadingTarget", 142, 50, "Soll °C"},
      {"RestHeadingDuration", 196, 60, "Dauer"},      {"RestHeadingCall", 276, 36, "Ruf"},
      {"RestHeadingStirrer", 312, 40, "Rührw."},      {"RestHeadingOn", 356, 40, "Ein"},
      {"RestHeadingOff", 402, 40, "Aus"},             {"RestHeadingMode", 482, 36, "Start"},
      {"RestHeadingTools", 520, 108, "Bearbeiten"},   {"RestHeadingRemaining", 634, 60, "Restzeit"},
      {"RestHeadingProgress", 698, 70, "Fortschritt"},
  };
  for (const Heading& h : headings) c.push_back(label(h.name, "Panel10", {h.left, 4, h.width, 16}, h.caption));
}

void declareRows(std::vector<ControlDecl>& c) {
  c.push_back(panel("Panel11", "TabSheet1", {0, kRowsTop, 478, kRowsHeight}));
  for (int n = 1; n <= kRows; ++n) {
    const int y = rowTop(n);
    const std::string rest = named("Rast ", n);
    c.push_back(checkBox(named("Rastwahl", n), "Panel11", {6, y, 134, 21}, rest).hint(rest));
    c.push_back(edit(named("Solltempwahl", n), "Panel11", {146, y, 36, 21}, "20"));
    c.push_back(edit(named("Solldauerwahl", n), "Panel11", {196, y, 44, 21}, "60"));
    // Label4 … Label13: the rest time unit.
    c.push_back(label(named("Label", 3 + n), "Panel11", {243, y + 3, 28, 16}, "min."));
    c.push_back(checkBox(named("Brauerrufwahl", n), "Panel11", {284, y + 1, 20, 20}).hint("Brauerruf am Ende der Rast"));
    c.push_back(checkBox(named("Ruehrwerkwahl", n), "Panel11", {322, y + 1, 20, 20})
                    .hint("Rührwerk während der Rast im Intervall"));
    c.push_back(edit(named("RWEinWahl", n), "Panel11", {352, y, 40, 21}, "60").hint("Rührwerk Einschaltzeit"));
    c.push_back(edit(named("RWAusWahl", n), "Panel11", {398, y, 40, 21}, "60").hint("Rührwerk Ausschaltzeit"));
    // Label37 … Label46: the stirrer time unit.
    c.push_back(label(named("Label", 36 + n), "Panel11", {441, y + 3, 30, 16}, "sek."));
  }
}

void declareRowTools(std::vector<ControlDecl>& c) {
  c.push_back(panel("Panel15", "TabSheet1", {480, kRowsTop, 150, kRowsHeight}));
  for (int n = 1; n <= kRows; ++n) {
    const int y = rowTop(n) - 2;
    c.push_back(bitBtn(named("RastTypBtn", n), "Panel15", {4, y, 30, 25}, restStartModeText(RestStartMode::AboveTarget))
                    .picture("Graphics/Feuer.bmp").pictureOnly().hint(kModeHint));
    c.push_back(button(named("PlusBtn", n), "Panel15", {40, y, 25, 25}, "+").hint("Rast einfügen"));
    c.push_back(button(named("XBtn", n), "Panel15", {67, y, 25, 25}, "X").hint("Rast löschen"));
    if (n < kRows) {
      c.push_back(button(named("DwnBtn", n), "Panel15", {94, y, 25, 25}, "▼").hint("Rast nach unten schieben"));
    }
    if (n > 1) {
      c.push_back(button(named("UpBtn", n), "Panel15", {121, y, 25, 25}, "▲").hint("Rast nach oben schieben"));
    }
  }
}

void declareProgress(std::vector<ControlDecl>& c) {
  c.push_back(panel("Panel8", "TabSheet1", {632, kRowsTop, 62, kRowsHeight}));
  c.push_back(panel("Panel9", "TabSheet1", {696, kRowsTop, 73, kRowsHeight}));
  for (int n = 1; n <= kRows; ++n) {
    const int y = rowTop(n);
    c.push_back(edit(named("Edit", 20 + n), "Panel8", {2, y, 33, 21}, "0").readOnly());
    c.push_back(label(named("Label", 25 + n), "Panel8", {37, y + 3, 24, 16}, "min."));
    c.push_back(gauge(named("Gauge", n), "Panel9", {3, y, 66, 21}).range(0, 100, 0));
  }
}

void declareTextView(std::vector<ControlDecl>& c) {
  c.push_back(panel("Panel13", "TabSheet1", {kTextViewLeft, kHeadingTop, 769 - kTextViewLeft, kOverlayHeight}).hidden());
  c.push_back(label("RestHeadingRestName", "Panel13", {2, 4, 130, 16}, "Rastname"));
  c.push_back(label("RestHeadingCallText", "Panel13", {138, 4, 300, 16}, "Brauerruftext"));
  for (int n = 1; n <= kRows; ++n) {
    const int y = kOverlayShift + rowTop(n);
    c.push_back(edit(named("RastNameWahl", n), "Panel13", {2, y, 130, 21}, "Rast").hidden());
    c.push_back(edit(named("RastMeldeWahl", n), "Panel13", {138, y, 600, 21}).hidden());
  }
}

void declareExtraFunctions(std::vector<ControlDecl>& c) {
  c.push_back(panel("Panel14", "TabSheet1", {142, kHeadingTop, 627, kOverlayHeight}).hidden());
  c.push_back(label("ExtraFunctionHeadings", "Panel14", {6, 4, 440, 16},
                    "Start Heiz-/Kühlphase        Start Rastphase                   Ende Rastphase"));
  std::vector<std::string> functions = {"keine Funktion"};
  for (int k = 1; k <= 10; ++k) functions.push_back(named("Funktion ", k));
  const char* hint = "Startbedingung für Arduinofunktion";
  for (int n = 1; n <= kRows; ++n) {
    const int y = kOverlayShift + rowTop(n);
    c.push_back(comboBox(named("ZF_HA", n), "Panel14", {6, y, 136, 21}).items(functions).itemIndex(0).hint(hint));
    c.push_back(comboBox(named("ZF_RA", n), "Panel14", {148, y, 136, 21}).items(functions).itemIndex(0).hint(hint));
    c.push_back(comboBox(named("ZF_RE", n), "Panel14", {290, y, 136, 21}).items(functions).itemIndex(0).hint(hint));
  }
  const char* closeHint = "Arduino-Zusatzfunktionen schließen";
  c.push_back(bitBtn("BitBtn67", "Panel14", {446, kOverlayShift + rowTop(1), 170, 28}, "Funktionen benennen")
                  .hint(closeHint));
  c.push_back(bitBtn("BitBtn66", "Panel14", {446, kOverlayShift + rowTop(2), 170, 28}, "Schließen").hint(closeHint));
}

}  // namespace

void declareForm1RestTable(std::vector<ControlDecl>& c) {
  declareHeadings(c);
  declareRows(c);
  declareRowTools(c);
  declareProgress(c);
  // The overlays come last, so they lie over the rows.
  declareTextView(c);
  declareExtraFunctions(c);
  // The progress view of the total display; its caption is kept in the start settings.
  c.push_back(button("Button31", "Panel3", {4, 8, 110, 25}, "Gesamtrast"));
}

void declareForm4FunctionNames(std::vector<ControlDecl>& c) {
  // Two columns of five: functions 1 to 5 left, 6 to 10 right.
  for (int k = 1; k <= 10; ++k) {
    const int x = k <= 5 ? 16 : 256;
    const int y = 16 + ((k - 1) % 5) * 34;
    c.push_back(label(named("Label", k), "", {x, y + 3, 80, 16}, named("Funktion ", k)));
    c.push_back(edit(named("Edit", k), "", {x + 84, y, 140, 21}, named("Funktion ", k)));
  }
  c.push_back(bitBtn("BitBtn1", "", {150, 196, 90, 30}, "OK"));
  c.push_back(bitBtn("BitBtn2", "", {260, 196, 90, 30}, "Abbrechen"));
}

void declareForm2SensorStart(std::vector<ControlDecl>& c) {
  c.push_back(label("LeadTimeLabel", "", {12, 78, 170, 16}, "Vorlaufzeit für Sensorstart:"));
  c.push_back(edit("Edit2", "", {184, 74, 40, 21}, "10"));
  c.push_back(label("LeadTimeUnitLabel", "", {230, 78, 30, 16}, "sek."));
  c.push_back(checkBox("CheckBox1", "", {12, 108, 270, 18}, "Digitemp.bat mit starten"));
  c.push_back(checkBox("CheckBox2", "", {12, 130, 270, 18}, "Digitemp_variabel.bat mit starten"));
  c.push_back(checkBox("CheckBox3", "", {12, 152, 270, 18}, "Externe_Sensorsoftware.bat mit starten"));
}

}  // namespace treberon::forms

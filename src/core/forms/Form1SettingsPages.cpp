// The settings pages of the sheet "Einstellungen": "Basisparameter", "Optik",
// "Rührwerkparameter", "Erweiterte Parameter" and the Arduino page of the
// relay settings. The relay pages themselves are declared beside the relay
// channels.
#include <string>

#include "core/forms/Declare.h"
#include "core/forms/Form1Parts.h"
#include "core/NetworkDefaults.h"
#include "core/RestStartModeText.h"
#include "core/forms/ListItems.h"
#include "core/TemperatureSource.h"

namespace treberon::forms {

using namespace declare;

namespace {

// Two columns of label and field. A left label has 160 - 12 - 4 = 144 pixels, a right one 572 -
// 404 - 4 = 164; a longer caption needs a wider column, and that moves every field set at kFieldX
// or kRightFieldX.
constexpr int kLabelX = 12;
constexpr int kFieldX = 160;
constexpr int kRightLabelX = 404;
constexpr int kRightFieldX = 572;
// The widest lists of the left column, their texts whole in our font.
constexpr int kWideFieldWidth = 220;

// A label and its field on one row; the label ends before the field.
void row(std::vector<ControlDecl>& c, const char* labelName, const char* caption, const char* sheet, int x, int y) {
  // The field column follows from an exact match with kRightLabelX; any other x gets the left
  // field column. Only the label is added here, so the caller appends the field itself at the same
  // y.
  const int fieldX = x == kRightLabelX ? kRightFieldX : kFieldX;
  // Three pixels down brings the 16 pixel label level with the middle of a 21 pixel field.
  c.push_back(label(labelName, sheet, {x, y + 3, fieldX - x - 4, 16}, caption));
}

// Shared by the switch-on and switch-off delay, so both offer the same texts. Their preset "0
// Sekunden" has to stay an entry here.
const std::vector<std::string> kStirrerDelays = {"0 Sekunden", "5 Sekunden", "10 Sekunden", "30 Sekunden",
                                                 "1 Minute",   "2 Minuten",  "5 Minuten"};

}  // namespace

// Fills the upper rows of "TabSheet6", y 12 to 96, and its group boxes. declareForm1SettingsPages
// goes on with the same sheet at y 124, so moving a row here can run into controls declared there.
void declareForm1Temperature(std::vector<ControlDecl>& c) {
  const char* s = "TabSheet6";  // "Basisparameter"
  row(c, "Label129", "Temperaturkorrekturwert:", s, kLabelX, 12);
  // The presets 0.0 here and 1.0 for the factor below are the neutral ones: adding nothing and
  // multiplying by one leave a measured value as it is.
  c.push_back(edit("Edit93", s, {kFieldX, 12, 60, 21}, "0.0").hint("Korrekturwert in °C, von -5 bis 5"));
  row(c, "Label130", "Temperaturkorrekturfaktor:", s, kLabelX, 40);
  c.push_back(edit("Edit94", s, {kFieldX, 40, 60, 21}, "1.0").hint("Korrekturfaktor, von 0.5 bis 2"));
  row(c, "Label131", "Temperaturmessung:", s, kLabelX, 68);
  // Preset and items come from the same array, so the preset is in the list even when the wording
  // changes.
  c.push_back(comboBox("ComboBox39", s, {kFieldX, 68, 140, 21}, kTemperatureSourceTexts[0])
                  .items({kTemperatureSourceTexts.begin(), kTemperatureSourceTexts.end()}).hint("Temperaturmessung"));
  row(c, "Label133", "Temperatur-Textdatei:", s, kLabelX, 96);
  c.push_back(edit("Edit62", s, {kFieldX, 96, 140, 21}, "log.txt")
                  .hint("Name der Textdatei im Ordner Temperatur, in die der Sensor schreibt"));

  // Wide enough for the start buttons and their autostart boxes in our font,
  // above the wide lists of the left column.
  c.push_back(groupBox("GroupBox20", s, {308, 34, 440, 88}, "Temperaturmessung über Textdatei"));
  const char* autostartHint = "Startet die zugeordnete Batch-Datei beim Start.";
  struct Autostart { const char* caption; const char* button; const char* box; };
  // Each row ties one batch file's button to its autostart box, so the loop below can't pair them
  // wrongly.
  const Autostart autostarts[] = {{"Digitemp.bat starten", "Button26", "CheckBox38"},
                                  {"Digitemp_variabel.bat starten", "Button27", "CheckBox39"},
                                  {"Externe_Sensorsoftware.bat starten", "Button28", "CheckBox40"}};
  // Rows start at y 16, 38 and 60 within the group box; the last button ends at 82 of its 88
  // pixels, so a fourth row needs a taller box. The check box is 4 pixels lower in height and
  // starts 2 further down, which puts both on one middle line.
  for (int i = 0; i < 3; ++i) {
    c.push_back(button(autostarts[i].button, "GroupBox20", {8, 16 + 22 * i, 212, 22}, autostarts[i].caption)
                    .hint("Startet die zugeordnete Batch-Datei.\r\nIhre Meldungen stehen in log/Sensor.log."));
    c.push_back(checkBox(autostarts[i].box, "GroupBox20", {228, 18 + 22 * i, 200, 18}, "Autostart bei Programmstart")
                    .hint(autostartHint));
  }

  // The DS18B20 of Externe_Sensorsoftware.bat, shown with "Textdatei" where
  // the Digitemp box stands with "DIGITEMP": beside the wide lists, under
  // "Brau-Log-Datei schreiben". The lists are filled by the program.
  c.push_back(groupBox("GroupBoxW1", s, {384, 150, 364, 118}, "DS18B20 für Externe_Sensorsoftware.bat").hidden());
  // Positions inside a group box count from the box, not from the sheet. This box covers x 384 to
  // 748 and y 150 to 268, the Digitemp box x 300 to 748 and y 176 to 268: they overlap, so only
  // one of them can be visible at a time.
  c.push_back(label("LabelW1Sensor", "GroupBoxW1", {8, 19, 52, 16}, "Sensor:"));
  c.push_back(comboBox("ComboBoxW1Sensor", "GroupBoxW1", {62, 16, 214, 21})
                  .hint("Der DS18B20, den Externe_Sensorsoftware.bat liest, mit seinem Messwert"));
  c.push_back(button("ButtonW1Search", "GroupBoxW1", {282, 15, 74, 23}, "Suchen")
                  .hint("Sucht die DS18B20 am 1-Wire-Bus und liest sie einmal"));
  c.push_back(label("LabelW1Interval", "GroupBoxW1", {8, 45, 52, 16}, "Takt:"));
  c.push_back(comboBox("ComboBoxW1Interval", "GroupBoxW1", {62, 42, 64, 21})
                  .hint("Abstand der Messungen in Sekunden"));
  c.push_back(label("LabelW1Offset", "GroupBoxW1", {140, 45, 70, 16}, "Korrektur:"));
  c.push_back(comboBox("ComboBoxW1Offset", "GroupBoxW1", {212, 42, 64, 21})
                  .hint("Wird zu jedem Messwert des Sensors addiert, in Zehntelgrad"));
  c.push_back(label("LabelW1Unit", "GroupBoxW1", {280, 45, 20, 16}, "K"));
  // Text shown until the program puts in its own; 46 pixels of height leave room for more than one
  // line.
  c.push_back(label("LabelW1State", "GroupBoxW1", {8, 68, 348, 46}, "Die DS18B20 werden gesucht …"));

  // The headings of its one label stand over the three lists; label and
  // box are wide enough for the headings in our font.
  c.push_back(groupBox("GroupBox21", s, {300, 176, 448, 92}, "Digitemp Steuerung"));
  // One label carries all three headings, spaced by blanks to stand over the lists at x 10, 138
  // and 350. Moving a list or changing the font means counting the blanks anew.
  c.push_back(label("Label139", "GroupBox21", {10, 16, 410, 16},
                    "COM-Port:                      Meß-Takt:                                                Sensor: "));
  c.push_back(comboBox("ComboBox42", "GroupBox21", {10, 34, 80, 21}, "COM1").items(numberedList("COM", 10)));
  c.push_back(comboBox("ComboBox41", "GroupBox21", {138, 34, 140, 21}, "5 Sekunde Takt")
                  .items({"5 Sekunde Takt", "10 Sekunde Takt", "30 Sekunde Takt", "60 Sekunde Takt", "5 Minuten Takt",
                          "10 Minuten Takt", "30 Minuten Takt", "60 Minuten Takt"}));
  // "ungenutzt" comes first, so an entry's position equals its sensor number: "Sensor 1" is at 1,
  // "Sensor 9" at 9. An entry put in before them would shift that.
  c.push_back(comboBox("ComboBox76", "GroupBox21", {350, 34, 90, 21}, "Sensor 1")
                  .items({"ungenutzt", "Sensor 1", "Sensor 2", "Sensor 3", "Sensor 4", "Sensor 5", "Sensor 6",
                          "Sensor 7", "Sensor 8", "Sensor 9"}));
  c.push_back(checkBox("CheckBox50", "GroupBox21", {10, 64, 420, 18},
                       "Alte Digitemp-Version für 9097E oder Velmar Schaltung verwenden")
                  .hint("Alte Digitemp-Version für 9097E oder Velmar Schaltung verwenden"));
}

// Appends to the list it is given and clears nothing, so it can follow the other declare
// functions. After the rest of "TabSheet6" it fills four more sheets, each control naming its
// sheet or group box as parent by string.
void declareForm1SettingsPages(std::vector<ControlDecl>& c) {
  // "Basisparameter", the rest of it.
  const char* basis = "TabSheet6";
  // The two wide lists stand above the Digitemp box.
  row(c, "Label140", "Relaisverwendung:", basis, kLabelX, 124);
  // With 220 pixels the list ends at x 380, just short of the DS18B20 box at 384. The next wide
  // list ends at y 173, above the Digitemp box that starts at x 300, y 176; the fields further
  // down must therefore end before x 300.
  c.push_back(comboBox("ComboBox28", basis, {kFieldX, 124, kWideFieldWidth, 21}, "Heizung, Rührwerk, Kühlung, Alarm")
                  .items({"Heizung, Rührwerk, Kühlung, Alarm", "Heizung, Rührwerk, Pumpe, Alarm"})
                  .hint("Auswahl möglicher Hardwarekomponenten"));
  row(c, "Label143", "Raststart Standard:", basis, kLabelX, 152);
  // Preset and entries are made by the same function as the texts used for the modes, so they
  // match letter for letter.
  c.push_back(comboBox("ComboBox31", basis, {kFieldX, 152, kWideFieldWidth, 21},
                       restStartModeText(RestStartMode::AboveTarget))
                  .items({restStartModeText(RestStartMode::AboveTarget), restStartModeText(RestStartMode::Independent),
                          restStartModeText(RestStartMode::BelowTarget)}));
  row(c, "Label142", "Rastzeit-Einheit:", basis, kLabelX, 180);
  c.push_back(comboBox("ComboBox30", basis, {kFieldX, 180, 100, 21}, "Minuten").items({"Minuten", "Stunden"}));
  row(c, "Label144", "Kochtemperatur:", basis, kLabelX, 208);
  // Listed from hot to cool; the preset "99" is the second entry, not the first.
  c.push_back(comboBox("ComboBox34", basis, {kFieldX, 208, 60, 21}, "99")
                  .items({"100", "99", "98", "97", "96", "95", "94"}).hint("Siedetemperatur der Kochrasten in °C"));
  // kRightLabelX makes row() use the right field column, so the field has to be placed at
  // kRightFieldX to stand beside its label.
  row(c, "Label145", "Logging-Takt:", basis, kRightLabelX, 12);
  c.push_back(comboBox("ComboBox33", basis, {kRightFieldX, 12, 120, 21}, "5 Sekunden")
                  .items({"5 Sekunden", "30 Sekunden", "1 Minute", "5 Minuten"})
                  .hint("Takt in dem der Prozessstatus im Log-File \r\ngeloggt wird."));
  // Fits the gap between the text file box, which ends at y 122, and the DS18B20 box, which starts
  // at 150: 130 + 18 = 148.
  c.push_back(checkBox("CheckBox32", basis, {kRightLabelX, 130, 250, 18}, "Brau-Log-Datei schreiben").checked()
                  .hint("Während des Brauprozesses wird ein Log-Datei geschrieben."));
  c.push_back(button("Button2", basis, {kLabelX, 238, 120, 25}, "Zurücksetzen")
                  .hint("Alle Einstellungen auf die Standardeinstellungen zurücksetzen"));

  // "Optik".
  const char* optik = "TabSheet7";
  row(c, "Label146", "Fensterskalierung:", optik, kLabelX, 12);
  c.push_back(edit("Edit95", optik, {kFieldX, 12, 60, 21}, "1.0").hint("Vergrößerung des Fensters, von 0.6 bis 1.6"));
  row(c, "Label147", "Fensterfarbe:", optik, kLabelX, 40);
  c.push_back(comboBox("ComboBox54", optik, {kFieldX, 40, 100, 21}, "grau")
                  .items({"grau", "weiß", "grün", "blau", "rot"}));

  // "Rührwerkparameter".
  const char* ruehr = "TabSheet9";
  c.push_back(checkBox("CheckBox42", ruehr, {kLabelX, 12, 300, 18}, "Rührwerk an Heizung koppeln"));
  c.push_back(checkBox("CheckBox43", ruehr, {kLabelX, 36, 300, 18}, "Rührwerk durchgehend AN in Heizphasen"));
  row(c, "Label148", "Einschaltverzögert:", ruehr, kLabelX, 64);
  c.push_back(comboBox("ComboBox45", ruehr, {kFieldX, 64, 110, 21}, "0 Sekunden").items(kStirrerDelays));
  row(c, "Label149", "Ausschaltverzögert:", ruehr, kLabelX, 92);
  c.push_back(comboBox("ComboBox1", ruehr, {kFieldX, 92, 110, 21}, "0 Sekunden").items(kStirrerDelays));

  // "Erweiterte Parameter": heater pulses and gradient, hysteresis, rates.
  const char* adv = "TabSheet10";
  c.push_back(groupBox("GroupBox22", adv, {8, 4, 420, 262}, "Puls / Gradient"));
  c.push_back(label("Label150", "GroupBox22", {150, 18, 120, 16}, "Einschaltpuls (s)"));
  c.push_back(label("Label151", "GroupBox22", {270, 18, 120, 16}, "Ausschaltpuls (s)"));
  // One heating stage: the edit with its upper temperature and that edit's preset, then the lists
  // for pulse and pause.
  struct Stage { const char* limit; const char* limitDefault; const char* on; const char* off; };
  // The names follow no formula: in the last row the pulse list is ComboBox24 and the pause list
  // ComboBox23, the other way round than above. The limits rise, as each stage begins where the
  // one before it ends: the second runs from 60 to 70.
  const Stage stages[] = {{"Edit83", "60", "ComboBox14", "ComboBox15"}, {"Edit84", "70", "ComboBox17", "ComboBox18"},
                          {"Edit85", "80", "ComboBox19", "ComboBox20"}, {"Edit86", "90", "ComboBox21", "ComboBox22"},
                          {"Edit87", "100", "ComboBox24", "ComboBox23"}};
  for (int i = 0; i < 5; ++i) {
    // Gives 38, 64, 90, 116 and 142; the last row ends at 163, above the next label at 177.
    const int y = 38 + 26 * i;
    // Two labels a row, so the numbers go up by two: 152 and 153 for the first stage, 160 and 161
    // for the last. The labels after the loop go on at 162; another stage would take names already
    // used there.
    c.push_back(label("Label" + std::to_string(152 + 2 * i), "GroupBox22", {10, y + 3, 50, 16}, "Puls bis"));
    auto limit = edit(stages[i].limit, "GroupBox22", {62, y, 40, 21}, stages[i].limitDefault);
    // The top stage ends at a fixed 100. This must come before push_back, which stores a copy.
    if (i == 4) limit.readOnly();
    c.push_back(limit);
    c.push_back(label("Label" + std::to_string(153 + 2 * i), "GroupBox22", {106, y + 3, 30, 16}, "°C:"));
    // Entries "0" to "100", so an entry's position is its number of seconds.
    c.push_back(comboBox(stages[i].on, "GroupBox22", {150, y, 60, 21}, "5").items(wholeList(0, 100))
                    .hint("Pulsweite im Temperaturbereich"));
    c.push_back(comboBox(stages[i].off, "GroupBox22", {270, y, 60, 21}, "5").items(wholeList(0, 100))
                    .hint("Pausenweite im Temperaturbereich"));
  }
  // With its "0" the limits form a full chain 0, 60, 70, 80, 90, 100, so that the first stage has
  // a lower end like the others.
  c.push_back(edit("Edit88", "GroupBox22", {0, 0, 40, 21}, "0").hidden());  // lower neighbour of Edit83
  c.push_back(label("Label162", "GroupBox22", {10, 177, 170, 16}, "Puls- / Gradientbereich:"));
  // Tenths from "0.0" to "99.9", a thousand entries; the preset "2.0" is at position 20.
  c.push_back(comboBox("ComboBox13", "GroupBox22", {190, 174, 60, 21}, "2.0").items(tenthsList(0, 999)));
  c.push_back(label("Label163", "GroupBox22", {256, 177, 20, 16}, "K"));
  c.push_back(label("Label164", "GroupBox22", {10, 205, 170, 16}, "Zulässiger Gradient:"));
  // Starts at one tenth, so a gradient of zero is not on offer. Positions are thereby one less
  // than in the lists from 0: "1.0" is at 9 here, at 10 there.
  c.push_back(comboBox("ComboBox25", "GroupBox22", {190, 202, 60, 21}, "1.0").items(tenthsList(1, 30)));
  c.push_back(label("Label165", "GroupBox22", {256, 205, 60, 16}, "K / min."));
  c.push_back(button("ButtonKesselAnpassen", "GroupBox22", {10, 232, 240, 24}, "Regelung an Kessel anpassen")
                  .hint("Kessel aus einem Brau-Log bestimmen und die Einstellungen dieser Seite dafür suchen"));

  c.push_back(groupBox("GroupBox23", adv, {436, 4, 310, 82}, "Hysterese"));
  c.push_back(label("Label166", "GroupBox23", {10, 23, 150, 16}, "Heizungshysterese:"));
  c.push_back(comboBox("ComboBox26", "GroupBox23", {170, 20, 60, 21}, "2.0").items(tenthsList(0, 30)));
  c.push_back(label("Label167", "GroupBox23", {236, 23, 20, 16}, "K"));
  c.push_back(label("Label168", "GroupBox23", {10, 51, 150, 16}, "Kühlungshysterese:"));
  c.push_back(comboBox("ComboBox29", "GroupBox23", {170, 48, 60, 21}, "2.0").items(tenthsList(0, 30)));
  c.push_back(label("Label169", "GroupBox23", {236, 51, 20, 16}, "K"));

  // These rows stand on the sheet itself, so their x holds the box offset of "Hysterese": 436 + 10
  // = 446 and 436 + 170 = 606. That keeps them in line with the rows in the box; move both
  // together.
  c.push_back(label("Label170", adv, {446, 99, 150, 16}, "Aufheizrate:"));
  c.push_back(comboBox("ComboBox27", adv, {606, 96, 60, 21}, "2.0").items(tenthsList(0, 30)));
  c.push_back(label("Label171", adv, {672, 99, 60, 16}, "K / min."));
  c.push_back(label("Label172", adv, {446, 127, 150, 16}, "Abkühlrate:"));
  c.push_back(comboBox("ComboBox44", adv, {606, 124, 60, 21}, "2.0").items(tenthsList(0, 30)));
  c.push_back(label("Label173", adv, {672, 127, 60, 16}, "K / min."));
  c.push_back(label("Label174", adv, {446, 155, 150, 16}, "Rührzeit-Einheit:"));
  c.push_back(comboBox("ComboBox32", adv, {606, 152, 100, 21}, "Sekunden").items({"Sekunden", "Minuten", "Stunden"}));

  // The Arduino page of the relay settings.
  const char* ard = "TabSheet15";
  std::vector<std::string> udpPorts;
  for (int thousand = 1; thousand <= 9; ++thousand) {
    // Ten ports from each thousand, 90 in all: 1000 to 1009, 2000 to 2009, up to 9009. The presets
    // 5000 and 5001 are among them; other ports can be typed, as both lists are editable.
    for (int k = 0; k <= 9; ++k) udpPorts.push_back(std::to_string(thousand * 1000 + k));
  }
  c.push_back(checkBox("Arduino", ard, {kLabelX, 12, 300, 18}, "Arduino-Relais-Steuerung verwenden"));
  row(c, "Label175", "Sensortyp:", ard, kLabelX, 40);
  c.push_back(comboBox("ComboBox35", ard, {kFieldX, 40, 110, 21}, "NTC10000").editable()
                  .items({"NTC10000", "DS18B20", "Display"}));
  row(c, "Label176", "Arduino-Port:", ard, kLabelX, 68);
  c.push_back(comboBox("ComboBox38", ard, {kFieldX, 68, 110, 21}, "LAN / WLAN").items({"LAN / WLAN", "USB"}));
  // Built without row(), which has no way to hide its label, but with the same geometry: 96 + 3 =
  // 99 and 144 pixels wide. It belongs to the COM list below; show or hide the two together.
  c.push_back(label("Label141", ard, {kLabelX, 99, kFieldX - kLabelX - 4, 16}, "Port:").hidden());
  c.push_back(comboBox("ComboBox40", ard, {kFieldX, 96, 110, 21}, "COM4").editable()
                  .items(numberedList("COM", 20)).hidden());
  // Again one label for three fields, its blanks matched to x 12, 150 and 226 in the row below.
  c.push_back(label("Label138", ard, {kLabelX, 124, 400, 16}, "IP-OUT:                         Port-OUT:    Port-IN"));
  c.push_back(edit("Edit96", ard, {kLabelX, 142, 130, 21}, network::kLanBroadcast));
  c.push_back(comboBox("ComboBox36", ard, {150, 142, 70, 21}, "5000").editable().items(udpPorts));
  c.push_back(comboBox("ComboBox37", ard, {226, 142, 70, 21}, "5001").editable().items(udpPorts));
  c.push_back(checkBox("CheckBox31", ard, {kLabelX, 176, 300, 18}, "Arduino Zusatzsteuerung "));
}

}  // namespace treberon::forms

// The frame of the main window: the page control with its sheets, the right
// column with the displays, and the rows of the sheet "Brauprozess".
#include "core/forms/Form1Parts.h"

#include "core/forms/Declare.h"
#include "core/forms/Forms.h"

namespace treberon::forms {

using namespace declare;

// Appends the outer controls of Form1 to c: the outer pages, the right column, and the panels and
// buttons around the rest table. Each entry names its parent as text, so a parent is pushed before
// the children that name it here. Other parts hang their controls on names declared here, such as
// TabSheet2, TabSheet11, Panel3 and Panel12, so a rename must reach them too. Controls that take
// turns share one rectangle, and one of each pair starts hidden. Positions are plain pixels inside
// the parent, so moving one panel means checking its neighbours by hand.
void declareForm1Frame(std::vector<ControlDecl>& c) {
  // The last argument names a sheet that is declared only on the next line, so the two spellings
  // must stay the same. The right edge is 8 + 777 = 785, which leaves 7 px before the column at
  // 792.
  c.push_back(pageControl("PageControl1", "", {8, 8, 777, 617}, "TabSheet1"));
  c.push_back(tabSheet("TabSheet1", "PageControl1", "Brauprozess"));
  c.push_back(tabSheet("TabSheet2", "PageControl1", "Log Auswertung"));
  c.push_back(tabSheet("TabSheet4", "PageControl1", "Einstellungen"));
  // The sheet numbers follow 1, 2, 4, 8, 5, 3, so a number says nothing about the place of a
  // sheet. This one starts hidden, and Memo1 with it, since the memo is its child.
  c.push_back(tabSheet("TabSheet8", "PageControl1", "Arduino").hidden());
  c.push_back(tabSheet("TabSheet5", "PageControl1", "KBH Rezept Import"));
  c.push_back(tabSheet("TabSheet3", "PageControl1", "Hilfe"));

  // Right column, top to bottom.
  c.push_back(label("Label66", "", {792, 2, 177, 16}, "Temperaturmessung simuliert").hidden());
  // Where the simulation's label stands: why the reading cannot be acted on.
  c.push_back(label("LabelReadingState", "", {792, 2, 177, 16}, "Kein Messwert").font(11, true, 0xC00000));
  // The picture ends at 20 + 454 = 474, 4 px above Panel1 at 478. Making it taller means moving
  // both displays and the port row below them.
  c.push_back(image("Image1", "", {792, 20, 177, 454}));
  // The slider lies inside the area of Image1 (x 794 to 822, y 26 to 468). It starts hidden like
  // Label66, as both belong to the simulated measurement.
  c.push_back(trackBar("TrackBar1", "", {794, 26, 28, 442}).range(0, 1000, 790).hidden()
                  .hint("Simulierte Temperatur"));
  // Also placed over the thermometer, so it has to come after Image1 in the list to lie above it.
  c.push_back(image("Image7", "", {820, 180, 120, 120}).picture("Graphics/Warnung85.bmp").hidden()
                  .hint("Ein verdächtiger Messwert von 85 °C wurde verworfen."));
  // The displays: the digits in the middle, the small label under the
  // digits' baseline at the left, the up/down beside the "°C". They are
  // 62 px tall, the thermometer above them shortened to make room, so that
  // in our fonts nothing touches the digits.
  c.push_back(panel("Panel1", "", {792, 478, 177, 62}, "21.0 °C").color(0x000000)
                  .font(40, true, 0x00FF00, "Liberation Sans Narrow"));
  c.push_back(label("Label63", "Panel1", {3, 48, 40, 12}, "IST").font(10, false, 0x00FF00));
  // The buttons end at 157 + 17 = 174, just inside the 177 px of the panel. A wider panel text or
  // a larger font would run into them.
  c.push_back(upDown("UpDown1", "Panel1", {157, 16, 17, 30}).range(1, 9, 1).hidden());
  // Here the target is red and the actual value in Panel1 green. The charts do it the other way
  // round, with "Ist Temp" red and "Soll Temp" green.
  c.push_back(panel("Panel4", "", {792, 544, 177, 62}, "72.0 °C").color(0x000000)
                  .font(40, true, 0xFF0000, "Liberation Sans Narrow"));
  c.push_back(label("Label64", "Panel4", {3, 48, 40, 12}, "SOLL").font(10, false, 0xFF0000));
  // The start position 72 agrees with the "72.0 °C" that Panel4 shows at first; change the two
  // together.
  c.push_back(upDown("UpDown2", "Panel4", {157, 16, 17, 30}).range(1, 100, 72).hidden());
  // The port row begins at 607, right under Panel4, which ends at 544 + 62 = 606. Both fields are
  // read-only, so they only display values.
  c.push_back(label("Label57", "", {792, 610, 30, 16}, "Port:"));
  c.push_back(edit("Edit51", "", {822, 607, 60, 21}, "0").readOnly());
  c.push_back(label("Label58", "", {888, 610, 40, 16}, "Status:"));
  c.push_back(edit("Edit52", "", {928, 607, 42, 21}, "0").readOnly());

  // The Arduino's trace: connection events and every reading.
  c.push_back(memo("Memo1", "TabSheet8", {8, 8, 753, 573}).readOnly());

  // Sheet "Brauprozess": the status row.
  c.push_back(panel("Panel2", "TabSheet1", {0, 0, 769, 60}));
  // The load pictures stand 52 px apart (6, 58, 110, 162) in the order heating, stirrer, cooling,
  // alarm. The manual panel lists its rows in the same order.
  c.push_back(image("Image2", "Panel2", {6, 6, 48, 48}).picture("Graphics/Feuer-aus.bmp").hint("Heizung"));
  c.push_back(image("Image3", "Panel2", {58, 6, 48, 48}).picture("Graphics/Ruehrwerk-aus.bmp").hint("Rührwerk"));
  // This path keeps the umlaut while the stirrer picture is spelled with "ue". Each path has to
  // match its file name exactly, so don't unify the spelling here alone.
  c.push_back(image("Image4", "Panel2", {110, 6, 48, 48}).picture("Graphics/Kühlung-aus.bmp").hint("Kühlung"));
  c.push_back(image("Image6", "Panel2", {162, 6, 48, 48}).picture("Graphics/Alarm-aus.bmp").hint("Alarm"));
  // Set 8 px further off than the step of 52 would give (222 instead of 214), which parts the
  // state of the brew from the four loads.
  c.push_back(image("Image5", "Panel2", {222, 6, 48, 48}).picture("Graphics/Automatik-inaktiv.bmp")
                  .hint("Status des Brauprozesses"));
  // Declared without a text and hidden. It fills the gap between Image5, which ends at 270, and
  // the check boxes at 372.
  c.push_back(label("Label136", "Panel2", {276, 22, 90, 16}).hidden());
  // The check boxes form two columns at 372 and 516 with rows 18 px apart. All five start checked,
  // so these functions are on unless something changes them later.
  c.push_back(checkBox("CheckBox34", "Panel2", {372, 3, 140, 17}, "Heizung gepulst").checked());
  c.push_back(checkBox("CheckBox36", "Panel2", {372, 21, 140, 17}, "Heizung Gradient").checked());
  c.push_back(checkBox("CheckBox37", "Panel2", {372, 39, 140, 17}, "Temperatur Hysterese").checked());
  c.push_back(checkBox("CheckBox33", "Panel2", {516, 3, 134, 17}, "Sensor überwachen").checked()
                  .hint("Sensorüberwachung:\r\nÄndert sich die Temperatur-Log-Datei zu lange nicht\r\n"
                        "wird ein Alarm ausgelöst."));
  c.push_back(checkBox("CheckBox41", "Panel2", {516, 21, 134, 17}, "Heizung überwachen").checked());
  c.push_back(button("Button1", "Panel2", {652, 4, 112, 25}, "Alarm pulsen")
                  .hint("Umschaltung zwischen \r\nAlarm still\r\nAlarm gepulst\r\nAlarm aktiv"));
  c.push_back(button("Button17", "Panel2", {652, 32, 112, 25}, "Settings speichern")
                  .hint("Setting speichern:\r\nAktuelle Rast- und Brauprozess-Einstellungen\r\n"
                        "werden als Start-Einstellungen übernommen."));

  // The command row.
  c.push_back(panel("Panel6", "TabSheet1", {0, 62, 769, 40}));
  // Buttons with a text are 80 px wide and 84 px apart, those with only a picture 34 px wide and
  // 38 px apart. Wider gaps split the row into groups, for example 252 to 262 after "Stop".
  c.push_back(bitBtn("BitBtn1", "Panel6", {4, 6, 80, 28}, "Start").picture("Graphics/play.bmp")
                  .hint("Start-Button:\r\nBrauprozeß beginnen."));
  c.push_back(bitBtn("BitBtn2", "Panel6", {88, 6, 80, 28}, "Pause").picture("Graphics/Glyph-pause.bmp")
                  .hint("Pause-Button:\r\nBrauprozeß pausieren."));
  c.push_back(bitBtn("BitBtn3", "Panel6", {172, 6, 80, 28}, "Stop").picture("Graphics/Glyph-stop.bmp")
                  .hint("Stop-Button:\r\nBrauprozeß abbrechen."));
  // BitBtn16 opens "Timer-Steuerung", BitBtn17 "Multistart"; both keep the one hint.
  c.push_back(bitBtn("BitBtn17", "Panel6", {262, 6, 34, 28}).picture("Graphics/Multiplay.bmp")
                  .hint("Timergesteuerter Start"));
  c.push_back(bitBtn("BitBtn16", "Panel6", {300, 6, 34, 28}).picture("Graphics/Glyph-timer.bmp")
                  .hint("Timergesteuerter Start"));
  // From here to BitBtn7 come two pairs, the jumps and then the changes of length, 10 px apart
  // (416 to 426).
  c.push_back(bitBtn("BitBtn4", "Panel6", {344, 6, 34, 28}).picture("Graphics/Glyph-zurueck.bmp")
                  .hint("Rast-Sprung rückwärts:\r\nBei Betätigung wird zum Begin der Rast gesprungen.\r\n"
                        "Bei erneuter Betätigung wird zur vorigen Rast gesprungen."));
  c.push_back(bitBtn("BitBtn5", "Panel6", {382, 6, 34, 28}).picture("Graphics/Glyph-vor.bmp")
                  .hint("Rast-Sprung vorwärts:\r\nBei Betätigung wird zur nächsten Rast gesprungen."));
  c.push_back(bitBtn("BitBtn6", "Panel6", {426, 6, 34, 28}).picture("Graphics/Glyph-plus.bmp")
                  .hint("Rast-Verlängerung:\r\nBei Betätigung wird die Rast um 1 Minute verlängert."));
  c.push_back(bitBtn("BitBtn7", "Panel6", {464, 6, 34, 28}).picture("Graphics/Glyph-minus.bmp")
                  .hint("Rast-Verkürzung:\r\nBei Betätigung wird die Rast um 1 Minute verkürzt."));
  // One text for both Button29 and Button30, because they are the two halves of a single switch.
  const char* viewHint = "Umschaltung zwischen:\r\nRasteinstellungen\r\nRast- und Brauerruf Texten";
  // Starts hidden; its place between 498 and 558 stays empty until it is shown.
  c.push_back(bitBtn("BitBtn65", "Panel6", {520, 6, 34, 28}, "ZF").hint("Arduino-Zusatzfunktionen öffnen").hidden());
  c.push_back(button("ButtonBrewChart", "Panel6", {558, 8, 58, 25}, "Verlauf")
                  .hint("Umschaltung zwischen:\r\nRasttabelle\r\nTemperaturverlauf dieses Brauvorgangs"));
  // Each caption names the view a click leads to. At the start the rest settings are visible, so
  // this button offers the texts.
  c.push_back(button("Button29", "Panel6", {620, 8, 140, 25}, "Rast- und Brauerruftext").hint(viewHint));
  // Same rectangle as Button29, so just one of the two may be visible at a time. Whoever shows one
  // has to hide the other.
  c.push_back(button("Button30", "Panel6", {620, 8, 140, 25}, "Rasteinstellungen").hint(viewHint).hidden());

  // The brew so far, over the rest table while shown.
  c.push_back(chart("ChartBrew", "TabSheet1", {0, 104, 769, 440})
                  .series({"SeriesBrewActual", "Ist Temp", SeriesKind::Line, 0xFF0000, {}})
                  .series({"SeriesBrewTarget", "Soll Temp", SeriesKind::Line, 0x008000, {}})
                  .series({"SeriesBrewRests", "Rast erreicht", SeriesKind::Line, 0x0000C0, {}})
                  .bottomAxis({0, 1, AxisLabels::Horizontal, "hh:mm", ""})
                  .leftAxis({0, 100, AxisLabels::Horizontal, "", " °C"})
                  .hidden());

  // The manual panel, shown in the manual view.
  c.push_back(panel("Panel12", "TabSheet1", {0, 104, 769, 420}).hidden());
  // The load rows of the manual panel end at 64 + 40 * 3 + 30 = 214, so this button at 380 stays
  // clear of them inside the panel's height of 420.
  c.push_back(button("Button20", "Panel12", {16, 380, 140, 25}, kSimulationOff)
                  .hint("Temperaturmessung simulieren"));

  // Bottom left: the view switch and the recipe buttons.
  const char* modeHint = "Umschaltung zwischen der Ansicht für \r\nmanuellen und automatischen Betrieb.";
  // Panel7 and Panel3 share the bottom row: 380 px, a gap of 4 px and 385 px make up the full 769.
  c.push_back(panel("Panel7", "TabSheet1", {0, 548, 380, 40}));
  c.push_back(bitBtn("BitBtn10", "Panel7", {4, 6, 110, 28}, "  Manuell  ").picture("Graphics/Glyph-manuell.bmp")
                  .hint(modeHint));
  // Takes turns with BitBtn10 in the same place. Panel12 starts hidden, so the window opens in the
  // automatic view and BitBtn10 with "Manuell" is the one to show first.
  c.push_back(bitBtn("BitBtn11", "Panel7", {4, 6, 110, 28}, "Automatik ").picture("Graphics/Glyph-automatik.bmp")
                  .hint(modeHint).hidden());
  c.push_back(bitBtn("BitBtn8", "Panel7", {124, 6, 110, 28}, "  Laden    ").picture("Graphics/Glyph-laden.bmp")
                  .hint("Rezept laden"));
  c.push_back(bitBtn("BitBtn9", "Panel7", {244, 6, 110, 28}, "Speichern").picture("Graphics/Glyph-speichern.bmp")
                  .hint("Rezept speichern"));

  // Bottom right: the total display.
  c.push_back(panel("Panel3", "TabSheet1", {384, 548, 385, 40}));
  // Between the rest table and the bottom row: a lost link to the Arduino.
  c.push_back(label("LabelArduinoLink", "TabSheet1", {6, 528, 757, 18}).font(12, true, 0xC00000).hidden());

  // Sheet "Einstellungen": the inner page controls.
  c.push_back(pageControl("PageControl2", "TabSheet4", {4, 4, 761, 300}, "TabSheet6"));
  // Only the sheets are made here. The page "Fernzugriff" is added to PageControl2 by its own
  // part, so this list is not the complete set of tabs.
  c.push_back(tabSheet("TabSheet6", "PageControl2", "Basisparameter"));
  c.push_back(tabSheet("TabSheet7", "PageControl2", "Optik"));
  c.push_back(tabSheet("TabSheet9", "PageControl2", "Rührwerkparameter"));
  c.push_back(tabSheet("TabSheet10", "PageControl2", "Erweiterte Parameter"));
  // Starts 4 px below PageControl2, which ends at 4 + 300 = 304. The relay pages hang their
  // controls on TabSheet11 to TabSheet14.
  c.push_back(pageControl("PageControl3", "TabSheet4", {4, 308, 761, 278}, "TabSheet11"));
  c.push_back(tabSheet("TabSheet11", "PageControl3", "USB-Relais"));
  c.push_back(tabSheet("TabSheet12", "PageControl3", "LPT-Relais"));
  c.push_back(tabSheet("TabSheet13", "PageControl3", "WLAN-Relais"));
  c.push_back(tabSheet("TabSheet14", "PageControl3", "Batch-Datei"));
  c.push_back(tabSheet("TabSheet15", "PageControl3", "Arduino"));
}

}  // namespace treberon::forms

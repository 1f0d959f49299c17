// The relay pages of the sheet "Einstellungen": "USB-Relais", "LPT-Relais",
// "WLAN-Relais" and "Batch-Datei". The Arduino page is declared with the
// other settings pages.
#include <array>
#include <string>

#include "core/NetworkDefaults.h"
#include "core/forms/Declare.h"
#include "core/forms/Form1Parts.h"
#include "core/forms/ListItems.h"
#include "home/InstallFolderNames.h"

namespace treberon::forms {

using namespace declare;

namespace {

// Builds four relay pages on sheets that the frame part declares. The USB and LPT pages share one
// row builder and pass it their names, presets and hint, while the WLAN and batch pages loop over
// small tables of their own. Each page starts with the check box that turns its kind of control
// on. The loads come in the same order on every page: heating, stirrer, pump, alarm.
constexpr int kLabelX = 12;
// A label is 112 px wide and ends at 124, which leaves 6 px before the field.
constexpr int kFieldX = 130;
constexpr int kCodeLabelX = 218;
// The relay list ends at 130 + 70 = 200, the "Code:" label runs from 218 to 258, and the code list
// follows at 262.
constexpr int kCodeFieldX = 262;
constexpr int kRowHeight = 30;

// One load per row: its relay list and its code list on a relay page.
struct RelayRow {
  // Written without umlauts ("Ruehrwerk"), because it becomes part of a control name; the caption
  // carries the proper spelling.
  const char* name;          // the load's word in label names
  const char* caption;       // "Heizung Relais:"
  const char* relayList;
  // A text, not an index, so it should be one of the entries of the relay list.
  const char* relayDefault;
  const char* codeList;
  const char* codeDefault;
  // May be null, in which case the name is built from prefix and load. Only the pump rows set it.
  const char* labelName;     // where the text names the label
};

// Appends four controls per load: label, relay list, "Code:" label and code list. The prefix keeps
// the label names of the two pages apart, while the list names must be unique in the tables that
// are passed in.
void relayRows(std::vector<ControlDecl>& c, const char* sheet, const char* prefix, const std::array<RelayRow, 4>& rows,
               const char* relayHint) {
  // Both lists are built once before the loop, as all four rows offer the same entries. "Code" is
  // an extra choice after the relay numbers, next to which each row has its code list.
  const std::vector<std::string> relayItems = {"1", "2", "3", "4", "5", "6", "7", "8", "Code"};
  const std::vector<std::string> codeItems = wholeList(1, 256);
  for (int i = 0; i < 4; ++i) {
    const RelayRow& r = rows[static_cast<std::size_t>(i)];
    // Rows start at 76, below the card type or port line, and lie at 76, 106, 136 and 166.
    const int y = 76 + kRowHeight * i;
    // With prefix "Usb" and name "Heizung" this gives "LabelUsbHeizung". The pump row of that page
    // gives "Label78" instead.
    const std::string labelName = r.labelName != nullptr ? r.labelName : std::string("Label") + prefix + r.name;
    c.push_back(label(labelName, sheet, {kLabelX, y + 3, 112, 16}, r.caption));
    c.push_back(comboBox(r.relayList, sheet, {kFieldX, y, 70, 21}, r.relayDefault).items(relayItems).hint(relayHint));
    // The name is always built, even where labelName is set, so the pump row of the USB page has
    // "LabelUsbCodePumpe" beside "Label78".
    c.push_back(label(std::string("Label") + prefix + "Code" + r.name, sheet, {kCodeLabelX, y + 3, 40, 16}, "Code:"));
    c.push_back(comboBox(r.codeList, sheet, {kCodeFieldX, y, 70, 21}, r.codeDefault).items(codeItems));
  }
}

void usbPage(std::vector<ControlDecl>& c) {
  const char* s = "TabSheet11";  // "USB-Relais"
  c.push_back(checkBox("USB", s, {kLabelX, 12, 300, 18}, "USB-Relais-Steuerung verwenden"));
  c.push_back(label("LabelUsbCardType", s, {kLabelX, 43, 112, 16}, "USB-Katen-Typ:"));
  // The preset "Denkovi" decides which of the two fields to the right is visible at first; a new
  // preset has to be checked against them.
  c.push_back(comboBox("ComboBox2", s, {kFieldX, 40, 140, 21}, "Denkovi")
                  .items({"KMTronic", "Denkovi", "SainSmart", "IO-Warrior-Basis"}).hint("USB-Schalthardware-Typ"));
  // Port and device index share a place: a card type shows one of them at most.
  c.push_back(label("LabelUsbComPort", s, {300, 43, 100, 16}, "USB-COM-Port:").hidden());
  // Hidden together with its label. The pair must be switched together, or a caption would stand
  // beside the wrong list.
  c.push_back(comboBox("ComboBox7", s, {404, 40, 80, 21}).items(numberedList("COM", 10)).hidden());
  // Visible from the start because it goes with the preset card type, which its hint names as
  // well.
  c.push_back(label("LabelUsbDeviceIndex", s, {300, 43, 100, 16}, "Device-Index:"));
  c.push_back(comboBox("ComboBox16", s, {404, 40, 60, 21}).items(wholeList(0, 5))
                  .hint("Der Device-Index muss ggf. angepasst werden, wenn \r\nTemperatur- oder andere Hardware "
                        "benutzt wird die\r\nden gleichen Chip benutzt wie die Denkovi-Relais-\r\nKarte."));
  // The presets give each load its own relay, 1 to 4. The alarm's code is 2 here but 1 on the LPT
  // page.
  relayRows(c, s, "Usb",
            {{{"Heizung", "Heizung Relais:", "ComboBox3", "1", "ComboBox46", "1", nullptr},
              {"Ruehrwerk", "Rührwerk Relais:", "ComboBox4", "2", "ComboBox47", "1", nullptr},
              {"Pumpe", "Pumpe Relais:", "ComboBox5", "3", "ComboBox48", "1", "Label78"},
              {"Alarm", "Alarm Relais:", "ComboBox6", "4", "ComboBox49", "2", nullptr}}},
            "Verwendete Nummers Relais");
}

void lptPage(std::vector<ControlDecl>& c) {
  const char* s = "TabSheet12";  // "LPT-Relais"
  c.push_back(checkBox("LPT", s, {kLabelX, 12, 300, 18}, "LPT-Relais-Steuerung verwenden"));
  c.push_back(label("LabelLptPort", s, {kLabelX, 43, 112, 16}, "LPT Port:"));
  // Decimal port addresses: 888 is 0x378, 632 is 0x278 and 956 is 0x3BC. The usual ones come
  // first, then two further ranges, so the list is not in rising order.
  std::vector<std::string> ports = {"888", "632", "956"};
  for (const auto& p : wholeList(36856, 36863)) ports.push_back(p);
  for (const auto& p : wholeList(36852, 36855)) ports.push_back(p);
  // Editable, so a port that is not in the list can be typed in.
  c.push_back(comboBox("ComboBox8", s, {kFieldX, 40, 90, 21}, "888").editable().items(ports)
                  .hint("Nummer des LPT-Ports (dezimal)"));
  // The code lists do not follow the row order: the pump has ComboBox53 and the alarm ComboBox52.
  relayRows(c, s, "Lpt",
            {{{"Heizung", "Heizung Relais:", "ComboBox9", "1", "ComboBox50", "1", nullptr},
              {"Ruehrwerk", "Rührwerk Relais:", "ComboBox10", "2", "ComboBox51", "1", nullptr},
              {"Pumpe", "Pumpe Relais:", "ComboBox11", "3", "ComboBox53", "1", "Label83"},
              {"Alarm", "Alarm Relais:", "ComboBox12", "4", "ComboBox52", "1", nullptr}}},
            "Pin zum Schalten (dezimal, 1, 2, 4, 8, 16, 32, 64, 128)");
}

void wlanPage(std::vector<ControlDecl>& c) {
  const char* s = "TabSheet13";  // "WLAN-Relais"
  c.push_back(checkBox("WLAN", s, {kLabelX, 12, 300, 18}, "WLAN-Relais-Steuerung verwenden"));
  // One label serves as heading for three columns, lined up with the fields at 130, 250 and 354 by
  // spaces alone. Moving a column or changing the font means adjusting the spaces.
  c.push_back(label("LabelWlanColumns", s, {kFieldX, 46, 420, 16},
                    "IP-Adresse:                   User-Name:            Passwort:"));
  // The edit numbers run down the columns, not along the rows: addresses 97 to 100, users 101 to
  // 104, passwords 105 to 108.
  struct Plug { const char* box; const char* caption; const char* address; const char* user; const char* password; };
  const Plug plugs[] = {{"CheckBox46", "Heizung", "Edit97", "Edit101", "Edit105"},
                        {"CheckBox47", "Rührwerk", "Edit98", "Edit102", "Edit106"},
                        {"CheckBox48", "Pumpe", "Edit99", "Edit103", "Edit107"},
                        {"CheckBox49", "Alarm", "Edit100", "Edit104", "Edit108"}};
  for (int i = 0; i < 4; ++i) {
    // The rows lie at 66, 96, 126 and 156, 10 px higher than on the USB and LPT pages.
    const int y = 66 + kRowHeight * i;
    c.push_back(checkBox(plugs[i].box, s, {kLabelX, y + 2, 112, 18}, plugs[i].caption));
    // All four plugs start with the same address from the network defaults, so each needs its own
    // entry before the loads can be told apart.
    c.push_back(edit(plugs[i].address, s, {kFieldX, y, 112, 21}, network::kLanHost));
    c.push_back(edit(plugs[i].user, s, {250, y, 96, 21}, "admin"));
    c.push_back(edit(plugs[i].password, s, {354, y, 96, 21}, "9371").masked());
  }
}

void batchPage(std::vector<ControlDecl>& c) {
  const char* s = "TabSheet14";  // "Batch-Datei"
  c.push_back(checkBox("BATCH", s, {kLabelX, 12, 300, 18}, "Batchdatei-Relais-Steuerung verwenden"));
  c.push_back(checkBox("CheckBox35", s, {380, 12, 300, 18}, "Batchausgabe zyklisch wiederholen")
                  .hint("Zyklisches wiederholen der Batch-Dateien "));
  // The program replaces the install folder with the brewer's folder at start.
  const std::string batchDir = std::string(home::kInstallFolderName) + "Batch\\";
  const char* hint = "Pfad und Datei-Name der verwendeten Batch-Datei ";
  // The names are listed in full because the pump labels, "Label69" and "Label70", do not follow
  // the pattern of the others.
  struct File { const char* labelName; const char* caption; const char* field; const char* file; };
  // On-files in the left column, off-files in the right one, a load per row.
  const File files[] = {
      {"LabelBatchHeizungEin", "Heizung Ein:", "Edit54", "Heizung-Ein.bat"},
      {"LabelBatchHeizungAus", "Heizung Aus:", "Edit55", "Heizung-Aus.bat"},
      {"LabelBatchRuehrwerkEin", "Rührwerk Ein:", "Edit56", "Ruehrwerk-Ein.bat"},
      {"LabelBatchRuehrwerkAus", "Rührwerk Aus:", "Edit57", "Ruehrwerk-Aus.bat"},
      {"Label69", "Pumpe Ein:", "Edit58", "Pumpe-Ein.bat"},
      {"Label70", "Pumpe Aus:", "Edit59", "Pumpe-Aus.bat"},
      {"LabelBatchAlarmEin", "Alarm Ein:", "Edit60", "Alarm-Ein.bat"},
      {"LabelBatchAlarmAus", "Alarm Aus:", "Edit61", "Alarm-Aus.bat"},
  };
  for (int i = 0; i < 8; ++i) {
    // Two entries share a row, so i / 2 is the row and i % 2 the column. For i = 5, "Pumpe Aus:",
    // this gives y = 46 + 30 * 2 = 106 and x = 380. The on and off entries in the table must
    // therefore keep alternating.
    const int y = 46 + kRowHeight * (i / 2);
    const int x = i % 2 == 0 ? kLabelX : 380;
    c.push_back(label(files[i].labelName, s, {x, y + 3, 96, 16}, files[i].caption));
    // The left field ends at 12 + 100 + 254 = 366, short of the right column at 380.
    c.push_back(edit(files[i].field, s, {x + 100, y, 254, 21}, batchDir + files[i].file).hint(hint));
  }
}

}  // namespace

// The order follows the sheets TabSheet11 to TabSheet14. They are named as parents here but not
// created, so the frame part has to supply them.
void declareForm1RelayPages(std::vector<ControlDecl>& c) {
  usbPage(c);
  lptPage(c);
  wlanPage(c);
  batchPage(c);
}

}  // namespace treberon::forms

// The page "Fernzugriff" of the sheet "Einstellungen": the LAN page and the
// MQTT link. Its values live in Setup/Fernzugriff.ini, not in the setup
// file; "Übernehmen" checks and writes them, and they take effect at once.
#include "core/forms/Declare.h"
#include "core/forms/Form1Parts.h"

namespace treberon::forms {

using namespace declare;

namespace {

// Adds a page to PageControl2 with two group boxes side by side, one for the web page and one for
// MQTT, and a button with a message line below. A helper places each labelled field by its row
// number, and check boxes use the same row grid by hand. The fields get no text here, so their
// values have to be filled in from elsewhere.
constexpr int kRow = 22;
constexpr int kTop = 18;
constexpr int kLabelX = 8;
constexpr int kFieldX = 132;

// Pushes the label first and the edit last; the password fields rely on that order. The label is
// called like the field with "Label" added, such as "FernWebPortLabel".
void field(std::vector<ControlDecl>& c, const char* box, int row, const char* caption, const char* name,
           int width, const char* hint) {
  // Row 0 lies at 18 and row 8 at 18 + 22 * 8 = 194. A field there ends at 215, inside the box
  // height of 232.
  const int y = kTop + kRow * row;
  c.push_back(label(std::string(name) + "Label", box, {kLabelX, y + 3, kFieldX - kLabelX - 4, 16}, caption));
  c.push_back(edit(name, box, {kFieldX, y, width, 21}).hint(hint));
}

}  // namespace

void declareForm1RemotePage(std::vector<ControlDecl>& c) {
  // PageControl2 comes from the frame part, which already gives it four sheets.
  c.push_back(tabSheet("TabSheetFernzugriff", "PageControl2", "Fernzugriff"));
  const char* s = "TabSheetFernzugriff";

  const char* web = "FernWebBox";
  c.push_back(groupBox(web, s, {4, 2, 364, 232}, "Seite im Heimnetz (Web)"));
  c.push_back(checkBox("FernWebAktiv", web, {kLabelX, kTop, 340, 18}, "Seite anbieten")
                  .hint("Der Brauvorgang als Seite für Telefon und Tablet im Heimnetz."));
  field(c, web, 1, "Adresse:", "FernWebAdresse", 140,
        "127.0.0.1: nur dieser Rechner; die Adresse des Rechners im Heimnetz: alle Geräte dort.");
  field(c, web, 2, "Port:", "FernWebPort", 60, "Port von 1 bis 65535");
  // Row 3 is placed by hand because a check box needs no separate label. The fields around it skip
  // that number.
  c.push_back(checkBox("FernWebSteuern", web, {kLabelX, kTop + kRow * 3, 340, 18},
                       "Steuern erlauben (Ruf bestätigen, Pause, Fortsetzen, Stop)")
                  .hint("Nur nach Anmeldung mit dem Passwort."));
  field(c, web, 4, "Passwort:", "FernWebPasswort", 140, "Leer lassen: das gespeicherte Passwort bleibt.");
  // Masks the edit that field() has just appended. A push in between would mask another control
  // and leave the password readable.
  c.back().masked = true;
  // Starts without a text, in the row below the password. The empty field cannot show whether a
  // password is stored, so this label has room for it.
  c.push_back(label("FernWebPasswortStand", web, {kFieldX, kTop + kRow * 5 + 3, 220, 16}));
  field(c, web, 6, "Zertifikat (PEM):", "FernWebZertifikat", 224, "Für HTTPS: Datei des Zertifikats; leer: HTTP.");
  field(c, web, 7, "Schlüssel (PEM):", "FernWebSchluessel", 224, "Für HTTPS: Datei des privaten Schlüssels.");

  const char* mqtt = "FernMqttBox";
  c.push_back(groupBox(mqtt, s, {376, 2, 368, 232}, "MQTT und Home Assistant"));
  c.push_back(checkBox("FernMqttAktiv", mqtt, {kLabelX, kTop, 150, 18}, "MQTT verwenden"));
  // Shares row 0 with the box to its left, which ends at 158. It starts checked although "MQTT
  // verwenden" does not.
  c.push_back(checkBox("FernMqttHomeAssistant", mqtt, {170, kTop, 190, 18}, "Home Assistant").checked()
                  .hint("Meldet Treberon bei Home Assistant an (MQTT discovery)."));
  field(c, mqtt, 1, "Server:", "FernMqttServer", 160, "Name oder Adresse des MQTT-Brokers");
  field(c, mqtt, 2, "Port:", "FernMqttPort", 60, "Port von 1 bis 65535");
  field(c, mqtt, 3, "Benutzer:", "FernMqttBenutzer", 140, "Leer: ohne Anmeldung");
  field(c, mqtt, 4, "Passwort:", "FernMqttPasswort", 140, "Leer lassen: das gespeicherte Passwort bleibt.");
  // Works as for the web password: the edit must still be the last entry of the list.
  c.back().masked = true;
  c.push_back(label("FernMqttPasswortStand", mqtt, {kFieldX, kTop + kRow * 5 + 3, 220, 16}));
  field(c, mqtt, 6, "Thema:", "FernMqttThema", 140, "Erster Teil aller Themen, z. B. treberon/status");
  c.push_back(checkBox("FernMqttSteuern", mqtt, {kLabelX, kTop + kRow * 7, 350, 18},
                       "Steuern erlauben (Thema …/befehl)"));
  // Row 8 is the last one that fits; another at 18 + 22 * 9 = 216 would reach past the bottom of
  // the box.
  field(c, mqtt, 8, "CA-Datei (PEM):", "FernMqttCA", 224, "Für TLS: Zertifikat der Zertifizierungsstelle; leer: ohne TLS.");

  // Stands 6 px below both boxes, which end at 2 + 232 = 234, because it applies to the two of
  // them.
  c.push_back(button("FernUebernehmen", s, {4, 240, 110, 25}, "Übernehmen")
                  .hint("Prüft die Angaben, speichert sie in Setup/Fernzugriff.ini und wendet sie sofort an."));
  // Empty at first, with 620 px beside the button for a message.
  c.push_back(label("FernMeldung", s, {124, 245, 620, 16}));
}

}  // namespace treberon::forms

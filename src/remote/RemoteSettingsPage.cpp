/*
 * Moves the remote settings between the store and the fields of a form. show copies the store into
 * the fields; a click on the button builds a new RemoteSettings from them, checks it, and writes
 * to the store only if no check objects, passwords first and settings second. The page holds no
 * copy of its own, so input not yet taken over lives in the fields alone and the next show
 * overwrites it.
 */
#include "remote/RemoteSettingsPage.h"

#include "core/Numbers.h"

namespace treberon::remote {

RemoteSettingsPage::RemoteSettingsPage(Form& form1, RemoteSettingsStore& store) : form_(form1), store_(store) {
  // The handler holds a pointer to this page, so the page must outlive every click on the button.
  form_.get<Button>("FernUebernehmen").onClick = [this] { FernUebernehmenClick(); };
}

std::string RemoteSettingsPage::text(const char* name) const { return form_.get<Edit>(name).text(); }
bool RemoteSettingsPage::checked(const char* name) const { return form_.get<CheckBox>(name).checked(); }
void RemoteSettingsPage::tell(const std::string& message) { form_.get<Label>("FernMeldung").setCaption(message); }
std::string RemoteSettingsPage::message() const { return form_.get<Label>("FernMeldung").caption(); }

void RemoteSettingsPage::showPasswordState() {
  const auto state = [](const std::string& password) {
    return password.empty() ? "kein Passwort gespeichert" : "Passwort gespeichert";
  };
  form_.get<Label>("FernWebPasswortStand").setCaption(state(store_.webPassword()));
  form_.get<Label>("FernMqttPasswortStand").setCaption(state(store_.mqttPassword()));
}

void RemoteSettingsPage::show() {
  const RemoteSettings& s = store_.settings();
  form_.get<CheckBox>("FernWebAktiv").setChecked(s.web.active);
  form_.get<Edit>("FernWebAdresse").setText(s.web.address);
  form_.get<Edit>("FernWebPort").setText(numbers::formatInt(s.web.port));
  form_.get<CheckBox>("FernWebSteuern").setChecked(s.web.control);
  // FernUebernehmenClick reads an empty password field as "keep the stored one"; the labels set by
  // showPasswordState tell whether there is one.
  form_.get<Edit>("FernWebPasswort").setText("");
  form_.get<Edit>("FernWebZertifikat").setText(s.web.certificateFile);
  form_.get<Edit>("FernWebSchluessel").setText(s.web.keyFile);
  form_.get<CheckBox>("FernMqttAktiv").setChecked(s.mqtt.active);
  form_.get<Edit>("FernMqttServer").setText(s.mqtt.server);
  form_.get<Edit>("FernMqttPort").setText(numbers::formatInt(s.mqtt.port));
  form_.get<Edit>("FernMqttBenutzer").setText(s.mqtt.user);
  form_.get<Edit>("FernMqttPasswort").setText("");
  form_.get<Edit>("FernMqttThema").setText(s.mqtt.topic);
  form_.get<CheckBox>("FernMqttHomeAssistant").setChecked(s.mqtt.homeAssistant);
  form_.get<CheckBox>("FernMqttSteuern").setChecked(s.mqtt.control);
  form_.get<Edit>("FernMqttCA").setText(s.mqtt.caFile);
  showPasswordState();
}

bool RemoteSettingsPage::FernUebernehmenClick() {
  RemoteSettings s;
  std::string why;
  // Keeps the first problem only. With a bad web port and a bad topic the brewer reads about the
  // port, and about the topic after the next click.
  const auto check = [&](const char* what, const std::string& problem) {
    if (why.empty() && !problem.empty()) why = std::string(what) + " " + problem + ".";
  };
  s.web.active = checked("FernWebAktiv");
  s.web.address = text("FernWebAdresse");
  check("Web-Adresse:", checkAddress(s.web.address));
  check("Web-Port:", checkPort(text("FernWebPort"), s.web.port));
  s.web.control = checked("FernWebSteuern");
  s.web.certificateFile = text("FernWebZertifikat");
  s.web.keyFile = text("FernWebSchluessel");
  // Both empty means plain HTTP, both filled means HTTPS. The two tests differ when just one is
  // filled, such as a certificate without a key.
  if (s.web.certificateFile.empty() != s.web.keyFile.empty()) {
    check("HTTPS:", "braucht Zertifikat und Schlüssel");
  }
  s.mqtt.active = checked("FernMqttAktiv");
  s.mqtt.server = text("FernMqttServer");
  check("MQTT-Server:", checkAddress(s.mqtt.server));
  check("MQTT-Port:", checkPort(text("FernMqttPort"), s.mqtt.port));
  s.mqtt.user = text("FernMqttBenutzer");
  s.mqtt.topic = text("FernMqttThema");
  check("MQTT-Thema:", checkTopic(s.mqtt.topic));
  s.mqtt.homeAssistant = checked("FernMqttHomeAssistant");
  s.mqtt.control = checked("FernMqttSteuern");
  s.mqtt.caFile = text("FernMqttCA");
  const std::string webPassword = text("FernWebPasswort");
  // An empty field is enough while the store already has a password; control is turned down when
  // neither place has one.
  if (s.web.control && webPassword.empty() && store_.webPassword().empty()) {
    check("Steuern:", "braucht ein Passwort für die Anmeldung");
  }
  if (!why.empty()) {
    tell(why + " Nichts wurde gespeichert.");
    return false;
  }
  // The passwords first: settings that need one never go out without it.
  const std::string mqttPassword = text("FernMqttPasswort");
  // An empty field skips its write, so this page can replace a stored password but not clear it.
  if ((!webPassword.empty() && !store_.setWebPassword(webPassword)) ||
      (!mqttPassword.empty() && !store_.setMqttPassword(mqttPassword))) {
    tell("Das Passwort konnte nicht im Passwortspeicher abgelegt werden. Nichts wurde gespeichert.");
    return false;
  }
  if (!store_.save(s)) {
    tell("Die Datei " + store_.path().string() + " konnte nicht geschrieben werden.");
    return false;
  }
  // Must follow save, since it fills the fields from the store again; it also empties the password
  // fields and renews their state labels.
  show();
  tell("Gespeichert und übernommen.");
  return true;
}

}  // namespace treberon::remote

/*
 * Reads the remote settings from INI text and writes them back. Two tables, webKeys() and
 * mqttKeys(), tie each entry's name to a function that checks and stores its value and to one that
 * gives it as text, so reading and writing share one list. parseRemoteSettings() goes line by
 * line, remembers the current section and collects German messages about unusable lines instead of
 * giving up. The check functions return an empty string for a good value, otherwise the words that
 * complete such a message.
 */
#include "remote/RemoteSettings.h"

#include <functional>

#include "core/Numbers.h"
#include "core/Text.h"

namespace treberon::remote {
namespace {

// None means that no heading has come yet, and entries there are reported. Unknown follows a
// heading that was already reported, and its entries are passed over in silence.
enum class Section { None, Web, Mqtt, Unknown };

// Only narrows the view, so the result lives no longer than the text behind it.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A refused text leaves `flag` as it was, which keeps the default in force if no earlier line set
// it.
std::string checkFlag(std::string_view text, bool& flag) {
  if (text == "0" || text == "1") {
    flag = text == "1";
    return {};
  }
  return "erlaubt sind nur 0 und 1";
}

// Takes any text, the empty one included; the result is there so that it fits Key::take like the
// other checks.
std::string checkText(std::string_view text, std::string& value) {
  value = std::string(text);
  return {};
}

// One key of a section: its name in the file and how its value is taken.
struct Key {
  const char* name;
  // Stores the value and returns an empty string, or stores nothing and returns the reason.
  std::function<std::string(std::string_view, RemoteSettings&)> take;
  std::function<std::string(const RemoteSettings&)> give;
};

const char* flagText(bool on) { return on ? "1" : "0"; }

// Built at the first call and then kept, so the pointers from findKey() stay valid. The order here
// is also the order of the written file.
const std::vector<Key>& webKeys() {
  static const std::vector<Key> keys = {
      {"Aktiv", [](std::string_view v, RemoteSettings& s) { return checkFlag(v, s.web.active); },
       [](const RemoteSettings& s) { return std::string(flagText(s.web.active)); }},
      {"Adresse",
       [](std::string_view v, RemoteSettings& s) {
         auto why = checkAddress(v);
         if (why.empty()) s.web.address = std::string(v);
         return why;
       },
       [](const RemoteSettings& s) { return s.web.address; }},
      {"Port", [](std::string_view v, RemoteSettings& s) { return checkPort(v, s.web.port); },
       [](const RemoteSettings& s) { return numbers::formatInt(s.web.port); }},
      {"Steuern", [](std::string_view v, RemoteSettings& s) { return checkFlag(v, s.web.control); },
       [](const RemoteSettings& s) { return std::string(flagText(s.web.control)); }},
      {"Zertifikat", [](std::string_view v, RemoteSettings& s) { return checkText(v, s.web.certificateFile); },
       [](const RemoteSettings& s) { return s.web.certificateFile; }},
      {"Schluessel", [](std::string_view v, RemoteSettings& s) { return checkText(v, s.web.keyFile); },
       [](const RemoteSettings& s) { return s.web.keyFile; }},
  };
  return keys;
}

// "Thema" is named again in parseRemoteSettings(), which gives a bad one special treatment;
// renaming it takes a change in both places.
const std::vector<Key>& mqttKeys() {
  static const std::vector<Key> keys = {
      {"Aktiv", [](std::string_view v, RemoteSettings& s) { return checkFlag(v, s.mqtt.active); },
       [](const RemoteSettings& s) { return std::string(flagText(s.mqtt.active)); }},
      {"Server",
       [](std::string_view v, RemoteSettings& s) {
         auto why = checkAddress(v);
         if (why.empty()) s.mqtt.server = std::string(v);
         return why;
       },
       [](const RemoteSettings& s) { return s.mqtt.server; }},
      {"Port", [](std::string_view v, RemoteSettings& s) { return checkPort(v, s.mqtt.port); },
       [](const RemoteSettings& s) { return numbers::formatInt(s.mqtt.port); }},
      {"Benutzer", [](std::string_view v, RemoteSettings& s) { return checkText(v, s.mqtt.user); },
       [](const RemoteSettings& s) { return s.mqtt.user; }},
      {"Thema",
       [](std::string_view v, RemoteSettings& s) {
         auto why = checkTopic(v);
         if (why.empty()) s.mqtt.topic = std::string(v);
         return why;
       },
       [](const RemoteSettings& s) { return s.mqtt.topic; }},
      {"HomeAssistant", [](std::string_view v, RemoteSettings& s) { return checkFlag(v, s.mqtt.homeAssistant); },
       [](const RemoteSettings& s) { return std::string(flagText(s.mqtt.homeAssistant)); }},
      {"Steuern", [](std::string_view v, RemoteSettings& s) { return checkFlag(v, s.mqtt.control); },
       [](const RemoteSettings& s) { return std::string(flagText(s.mqtt.control)); }},
      {"CA", [](std::string_view v, RemoteSettings& s) { return checkText(v, s.mqtt.caFile); },
       [](const RemoteSettings& s) { return s.mqtt.caFile; }},
  };
  return keys;
}

// Upper and lower case count as equal, so "port=8080" finds "Port".
const Key* findKey(const std::vector<Key>& keys, std::string_view name) {
  for (const Key& k : keys) {
    if (text::equalsIgnoreCase(k.name, name)) return &k;
  }
  return nullptr;
}

std::string problem(std::size_t lineNumber, std::string_view line, const std::string& why) {
  return "Fernzugriff.ini, Zeile " + numbers::formatInt(static_cast<std::int64_t>(lineNumber)) + ": \"" +
         std::string(line) + "\" " + why + ".";
}

}  // namespace

// `port` is written only after the range test: "0" and "65536" are refused and leave it untouched.
std::string checkPort(std::string_view text, int& port) {
  const auto n = numbers::parseInt(text);
  if (!n || *n < 1 || *n > 65535) return "ist keine Portnummer von 1 bis 65535";
  port = static_cast<int>(*n);
  return {};
}

// Looks at the length and the characters only; the colon lets numeric IPv6 addresses through.
// Nothing is looked up here.
std::string checkAddress(std::string_view text) {
  if (text.empty()) return "nennt keine Adresse";
  if (text.size() > 253) return "ist als Adresse zu lang";
  for (const char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == ':' || c == '_';
    if (!ok) return "ist keine gültige Adresse (erlaubt: Buchstaben, Ziffern, . - : _)";
  }
  return {};
}

// + and # are MQTT's wildcards, which a topic to publish on must not contain. A slash at the end
// would add an empty level: "keller/" with "/status" gives "keller//status".
std::string checkTopic(std::string_view text) {
  if (text.empty()) return "nennt kein Thema";
  if (text.size() > 200) return "ist als Thema zu lang";
  if (text.front() == '/' || text.back() == '/') return "darf nicht mit / beginnen oder enden";
  for (const char c : text) {
    if (c == '+' || c == '#') return "darf weder + noch # enthalten";
    // With the cast, bytes above 0x7F are not taken for control characters, so "Küche" passes.
    if (static_cast<unsigned char>(c) < 0x20 || c == ' ') return "darf keine Leer- oder Steuerzeichen enthalten";
  }
  return {};
}

ParsedRemoteSettings parseRemoteSettings(std::string_view bytes) {
  ParsedRemoteSettings out;
  // Text that is no valid UTF-8 is read as Windows-1252. The converted copy must outlive `view`
  // and every line cut from it.
  const std::string textUtf8 = text::isValidUtf8(bytes) ? std::string(bytes) : text::fromWindows1252(bytes);
  std::string_view view = textUtf8;
  if (view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);  // a byte order mark of some editors
  Section section = Section::None;
  std::size_t number = 0;
  bool badTopic = false;
  text::forEachLine(view, [&](std::string_view raw) {
    // Counted before blank lines and comments are skipped, so the number in a message is the
    // line's place in the file.
    ++number;
    const std::string_view line = trimmed(raw);
    if (line.empty() || line.front() == ';' || line.front() == '#') return;
    if (line.front() == '[') {
      if (line.back() != ']') {
        out.problems.push_back(problem(number, line, "ist kein gültiger Abschnitt"));
        // Otherwise the entries under a broken heading would land in the section before it.
        section = Section::Unknown;
        return;
      }
      // A lone "[" has already failed the test for "]", so the line has at least two characters
      // and size() - 2 cannot wrap around.
      const std::string_view name = trimmed(line.substr(1, line.size() - 2));
      if (text::equalsIgnoreCase(name, "Web")) {
        section = Section::Web;
      } else if (text::equalsIgnoreCase(name, "MQTT")) {
        section = Section::Mqtt;
      } else {
        section = Section::Unknown;
        out.problems.push_back(problem(number, line, "ist kein bekannter Abschnitt (Web, MQTT)"));
      }
      return;
    }
    // The first "=" divides the line; later ones belong to the value.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
      out.problems.push_back(problem(number, line, "ist keine Zeile der Form Name=Wert"));
      return;
    }
    const std::string_view name = trimmed(line.substr(0, eq));
    const std::string_view value = trimmed(line.substr(eq + 1));
    const Key* key = nullptr;
    switch (section) {
      case Section::Web: key = findKey(webKeys(), name); break;
      case Section::Mqtt: key = findKey(mqttKeys(), name); break;
      case Section::Unknown: return;  // told once, at its heading
      case Section::None:
        out.problems.push_back(problem(number, line, "steht vor dem ersten Abschnitt"));
        return;
    }
    if (key == nullptr) {
      out.problems.push_back(problem(number, line, "nennt keinen bekannten Eintrag"));
      return;
    }
    const std::string why = key->take(value, out.settings);
    if (why.empty()) return;
    out.problems.push_back(problem(number, line, why + "; es gilt der Standardwert"));
    // Compares the table's spelling, not the file's, so a bad "thema=" counts as well.
    if (section == Section::Mqtt && std::string_view(key->name) == "Thema") badTopic = true;
  });
  // The default topic may be another kettle's on the same broker: a kettle
  // whose own topic is unreadable publishes nothing.
  if (badTopic && out.settings.mqtt.active) {
    // Done after the last line, because Aktiv may stand below Thema and would switch MQTT on
    // again.
    out.settings.mqtt.active = false;
    out.problems.push_back("Fernzugriff.ini: MQTT bleibt aus, bis ein gültiges Thema eingetragen ist.");
  }
  return out;
}

// Writes every entry of both tables, defaults included, with the names that parseRemoteSettings()
// looks up.
std::string remoteSettingsText(const RemoteSettings& settings) {
  std::string out;
  const auto section = [&](const char* name, const std::vector<Key>& keys) {
    out += "[";
    out += name;
    out += "]\r\n";
    for (const Key& k : keys) {
      out += k.name;
      out += "=";
      // An entry is one line to the parser; a line break within a value would split it when read
      // back.
      out += text::asOneLine(k.give(settings));
      out += "\r\n";
    }
  };
  section("Web", webKeys());
  section("MQTT", mqttKeys());
  return out;
}

}  // namespace treberon::remote

/*
 * Looks up an SQLite error text in a fixed table of English and German wordings and returns the
 * German one; entries ending in ": " match as a prefix, and the name that follows is carried over
 * into the German sentence.
 */
#include "kbh/SqliteMessages.h"

#include <array>
#include <string_view>

namespace treberon::kbh {

std::string germanSqliteMessage(const std::string& message) {
  struct Wording {
    std::string_view english;  // the message, or its start before ": name"
    const char* german;
  };
  static constexpr std::array<Wording, 11> kWordings = {{
      {"file is not a database", "Die Datei ist keine SQLite-Datenbank."},
      {"database disk image is malformed", "Die Datenbank ist beschädigt."},
      {"database is locked", kDatabaseLocked},
      {"unable to open database file", "Die Datei kann nicht geöffnet werden."},
      {"interrupted", "Das Lesen dauerte zu lange und wurde abgebrochen."},
      {"string or blob too big", "Ein Feld ist zu groß."},
      {"out of memory", "Zu wenig Arbeitsspeicher."},
      {"disk I/O error", "Die Datei kann nicht gelesen werden (Ein-/Ausgabefehler)."},
      {"attempt to write a readonly database", "Die Datenbank kann nur gelesen werden."},
      {"no such table: ", "Es fehlt die Tabelle "},
      {"no such column: ", "Es fehlt die Spalte "},
  }};
  for (const Wording& w : kWordings) {
    if (message == w.english) return w.german;
    // "no such table: Sud" is cut after the 15 characters of the prefix and becomes "Es fehlt die
    // Tabelle Sud."; entries without the colon have to match in full.
    if (w.english.ends_with(": ") && message.starts_with(w.english)) {
      return std::string(w.german) + message.substr(w.english.size()) + ".";
    }
  }
  return message;
}

}  // namespace treberon::kbh

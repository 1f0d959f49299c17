/*
 * Turns brews into one SQL script: the tables of the chosen schema, then for each brew its Sud
 * row, its mash rows and its hop rows. The schema decides the table and column names and where the
 * mash-in goes. Most fields are pasted in as they stand, so a text must already be an SQL literal,
 * as quoted() makes it.
 */
#include "kbh/KbhTestBrews.h"

#include "kbh/KbhTestDatabase.h"

namespace treberon::kbhtest {

// Doubles each apostrophe so that it does not end the literal: Eva's becomes 'Eva''s', and an
// empty text becomes ''.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

std::string databaseSql(Schema schema, const std::vector<TestBrew>& brews) {
  const bool v1 = schema == Schema::V1;
  const bool early = schema == Schema::V2Early;
  std::string sql = v1 ? schemaV1()
                    : early ? schemaV2Early()
                    : schema == Schema::V2Rasten ? schemaV2Rasten()
                                                 : schemaV2Maischplan();
  const std::string mashTable = schema == Schema::V2Maischplan ? "Maischplan" : "Rasten";
  const std::string mashColumns = v1 ? "(SudID, RastName, RastTemp, RastDauer, RastAktiv)"
                                  : early ? "(SudID, Name, Temp, Dauer)"
                                  : schema == Schema::V2Rasten ? "(SudID, Typ, Name, Temp, Dauer)"
                                                               : "(SudID, Typ, Name, TempRast, DauerRast)";
  for (const TestBrew& b : brews) {
    if (early) {
      sql += "INSERT INTO Sud (ID, Sudname, Status, KochdauerNachBitterhopfung, EinmaischenTemp,"
             " Nachisomerisierungszeit) VALUES (" +
             b.id + ", " + b.name + ", " + std::to_string(b.status) + ", " + b.boil + ", " + b.mashIn + ", " +
             b.postIso + ");";
    } else if (v1) {
      // V1 has two flags in place of Status: 0 gives 0, 0; both 1 and 2 give 1, 0; 3 gives 1, 1.
      sql += "INSERT INTO Sud (ID, Sudname, BierWurdeGebraut, BierWurdeVerbraucht, KochdauerNachBitterhopfung,"
             " EinmaischenTemp, Nachisomerisierungszeit) VALUES (" +
             b.id + ", " + b.name + ", " + (b.status >= 1 ? "1" : "0") + ", " + (b.status >= 3 ? "1" : "0") + ", " +
             b.boil + ", " + b.mashIn + ", " + b.postIso + ");";
    } else {
      sql += "INSERT INTO Sud (ID, Sudname, Kochdauer, Nachisomerisierungszeit, Status) VALUES (" + b.id + ", " +
             b.name + ", " + b.boil + ", " + b.postIso + ", " + std::to_string(b.status) + ");";
      // Sud has no mash-in column in these schemas, so it becomes a mash row of Typ 0; the rests
      // below get Typ 1.
      sql += "INSERT INTO " + mashTable + " " + mashColumns + " VALUES (" + b.id + ", 0, 'Einmaischen', " + b.mashIn +
             ", 10);";
    }
    for (const TestRest& r : b.rests) {
      // RastAktiv is the last of the V1 columns, so its value can be appended to the row.
      const std::string active = v1 ? (r.active ? ", 1" : ", 0") : "";
      sql += "INSERT INTO " + mashTable + " " + mashColumns + " VALUES (" + b.id + ", " + (v1 || early ? "" : "1, ") +
             r.name + ", " + r.temp + ", " + r.duration + active + ");";
    }
    for (const TestHop& h : b.hops) {
      // A hop that is no first wort gets 0 in V1 but 3 in the others.
      sql += "INSERT INTO Hopfengaben (SudID, Name, Zeit, erg_Menge, Vorderwuerze) VALUES (" + b.id + ", " + h.name +
             ", " + h.zeit + ", " + h.amount + ", " + (h.firstWort ? "1" : v1 ? "0" : "3") + ");";
    }
  }
  return sql;
}

}  // namespace treberon::kbhtest

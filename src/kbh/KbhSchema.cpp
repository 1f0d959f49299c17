/*
 * Finds out which KbhSchema fits an open database. detectSchema lists the tables once, then reads
 * the column names of the mash table and compares them with the fixed list of each kind. The
 * outcome is a schema, a message, or neither when there is no Sud table. The columns of Sud itself
 * are not checked.
 */
#include "kbh/KbhSchema.h"

#include <array>
#include <vector>

#include "core/Text.h"
#include "kbh/SqlFields.h"

namespace treberon::kbh {
namespace {

bool hasTable(const SqlRows& tables, std::string_view name) {
  for (const auto& row : tables.rows) {
    if (!row.empty() && text::equalsIgnoreCase(valueText(row[0]), name)) return true;
  }
  return false;
}

// The columns of a table whose name is one of ours (never a user's text).
std::optional<SqlRows> columnsOf(SqlDatabase& db, const char* table, std::string& error) {
  // A table name cannot be bound as a parameter, so it is joined into the SQL. LIMIT 0 reads no
  // rows but still yields the column names.
  SqlRows none = db.query(std::string("SELECT * FROM ") + table + " LIMIT 0");
  if (none.error) {
    error = *none.error;
    return std::nullopt;
  }
  return none;
}

// An empty result means that the wanted columns are all there; otherwise the names come ready for
// the message, such as "Rasten.Temp, Rasten.Dauer".
std::string missingColumns(const SqlRows& columns, const char* table, std::initializer_list<const char*> wanted) {
  std::string missing;
  for (const char* name : wanted) {
    if (columns.column(name)) continue;
    missing += missing.empty() ? "" : ", ";
    missing += std::string(table) + "." + name;
  }
  return missing;
}

// The version only adds detail to a message, so a failed or empty query gives an empty text and
// does not stop the detection.
std::string versionText(SqlDatabase& db, const SqlRows& tables) {
  if (!hasTable(tables, "Global")) return "";
  const SqlRows global = db.query("SELECT db_Version FROM Global LIMIT 1");
  if (global.error || global.rows.empty() || global.rows[0].empty()) return "";
  return " (db_Version " + valueText(global.rows[0][0]) + ")";
}

}  // namespace

std::string databaseErrorMessage(const std::string& sqliteMessage) {
  return "Fehler der KBH-Datenbank: " + sqliteMessage;
}

SchemaDetection detectSchema(SqlDatabase& db) {
  SchemaDetection detection;
  const SqlRows tables = db.query("SELECT name FROM sqlite_master WHERE type = 'table'");
  if (tables.error) {
    detection.message = databaseErrorMessage(*tables.error);
    return detection;
  }
  detection.hasBrewTable = hasTable(tables, "Sud");
  if (!detection.hasBrewTable) return detection;

  const std::string unknown = "Unbekanntes Schema der KBH-Datenbank" + versionText(db, tables) + ": ";
  std::string error;
  // Maischplan decides alone: once it exists, lacking columns end in a message and Rasten is not
  // tried.
  if (hasTable(tables, "Maischplan")) {
    const auto columns = columnsOf(db, "Maischplan", error);
    if (!columns) {
      detection.message = databaseErrorMessage(error);
      return detection;
    }
    const std::string missing = missingColumns(*columns, "Maischplan", {"SudID", "Typ", "Name", "TempRast", "DauerRast"});
    if (!missing.empty()) {
      detection.message = unknown + "es fehlen die Spalten " + missing + ".";
      return detection;
    }
    detection.schema = KbhSchema{KbhSchemaKind::V2Maischplan, "Maischplan", "Name", "TempRast", "DauerRast", "Kochdauer"};
    return detection;
  }
  if (!hasTable(tables, "Rasten")) {
    detection.message = unknown + "es fehlt die Tabelle Rasten (KBH 1.x und 2.x) bzw. Maischplan (KBH 2.6 und neuer).";
    return detection;
  }
  const auto columns = columnsOf(db, "Rasten", error);
  if (!columns) {
    detection.message = databaseErrorMessage(error);
    return detection;
  }
  // The 2.x names are tested before the 1.x names, so a table that has both sets counts as
  // V2Rasten.
  if (missingColumns(*columns, "Rasten", {"SudID", "Typ", "Name", "Temp", "Dauer"}).empty()) {
    detection.schema = KbhSchema{KbhSchemaKind::V2Rasten, "Rasten", "Name", "Temp", "Dauer", "Kochdauer"};
    return detection;
  }
  const std::string missingV1 = missingColumns(*columns, "Rasten", {"SudID", "RastName", "RastTemp", "RastDauer"});
  if (missingV1.empty()) {
    // The member defaults of KbhSchema are the V1 names, so changing them changes this result.
    detection.schema = KbhSchema{};
    return detection;
  }
  // With only SudID, RastName and RastTemp present, this names Rasten.RastDauer for 1.x and
  // Rasten.Typ, Rasten.Name, Rasten.Temp and Rasten.Dauer for 2.x.
  detection.message = unknown + "es fehlen die Spalten " + missingV1 + " (KBH 1.x) bzw. " +
                      missingColumns(*columns, "Rasten", {"SudID", "Typ", "Name", "Temp", "Dauer"}) + " (KBH 2.x).";
  return detection;
}

}  // namespace treberon::kbh

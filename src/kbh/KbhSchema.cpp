/*
 * Decides which layout of brew and mash tables an opened KBH file has and hands back the column
 * names to query it with. detectSchema first reads sqlite_master into a list of entries, and the
 * later checks for a table search that list instead of asking the database again. Tables are
 * tested for being plain before their columns are looked at. When detection stops on an error or a
 * missing column, the schema stays empty and a German sentence goes in the message; a file without
 * Sud gets neither.
 */
#include "kbh/KbhSchema.h"

#include <array>
#include <vector>

#include "core/Text.h"
#include "kbh/SqlFields.h"
#include "kbh/SqliteMessages.h"

namespace treberon::kbh {
namespace {

// What sqlite_master says of one name: a table, a view or a virtual table.
struct SchemaEntry {
  std::string name, type, sql;
};

// The pointer leads into `entries` and holds only while that vector is unchanged. Case is ignored
// because SQLite compares table names that way: "SUD" is found as "Sud".
const SchemaEntry* entryOf(const std::vector<SchemaEntry>& entries, std::string_view name) {
  for (const SchemaEntry& e : entries) {
    if (text::equalsIgnoreCase(e.name, name)) return &e;
  }
  return nullptr;
}

bool hasTable(const std::vector<SchemaEntry>& entries, std::string_view name) { return entryOf(entries, name) != nullptr; }

// The columns of a table whose name is one of ours (never a user's text).
std::optional<SqlRows> columnsOf(SqlDatabase& db, const char* table, std::string& error) {
  // LIMIT 0 fetches no row, yet the result still carries the column names. The table name is
  // pasted in because SQLite can't bind an identifier to a "?".
  SqlRows none = db.query(std::string("SELECT * FROM \"") + table + "\" LIMIT 0");
  if (none.error) {
    error = *none.error;
    return std::nullopt;
  }
  return none;
}

std::string missingColumns(const SqlRows& columns, const char* table, std::initializer_list<const char*> wanted) {
  std::string missing;
  for (const char* name : wanted) {
    if (columns.column(name)) continue;
    missing += missing.empty() ? "" : ", ";
    missing += std::string(table) + "." + name;
  }
  return missing;
}

// Only adds detail to the message for an unknown schema, so a missing Global table, a failed query
// or an empty table gives an empty text and no error of its own. A stored 5 gives " (db_Version
// 5)".
std::string versionText(SqlDatabase& db, const std::vector<SchemaEntry>& entries) {
  const SchemaEntry* global = entryOf(entries, "Global");
  if (!global || global->type != "table") return "";
  const SqlRows rows = db.query("SELECT db_Version FROM Global LIMIT 1");
  if (rows.error || rows.rows.empty() || rows.rows[0].empty()) return "";
  return " (db_Version " + valueText(rows.rows[0][0]) + ")";
}

// A KBH table is a plain table: a view or a generated column could make a
// small file compute without end, and a virtual table reaches outside it.
std::optional<std::string> unusualTable(SqlDatabase& db, const std::vector<SchemaEntry>& entries, const char* table) {
  const SchemaEntry* e = entryOf(entries, table);
  if (!e) return std::nullopt;
  const std::string refused = "Die KBH-Datenbank wird nicht gelesen: ";
  if (e->type != "table") return refused + table + " ist eine Sicht, keine Tabelle.";
  // sqlite_master lists a virtual table with type 'table' too, so the stored CREATE statement has
  // to tell it apart.
  if (text::foldCase(e->sql).starts_with("create virtual")) {
    return refused + table + " ist eine virtuelle Tabelle.";
  }
  // table_xinfo, unlike table_info, also lists generated columns and marks them with a nonzero
  // `hidden`. Here the table name is a function argument, so it can be bound.
  const SqlRows columns = db.query("SELECT name FROM pragma_table_xinfo(?) WHERE hidden <> 0", {SqlValue::ofText(table)});
  if (columns.error) return databaseErrorMessage(*columns.error);
  if (!columns.rows.empty()) {
    return refused + table + "." + valueText(columns.rows[0][0]) + " ist eine berechnete Spalte.";
  }
  return std::nullopt;
}

}  // namespace

std::string databaseErrorMessage(const std::string& sqliteMessage) {
  const std::string german = germanSqliteMessage(sqliteMessage);
  // The lock message already names the KBH database and tells the brewer what to do, so it goes
  // out without the prefix.
  if (german == kDatabaseLocked) return german;
  return "Fehler der KBH-Datenbank: " + german;
}

SchemaDetection detectSchema(SqlDatabase& db) {
  SchemaDetection detection;
  const SqlRows master = db.query("SELECT name, type, sql FROM sqlite_master WHERE type IN ('table', 'view')");
  if (master.error) {
    detection.message = databaseErrorMessage(*master.error);
    return detection;
  }
  std::vector<SchemaEntry> entries;
  for (const auto& row : master.rows) {
    if (row.size() < 3) continue;
    entries.push_back({valueText(row[0]), valueText(row[1]), valueText(row[2])});
  }
  detection.hasBrewTable = hasTable(entries, "Sud");
  if (!detection.hasBrewTable) return detection;
  for (const char* table : {"Sud", "Rasten", "Maischplan", "Hopfengaben", "WeitereZutatenGaben"}) {
    if (auto refused = unusualTable(db, entries, table)) {
      detection.message = std::move(refused);
      return detection;
    }
  }

  std::string error;
  const auto brewColumns = columnsOf(db, "Sud", error);
  if (!brewColumns) {
    detection.message = databaseErrorMessage(error);
    return detection;
  }
  KbhSchema schema;
  schema.statusFilter = brewColumns->column("Status").has_value();
  schema.boilColumn = brewColumns->column("Kochdauer") ? "Kochdauer" : "KochdauerNachBitterhopfung";
  schema.otherAdditions = hasTable(entries, "WeitereZutatenGaben");

  const std::string unknown = "Unbekanntes Schema der KBH-Datenbank" + versionText(db, entries) + ": ";
  // Maischplan is asked for first: a file that has both tables is read by Maischplan, and one
  // whose Maischplan lacks columns is rejected without a try at Rasten.
  if (hasTable(entries, "Maischplan")) {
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
    schema.kind = KbhSchemaKind::V2Maischplan;
    schema.mashTable = "Maischplan";
    schema.restName = "Name";
    schema.restTemp = "TempRast";
    schema.restDuration = "DauerRast";
    detection.schema = schema;
    return detection;
  }
  if (!hasTable(entries, "Rasten")) {
    detection.message = unknown + "es fehlt die Tabelle Rasten (KBH 1.x und 2.x) bzw. Maischplan (KBH 2.6 und neuer).";
    return detection;
  }
  const auto columns = columnsOf(db, "Rasten", error);
  if (!columns) {
    detection.message = databaseErrorMessage(error);
    return detection;
  }
  // The names without the Rast prefix are tried first. Typ isn't required here; its presence picks
  // between the two kinds below.
  if (missingColumns(*columns, "Rasten", {"SudID", "Name", "Temp", "Dauer"}).empty()) {
    const bool typed = columns->column("Typ").has_value();
    // Without a mash-in row the mash-in temperature is the brew's own.
    if (!typed && !brewColumns->column("EinmaischenTemp")) {
      detection.message = unknown + "es fehlen die Spalten Rasten.Typ bzw. Sud.EinmaischenTemp.";
      return detection;
    }
    schema.kind = typed ? KbhSchemaKind::V2Rasten : KbhSchemaKind::V2Early;
    schema.restName = "Name";
    schema.restTemp = "Temp";
    schema.restDuration = "Dauer";
    detection.schema = schema;
    return detection;
  }
  const std::string missingV1 = missingColumns(*columns, "Rasten", {"SudID", "RastName", "RastTemp", "RastDauer"});
  if (missingV1.empty()) {
    // The column names for this kind are the defaults of KbhSchema, so only the switch is left to
    // set.
    schema.kind = KbhSchemaKind::V1;
    schema.restSwitch = columns->column("RastAktiv").has_value();
    detection.schema = schema;
    return detection;
  }
  // Neither set of columns is complete, so both gaps are listed: with only SudID and Name present,
  // RastName, RastTemp and RastDauer are missing for one, Temp and Dauer for the other.
  detection.message = unknown + "es fehlen die Spalten " + missingV1 + " (KBH 1.x) bzw. " +
                      missingColumns(*columns, "Rasten", {"SudID", "Name", "Temp", "Dauer"}) + " (KBH 2.x).";
  return detection;
}

}  // namespace treberon::kbh

// A KBH database: the input's first byte chooses the schema (its value
// modulo 3: KBH 1, 2008, 2009) and its shape (the value divided by 3, as
// bits: Sud a view over its table, generated columns, the last column of
// each table missing, extra columns, the WAL journal); each further line is
// a row ("Sud", "Rasten" or "Maischplan", "Hopfengaben" by its first field,
// then the values, separated by "|"), bound into a real SQLite file as text
// — numbers and text wherever they stand. Whatever the rows and the shape,
// the browser lists each brew under every filter, and every plan of it has
// its full length.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "fakes/TempDir.h"
#include "kbh/KbhDatabaseSource.h"
#include "kbh/KbhListing.h"
#include "kbh/KbhPlans.h"

namespace {

struct Table {
  const char* name;
  std::vector<const char*> columns;  // "name TYPE", in order
};

struct Schema {
  const char* global;
  std::vector<Table> tables;
};

const Table kHops{"Hopfengaben",
                  {"ID INTEGER PRIMARY KEY", "SudID INTEGER", "Name TEXT", "Zeit INTEGER", "erg_Menge REAL",
                   "Vorderwuerze INTEGER"}};

const Schema kSchemas[] = {
    {"CREATE TABLE Global (db_Version INTEGER, Kalenderwoche INTEGER); INSERT INTO Global VALUES (23, 0);",
     {{"Sud",
       {"ID INTEGER PRIMARY KEY", "Sudname TEXT", "BierWurdeGebraut INTEGER DEFAULT 0",
        "BierWurdeVerbraucht INTEGER DEFAULT 0", "KochdauerNachBitterhopfung INTEGER", "EinmaischenTemp INTEGER",
        "Nachisomerisierungszeit INTEGER"}},
      {"Rasten",
       {"ID INTEGER PRIMARY KEY", "SudID INTEGER", "RastAktiv INTEGER", "RastTemp INTEGER", "RastDauer INTEGER",
        "RastName TEXT"}},
      kHops}},
    {"CREATE TABLE Global (db_Version INTEGER); INSERT INTO Global VALUES (2008);",
     {{"Sud",
       {"ID INTEGER PRIMARY KEY", "Sudname TEXT", "Kochdauer INTEGER", "Nachisomerisierungszeit INTEGER",
        "Status INTEGER DEFAULT 0"}},
      {"Rasten", {"ID INTEGER PRIMARY KEY", "SudID INTEGER", "Typ INTEGER", "Name TEXT", "Temp REAL", "Dauer REAL"}},
      kHops}},
    {"CREATE TABLE Global (db_Version INTEGER); INSERT INTO Global VALUES (2009);",
     {{"Sud",
       {"ID INTEGER PRIMARY KEY", "Sudname TEXT", "Kochdauer INTEGER", "Nachisomerisierungszeit INTEGER",
        "Status INTEGER DEFAULT 0"}},
      {"Maischplan",
       {"ID INTEGER PRIMARY KEY", "SudID INTEGER", "Typ INTEGER", "Name TEXT", "TempWasser REAL", "TempRast REAL",
        "DauerRast INTEGER"}},
      kHops}},
};

enum Shape : unsigned {
  kSudView = 1,     // Sud is a view over SudDaten
  kGenerated = 2,   // every table has a virtual and a stored generated column
  kMissing = 4,     // every table lacks its last column
  kExtra = 8,       // every table has two more columns, one of them a blob
  kWal = 16,        // the database is in WAL mode, its log not checkpointed
};

std::string columnName(const char* column) {
  const std::string c(column);
  return c.substr(0, c.find(' '));
}

// The table as the shape has it, and the statement that fills it.
struct MadeTable {
  std::string create;
  std::string insert;
  std::size_t values = 0;
};

MadeTable make(const Table& t, unsigned shape) {
  std::vector<const char*> columns = t.columns;
  if (shape & kMissing) columns.pop_back();
  if (shape & kExtra) {
    columns.push_back("Kommentar TEXT");
    columns.push_back("Bild BLOB");
  }
  const std::string base = (shape & kSudView) && std::string(t.name) == "Sud" ? "SudDaten" : t.name;
  MadeTable made;
  std::string names, marks;
  for (const char* column : columns) {
    if (!names.empty()) {
      names += ", ";
      marks += ", ";
    }
    names += columnName(column);
    marks += "?";
  }
  std::string definition;
  for (const char* column : columns) definition += std::string(definition.empty() ? "" : ", ") + column;
  if (shape & kGenerated) {
    const std::string second = columnName(columns[1]);
    definition += ", Anzeige TEXT GENERATED ALWAYS AS (CAST(ID AS TEXT) || '-' || COALESCE(" + second + ", '')) VIRTUAL";
    definition += ", Laenge INTEGER GENERATED ALWAYS AS (length(" + second + ")) STORED";
  }
  made.create = "CREATE TABLE " + base + " (" + definition + ");";
  if (base != t.name) made.create += "CREATE VIEW " + std::string(t.name) + " AS SELECT * FROM " + base + ";";
  made.insert = "INSERT INTO " + base + " (" + names + ") VALUES (" + marks + ")";
  made.values = columns.size();
  return made;
}

// Cuts at each bar and keeps empty pieces, so the result has at least one element and fields[0] is
// valid even for an empty line. "Rasten|1||x" gives "Rasten", "1", "" and "x".
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (;;) {
    const std::size_t bar = line.find('|', from);
    fields.push_back(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) return fields;
    from = bar + 1;
  }
}

void insertRow(sqlite3* db, const MadeTable& table, const std::vector<std::string>& fields) {
  sqlite3_stmt* row = nullptr;
  if (sqlite3_prepare_v2(db, table.insert.c_str(), -1, &row, nullptr) != SQLITE_OK) return;
  for (std::size_t i = 0; i < table.values; ++i) {
    const int at = static_cast<int>(i) + 1;
    if (i + 1 < fields.size()) {
      sqlite3_bind_text(row, at, fields[i + 1].data(), static_cast<int>(fields[i + 1].size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(row, at);
    }
  }
  sqlite3_step(row);  // a row SQLite refuses (a doubled ID) is simply not there
  sqlite3_finalize(row);
}

// One folder per process, in memory where the machine has it; each input's
// database is made anew in it, so no row or table of one input is in the next.
const std::filesystem::path& databaseFile() {
  treberon::fuzz::useMemoryTempFolder();
  static const treberon::fakes::TempDir dir;
  static const std::filesystem::path file = dir / "kbh.sqlite";
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::filesystem::remove(file.string() + suffix, ec);
  }
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace treberon;
  const std::string input = fuzz::bytesOf(data, size);
  if (input.empty()) return 0;
  const Schema& schema = kSchemas[static_cast<unsigned char>(input[0]) % 3];
  const unsigned shape = static_cast<unsigned char>(input[0]) / 3;
  const std::filesystem::path& path = databaseFile();
  sqlite3* db = nullptr;
  fuzz::require(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "a database can be made");
  // The file is thrown away after the input: nothing need reach the disk.
  sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
  if (shape & kWal) {
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
    // The rows stay in the log beside the database, as after a crash of KBH.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  sqlite3_exec(db, schema.global, nullptr, nullptr, nullptr);
  std::vector<MadeTable> tables;
  for (const Table& t : schema.tables) {
    tables.push_back(make(t, shape));
    fuzz::require(sqlite3_exec(db, tables.back().create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
                  "every shape of the schema can be made");
  }
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  std::size_t from = 1;
  for (int rows = 0; rows < 200 && from < input.size(); ++rows) {
    const std::size_t end = std::min(input.find('\n', from), input.size());
    const std::vector<std::string> fields = fieldsOf(input.substr(from, end - from));
    from = end + 1;
    for (std::size_t t = 0; t < tables.size(); ++t) {
      if (fields[0] == schema.tables[t].name) insertRow(db, tables[t], fields);
    }
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);

  kbh::KbhDatabaseSource source(path, kbh::linkedSqlite());
  for (const kbh::BrewFilter filter : {kbh::BrewFilter::All, kbh::BrewFilter::Unbrewed, kbh::BrewFilter::Brewed,
                                       kbh::BrewFilter::NotUsedUp, kbh::BrewFilter::UsedUp}) {
    const kbh::BrewSelection first = source.select(filter, 0);
    for (std::size_t i = 0; i < first.total && i < 12; ++i) {
      const kbh::BrewSelection shown = source.select(filter, i);
      if (shown.total == 0) continue;
      (void)kbh::listingLines(shown.brew);
      for (const kbh::Plan plan : {kbh::Plan::Mash, kbh::Plan::Boil, kbh::Plan::Combined}) {
        fuzz::require(kbh::buildPlan(shown.brew, plan, kbh::PlanOptions{}).size() == kbh::kPlanLines,
                      "every plan has its lines");
      }
    }
  }
  return 0;
}

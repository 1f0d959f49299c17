// The rows of a KBH database: the input's first byte chooses a schema, each
// further line is a row ("Sud", "Rasten" or "Maischplan", "Hopfengaben"
// by its first field, then the values, separated by "|"), bound into a real
// SQLite file as text — numbers and text wherever they stand. Whatever the
// rows hold, the browser lists each brew under every filter, and every plan
// of it has its full length.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "FuzzInput.h"
#include "fakes/TempDir.h"
#include "kbh/KbhDatabaseSource.h"
#include "kbh/KbhListing.h"
#include "kbh/KbhPlans.h"

namespace {

// Fills a fresh SQLite file with rows taken from the input and then reads it back the way the brew
// browser would. The first byte modulo 3 picks an entry of kSchemas and the entry of kTables at
// the same index, so both arrays must keep the same order and length. fieldsOf splits a line, its
// first field picks a Table, and insertRow binds the rest. The writing connection is closed before
// KbhDatabaseSource opens the path, and the brews found under each filter are then turned into
// plans.
struct Table {
  const char* name;
  const char* insert;
  // Has to equal the count of "?" in insert, since insertRow binds parameters 1 to values.
  int values;
};

const char* const kSchemas[] = {
    "CREATE TABLE Global (db_Version INTEGER, Kalenderwoche INTEGER); INSERT INTO Global VALUES (23, 0);"
    "CREATE TABLE Sud (ID INTEGER PRIMARY KEY, Sudname TEXT, BierWurdeGebraut INTEGER DEFAULT 0,"
    " BierWurdeVerbraucht INTEGER DEFAULT 0, KochdauerNachBitterhopfung INTEGER, EinmaischenTemp INTEGER,"
    " Nachisomerisierungszeit INTEGER);"
    "CREATE TABLE Rasten (ID INTEGER PRIMARY KEY, SudID INTEGER, RastAktiv INTEGER, RastTemp INTEGER,"
    " RastDauer INTEGER, RastName TEXT);",
    "CREATE TABLE Global (db_Version INTEGER); INSERT INTO Global VALUES (2008);"
    "CREATE TABLE Sud (ID INTEGER PRIMARY KEY, Sudname TEXT, Kochdauer INTEGER, Nachisomerisierungszeit INTEGER,"
    " Status INTEGER DEFAULT 0);"
    "CREATE TABLE Rasten (ID INTEGER PRIMARY KEY, SudID INTEGER, Typ INTEGER, Name TEXT, Temp REAL, Dauer REAL);",
    "CREATE TABLE Global (db_Version INTEGER); INSERT INTO Global VALUES (2009);"
    "CREATE TABLE Sud (ID INTEGER PRIMARY KEY, Sudname TEXT, Kochdauer INTEGER, Nachisomerisierungszeit INTEGER,"
    " Status INTEGER DEFAULT 0);"
    "CREATE TABLE Maischplan (ID INTEGER PRIMARY KEY, SudID INTEGER, Typ INTEGER, Name TEXT, TempWasser REAL,"
    " TempRast REAL, DauerRast INTEGER);",
};
const char* const kHops =
    "CREATE TABLE Hopfengaben (ID INTEGER PRIMARY KEY, SudID INTEGER, Name TEXT, Zeit INTEGER, erg_Menge REAL,"
    " Vorderwuerze INTEGER);";

const std::vector<Table> kTables[] = {
    {{"Sud", "INSERT INTO Sud VALUES (?,?,?,?,?,?,?)", 7}, {"Rasten", "INSERT INTO Rasten VALUES (?,?,?,?,?,?)", 6}},
    {{"Sud", "INSERT INTO Sud VALUES (?,?,?,?,?)", 5}, {"Rasten", "INSERT INTO Rasten VALUES (?,?,?,?,?,?)", 6}},
    {{"Sud", "INSERT INTO Sud VALUES (?,?,?,?,?)", 5},
     {"Maischplan", "INSERT INTO Maischplan VALUES (?,?,?,?,?,?,?)", 7}},
};
const Table kHopRow = {"Hopfengaben", "INSERT INTO Hopfengaben VALUES (?,?,?,?,?,?)", 6};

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

void insertRow(sqlite3* db, const Table& table, const std::vector<std::string>& fields) {
  sqlite3_stmt* row = nullptr;
  if (sqlite3_prepare_v2(db, table.insert, -1, &row, nullptr) != SQLITE_OK) return;
  for (int i = 0; i < table.values; ++i) {
    // Field 0 is the table's name, so parameter 1 takes fields[1]: for "Sud|7|Pils" the ID is 7
    // and the Sudname is Pils.
    const std::size_t field = static_cast<std::size_t>(i) + 1;
    if (field < fields.size()) {
      sqlite3_bind_text(row, i + 1, fields[field].data(), static_cast<int>(fields[field].size()), SQLITE_TRANSIENT);
    } else {
      // A short line is filled up with NULL. An explicit NULL also keeps a column's DEFAULT from
      // applying, and as the ID it lets SQLite choose one.
      sqlite3_bind_null(row, i + 1);
    }
  }
  sqlite3_step(row);  // a row SQLite refuses (a doubled ID) is simply not there
  sqlite3_finalize(row);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace treberon;
  const std::string input = fuzz::bytesOf(data, size);
  if (input.empty()) return 0;
  // "0" is 48 and picks schema 0, "1" is 49 and picks 1, "2" is 50 and picks 2. The cast keeps
  // bytes above 127 from turning negative.
  const std::size_t schema = static_cast<unsigned char>(input[0]) % 3;
  fakes::TempDir dir;
  const auto path = dir / "kbh.sqlite";
  sqlite3* db = nullptr;
  fuzz::require(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "a database can be made");
  sqlite3_exec(db, kSchemas[schema], nullptr, nullptr, nullptr);
  sqlite3_exec(db, kHops, nullptr, nullptr, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  std::size_t from = 1;
  for (int rows = 0; rows < 200 && from < input.size(); ++rows) {
    // Without a further newline find returns npos and min makes it the input's size; from then
    // lands one past the end and the loop stops.
    const std::size_t end = std::min(input.find('\n', from), input.size());
    const std::vector<std::string> fields = fieldsOf(input.substr(from, end - from));
    from = end + 1;
    for (const Table& t : kTables[schema]) {
      if (fields[0] == t.name) insertRow(db, t, fields);
    }
    if (fields[0] == kHopRow.name) insertRow(db, kHopRow, fields);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);

  kbh::KbhDatabaseSource source(path);
  for (const kbh::BrewFilter filter : {kbh::BrewFilter::All, kbh::BrewFilter::Unbrewed, kbh::BrewFilter::Brewed,
                                       kbh::BrewFilter::NotUsedUp, kbh::BrewFilter::UsedUp}) {
    const kbh::BrewSelection first = source.select(filter, 0);
    // At most twelve brews per filter and 200 lines per input bound the time one run takes.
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

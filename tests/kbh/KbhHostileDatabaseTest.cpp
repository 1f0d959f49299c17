// Databases built to make reading endless or huge, and the bounds that stop
// them: a message, no crash, and no file changed or made beside them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "kbh/KbhDatabaseSource.h"
#include "kbh/KbhTestBrews.h"
#include "kbh/KbhTestDatabase.h"
#include "kbh/SqliteDatabase.h"

namespace treberon::kbh {
namespace {

// Sorted because the order of a directory iteration is unspecified, and two listings are compared
// for equality.
std::vector<std::string> folderListing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// One plain brew, then the change that makes the file hostile.
std::string withOneBrew(const std::string& change) {
  // The rest and the hop give the tables rows, and the change is appended last, so it alters
  // tables that exist and are filled.
  kbhtest::TestBrew brew;
  brew.rests = {{"'Rast'", "63", "60"}};
  brew.hops = {{false, "60", "10", "'Perle'"}};
  return kbhtest::databaseSql(kbhtest::Schema::V2Maischplan, {brew}) + change;
}

struct HostileCase {
  const char* what;
  std::string change;
  std::string notice;
};

TEST(HostileDatabase, ViewsAndComputedColumnsAreRefusedBeforeAnyRowIsRead) {
  // The recursive view never runs out of rows. The generated column is VIRTUAL, so its 100 MB are
  // not stored but computed on reading: the file stays small and the cost would come with each row
  // read.
  const HostileCase cases[] = {
      {"a recursive view without end instead of the hop table",
       "DROP TABLE Hopfengaben; CREATE VIEW Hopfengaben AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)"
       " SELECT 1 AS SudID, 'H' AS Name, i AS Zeit, 1 AS erg_Menge, 3 AS Vorderwuerze FROM n;",
       "Die KBH-Datenbank wird nicht gelesen: Hopfengaben ist eine Sicht, keine Tabelle."},
      {"a view instead of the brew table",
       "ALTER TABLE Sud RENAME TO SudDaten; CREATE VIEW Sud AS SELECT * FROM SudDaten;",
       "Die KBH-Datenbank wird nicht gelesen: Sud ist eine Sicht, keine Tabelle."},
      {"a generated column of 100 MB in each row",
       "ALTER TABLE Maischplan ADD COLUMN Riesig TEXT GENERATED ALWAYS AS (printf('%.*c', 100000000, 'x')) VIRTUAL;",
       "Die KBH-Datenbank wird nicht gelesen: Maischplan.Riesig ist eine berechnete Spalte."},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    fakes::TempDir dir;
    const auto path = kbhtest::buildDatabase(dir, "feind.sqlite", withOneBrew(c.change));
    const auto before = kbhtest::snapshot(path);
    const auto files = folderListing(dir.path());
    // The same source serves both ways of reading, and each must refuse with the same message.
    KbhDatabaseSource source(path, kbh::linkedSqlite());
    const BrewSelection s = source.select(BrewFilter::All, 0);
    ASSERT_FALSE(s.notices.empty());
    EXPECT_EQ(s.notices.front(), c.notice);
    // A refused database counts as not listed, even where the brew table itself could be read.
    EXPECT_FALSE(s.listed);
    const BrewList all = source.all(BrewFilter::All);
    ASSERT_FALSE(all.notices.empty());
    EXPECT_EQ(all.notices.front(), c.notice);
    EXPECT_TRUE(all.brews.empty());
    EXPECT_EQ(kbhtest::snapshot(path), before);
    // The snapshot covers the database alone; this comparison catches journals or other files left
    // beside it.
    EXPECT_EQ(folderListing(dir.path()), files);
  }
}

// The bounds of every query, on statements that would run without end or
// grow without bound.
TEST(HostileDatabase, EachQueryEndsWithinItsBounds) {
  fakes::TempDir dir;
  const auto path = kbhtest::buildDatabase(dir, "leer.sqlite", "CREATE TABLE t (x);");
  SqliteBounds bounds;
  // Tight limits keep the test short, since the endless count below ends only when this time is
  // up.
  bounds.queryTime = std::chrono::milliseconds(100);
  bounds.rows = 1000;
  bounds.bytes = 1u << 20;
  // Each statement is shaped to hit one limit. The count returns no row before it ends, so only
  // time can stop it. The 500 rows of 4000 characters stay under 1000 rows but make 2000000 bytes,
  // more than the 1048576 allowed. The last returns a single row whose one value is too large.
  const struct {
    const char* what;
    const char* sql;
    std::string error;
  } cases[] = {
      {"endless computing", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n",
       "interrupted"},
      {"endless rows", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n",
       "Zu viele Zeilen (mehr als 1000)."},
      {"rows too big together", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 500)"
       " SELECT printf('%.*c', 4000, 'x') FROM n", "Zu viele Daten (mehr als 1 MB)."},
      {"one value too big", "SELECT zeroblob(100000000)", "string or blob too big"},
  };
  std::string error;
  const auto db = SqliteDatabase::open(*kbh::linkedSqlite().functions(error), path, error, bounds);
  ASSERT_TRUE(db) << error;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SqlRows rows = db->query(c.sql);
    ASSERT_TRUE(rows.error.has_value());
    EXPECT_EQ(*rows.error, c.error);
    // Rows read before the stop may be returned with the error, but no more than the limit.
    EXPECT_LE(rows.rows.size(), bounds.rows);
  }
  // The bounds end one query, not the database: the next query reads.
  EXPECT_FALSE(db->query("SELECT 1").error);
  // SQLite's own short text for a query stopped by time is turned into a message for the user.
  EXPECT_EQ(databaseErrorMessage("interrupted"), "Fehler der KBH-Datenbank: Das Lesen dauerte zu lange und wurde abgebrochen.");
}

// A database in WAL mode is read where it lies, without -shm or -wal files
// beside it; one that KBH has open (its log beside it) is read with the log.
TEST(HostileDatabase, AWalDatabaseIsReadWithoutFilesBesideIt) {
  for (const bool kbhWriting : {false, true}) {
    SCOPED_TRACE(kbhWriting ? "with its log" : "alone");
    fakes::TempDir dir;
    kbhtest::TestBrew brew;
    brew.rests = {{"'Rast'", "63", "60"}};
    const auto path = kbhtest::buildDatabase(dir, "wal.sqlite", kbhtest::databaseSql(kbhtest::Schema::V1, {brew}));
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
    // The mode is stored in the file itself, so it remains after this connection closes.
    ASSERT_EQ(sqlite3_exec(writer, "PRAGMA journal_mode = WAL;", nullptr, nullptr, nullptr), SQLITE_OK);
    if (!kbhWriting) {
      // Closing the last connection writes the log back and removes the -wal and -shm files, so
      // the database lies there alone but still in WAL mode.
      sqlite3_close(writer);
      writer = nullptr;
    } else {
      // With automatic checkpoints off, the new name stays in the log and the main file keeps the
      // old one. Reading "Neu" below therefore proves that the log was used.
      ASSERT_EQ(sqlite3_exec(writer, "PRAGMA wal_autocheckpoint = 0; UPDATE Sud SET Sudname = 'Neu';", nullptr, nullptr,
                             nullptr),
                SQLITE_OK);
    }
    // Taken after the writer's setup: in the second round the list already holds the writer's own
    // side files, and reading must neither add nor remove one.
    const auto files = folderListing(dir.path());
    const auto before = kbhtest::snapshot(path);
    const BrewSelection s = KbhDatabaseSource(path, kbh::linkedSqlite()).select(BrewFilter::All, 0);
    EXPECT_TRUE(s.notices.empty()) << s.notices.front();
    ASSERT_EQ(s.total, 1u);
    EXPECT_EQ(s.brew.name, kbhWriting ? "Neu" : "Sud");
    EXPECT_EQ(folderListing(dir.path()), files);
    EXPECT_EQ(kbhtest::snapshot(path), before);
    // Closed only after the comparisons, because closing writes the log into the database and
    // deletes the side files, which would change both.
    if (writer) sqlite3_close(writer);
  }
}

}  // namespace
}  // namespace treberon::kbh

// Files that are no KBH database, or a damaged or hostile one: a clear
// message, the listing as far as it was built, and the file unchanged.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "kbh/KbhDatabaseSource.h"
#include "kbh/KbhListing.h"
#include "kbh/KbhTestBrews.h"
#include "kbh/KbhTestDatabase.h"
#include "kbh/KbhTexts.h"

namespace treberon::kbh {
namespace {

using Lines = std::vector<std::string>;

// Truncates what was there, so a file rewritten shorter keeps no old tail. The stream is a
// temporary that closes at the end of the statement, so the bytes are written out before the
// caller reads the path again.
void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string bytesOf(const std::filesystem::path& path) { return kbhtest::snapshot(path).bytes; }

// One damaged file and what reading it must give. The builder runs inside the test loop, so each
// case works in a fresh folder of its own.
struct BadCase {
  const char* what;
  // Builds the file in the folder and says its path.
  std::function<std::filesystem::path(const fakes::TempDir&)> build;
  BrewFilter filter;
  // Compared as a prefix, so a case may leave the tail open: the one with corrupt pages fixes just
  // the start and accepts any wording after it.
  std::string notice;  // the first notice begins so
  // Also compared as a prefix; an empty list skips the comparison.
  Lines listingStart;  // the listing begins so (nothing listed: empty)
};

std::vector<BadCase> cases() {
  using kbhtest::copySample;
  return {
      {"not a database", [](const fakes::TempDir& d) {
         writeBytes(d / "text.sqlite", "Dies ist keine Datenbank.\n");
         return d / "text.sqlite";
       }, BrewFilter::All, "Fehler der KBH-Datenbank: Die Datei ist keine SQLite-Datenbank.", {}},
      {"truncated", [](const fakes::TempDir& d) {
         const auto p = copySample(d, kbhtest::kSampleV1);
         // The argument is evaluated first, so the whole copy is in memory before writeBytes
         // empties the same path. The 6000 bytes kept still begin with SQLite's 100-byte header,
         // so the expected message speaks of damage and not of a file that is no database.
         writeBytes(p, bytesOf(p).substr(0, 6000));
         return p;
       }, BrewFilter::All, "Fehler der KBH-Datenbank: Die Datenbank ist beschädigt.", {}},
      {"corrupt pages", [](const fakes::TempDir& d) {
         const auto p = copySample(d, kbhtest::kSampleV2009);
         std::string bytes = bytesOf(p);
         // Starts behind the 100-byte SQLite header, which stays intact while everything after it
         // is overwritten. The pattern is fixed, so each run sees the same bytes: for i = 100,
         // 0xA5 ^ 700 is 0x219, and the cast keeps 0x19.
         for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
         writeBytes(p, bytes);
         return p;
       }, BrewFilter::All, "Fehler der KBH-Datenbank: ", {}},
      {"no mash table", [](const fakes::TempDir& d) {
         const auto p = copySample(d, kbhtest::kSampleV1);
         kbhtest::runSql(p, "DROP TABLE Rasten;");
         return p;
       }, BrewFilter::All, "Unbekanntes Schema der KBH-Datenbank (db_Version 23): es fehlt die Tabelle Rasten", {}},
      {"mash table without its columns", [](const fakes::TempDir& d) {
         const auto p = copySample(d, kbhtest::kSampleV2008);
         // This sample has the 2.x layout, so without Temp the table fits neither layout, and the
         // message names the columns of both.
         kbhtest::runSql(p, "ALTER TABLE Rasten DROP COLUMN Temp;");
         return p;
       }, BrewFilter::All,
       "Unbekanntes Schema der KBH-Datenbank (db_Version 2008): es fehlen die Spalten Rasten.RastName, "
       "Rasten.RastTemp, Rasten.RastDauer (KBH 1.x) bzw. Rasten.Temp (KBH 2.x).", {}},
      {"no hop table", [](const fakes::TempDir& d) {
         const auto p = copySample(d, kbhtest::kSampleV1);
         // The mash steps and the total boil time do not depend on the hop table, so they must
         // still be listed; the expected lines stop where the hops would begin.
         kbhtest::runSql(p, "DROP TABLE Hopfengaben;");
         return p;
       }, BrewFilter::All, "Fehler der KBH-Datenbank: Es fehlt die Tabelle Hopfengaben.",
       {"Einmaischen - 57°C - 0 min.", "Eiweißrast (57°) - 57°C - 10 min.", "Maltoserast (60°-65°) - 63°C - 35 min.",
        "Verzuckerung (70°-75°) - 72°C - 20 min.", "Abmaischen (78°) - 78°C - 0 min.", "", "", std::string(58, '='), "",
        "Gesamtkochdauer - 90 min."}},
      {"no filter column", [](const fakes::TempDir& d) {
         const auto p = copySample(d, kbhtest::kSampleV2009);
         // The filter must be one that needs a column of its own. With Status gone, the message
         // names the 1.x column BierWurdeGebraut.
         kbhtest::runSql(p, "ALTER TABLE Sud DROP COLUMN Status;");
         return p;
       }, BrewFilter::Brewed, "Fehler der KBH-Datenbank: Es fehlt die Spalte BierWurdeGebraut.", {}},
      {"text where a number belongs", [](const fakes::TempDir& d) {
         const auto p = copySample(d, kbhtest::kSampleV1);
         // SQLite stores text in a numeric column when it cannot be converted, so these updates
         // succeed. Each bad field costs its own line: the mash-in, the total boil time and the
         // timed hop addition are absent below, while their neighbours stay.
         kbhtest::runSql(p, "UPDATE Sud SET EinmaischenTemp = 'heiß', KochdauerNachBitterhopfung = 'lang';"
                            "UPDATE Hopfengaben SET Zeit = 'bald' WHERE Vorderwuerze = 0;");
         return p;
       }, BrewFilter::All,
       "Kein Eintrag in DB vorhanden: Sud 1 „Beispielsud“, Sud: keine Zahl oder es fehlt die Spalte EinmaischenTemp.",
       {"Eiweißrast (57°) - 57°C - 10 min.", "Maltoserast (60°-65°) - 63°C - 35 min.",
        "Verzuckerung (70°-75°) - 72°C - 20 min.", "Abmaischen (78°) - 78°C - 0 min.", "", "", std::string(58, '='), "", "", "Vorderwürzhopfen :", "31.65 g - Perle",
        "", "Hopfengabe nach :", "", "Nachisomerisierungszeit - 10 min."}},
      {"a hop table without Zeit", [](const fakes::TempDir& d) {
         const auto p = copySample(d, kbhtest::kSampleV1);
         // The column is gone for both kinds of hop, yet the first notice names row 2: no earlier
         // one is expected for the first-wort hop, which is listed without a time.
         kbhtest::runSql(p, "ALTER TABLE Hopfengaben DROP COLUMN Zeit;");
         return p;
       }, BrewFilter::All,
       "Kein Eintrag in DB vorhanden: Sud 1 „Beispielsud“, Hopfengaben Zeile 2: keine Zahl oder es fehlt die Spalte Zeit.",
       {}},
  };
}

TEST(BadInput, AClearMessageTheListingSoFarAndTheFileUnchanged) {
  for (const BadCase& c : cases()) {
    SCOPED_TRACE(c.what);
    fakes::TempDir dir;
    const auto path = c.build(dir);
    // Taken after the build, so the damage done on purpose is part of the reference and just the
    // reading is judged.
    const auto before = kbhtest::snapshot(path);
    // An index past the end selects the last brew, so the same call suits a file with any number
    // of brews.
    const BrewSelection s = KbhDatabaseSource(path, kbh::linkedSqlite()).select(c.filter, 99999);
    ASSERT_FALSE(s.notices.empty());
    EXPECT_EQ(s.notices.front().substr(0, c.notice.size()), c.notice) << s.notices.front();
    // Without a match there is no brew to list, so the lines stay empty.
    const Lines listing = s.total > 0 ? listingLines(s.brew) : Lines{};
    if (!c.listingStart.empty()) {
      // Must come before the comparison: it keeps begin() plus the expected size inside the
      // listing.
      ASSERT_GE(listing.size(), c.listingStart.size());
      EXPECT_EQ(Lines(listing.begin(), listing.begin() + static_cast<long>(c.listingStart.size())), c.listingStart);
    }
    EXPECT_EQ(kbhtest::snapshot(path), before);
  }
}

TEST(BadInput, ALockedDatabaseIsReportedAndLeftAlone) {
  fakes::TempDir dir;
  const auto path = kbhtest::copySample(dir, kbhtest::kSampleV1);
  const std::string before = bytesOf(path);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // The exclusive transaction stays open during the read below, with a change not yet committed.
  // Another connection can then neither read nor write, even in the same process.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE Sud SET Sudname = 'x';", nullptr, nullptr, nullptr), SQLITE_OK);
  const BrewSelection s = KbhDatabaseSource(path, kbh::linkedSqlite()).select(BrewFilter::All, 99999);
  // Rolled back and closed before the checks, because a failing ASSERT returns at once and would
  // leave the connection open.
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_FALSE(s.notices.empty());
  EXPECT_EQ(s.notices.front(), "Die KBH-Datenbank ist gesperrt – KBH schließen und erneut versuchen");
  EXPECT_EQ(bytesOf(path), before);
}

// Names are data, never SQL: quotes and statements in them are listed as
// they stand, and the ID is bound whatever its type.
TEST(BadInput, HostileNamesAndATextIdAreListedAsTheyStand) {
  fakes::TempDir dir;
  const std::string longName(10000, 'x');
  // ID and SudID are declared without a type, so SQLite keeps the text as given. The doubled
  // quotes are SQL escapes for a single one. Rests and hops carry the same ID as the brew, so they
  // are found only if it is compared as a value.
  const std::string sql =
      "CREATE TABLE Sud (ID, Sudname TEXT, BierWurdeGebraut INTEGER, BierWurdeVerbraucht INTEGER,"
      " KochdauerNachBitterhopfung INTEGER, EinmaischenTemp INTEGER, Nachisomerisierungszeit INTEGER);"
      "CREATE TABLE Rasten (SudID, RastTemp INTEGER, RastDauer INTEGER, RastName TEXT);"
      "CREATE TABLE Hopfengaben (SudID, Name TEXT, Zeit INTEGER, erg_Menge REAL, Vorderwuerze INTEGER);"
      "INSERT INTO Sud VALUES ('x1''; DROP TABLE Sud; --', " + kbhtest::quoted("Robert'); DROP TABLE Sud;--") +
      ", 0, 0, 60, 50, 0);"
      "INSERT INTO Rasten VALUES ('x1''; DROP TABLE Sud; --', 63, 30, " + kbhtest::quoted("\"Rast\" ' OR 1=1") + ");"
      "INSERT INTO Hopfengaben VALUES ('x1''; DROP TABLE Sud; --', " + kbhtest::quoted(longName) + ", 10, 5, 0);";
  const auto path = kbhtest::buildDatabase(dir, "feind.sqlite", sql);
  const auto before = kbhtest::snapshot(path);
  const BrewSelection s = KbhDatabaseSource(path, kbh::linkedSqlite()).select(BrewFilter::All, 99999);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(s.notices.empty()) << s.notices.front();
  ASSERT_EQ(s.total, 1u);
  EXPECT_EQ(s.brew.id, "x1'; DROP TABLE Sud; --");
  EXPECT_EQ(s.brew.name, "Robert'); DROP TABLE Sud;--");
  // The listing counts from the start of the boil, while Zeit counts back from its end: 60 minutes
  // of boiling less 10 gives "50 min.". The name of 10000 characters must appear uncut.
  EXPECT_EQ(listingLines(s.brew),
            (Lines{"Einmaischen - 50°C - 0 min.", "\"Rast\" ' OR 1=1 - 63°C - 30 min.", "", "", std::string(58, '='), "",
                   "Gesamtkochdauer - 60 min.", "", "Hopfengabe nach :", "50 min. - 5 g - " + longName, ""}));
  EXPECT_EQ(kbhtest::snapshot(path), before);
}

}  // namespace
}  // namespace treberon::kbh

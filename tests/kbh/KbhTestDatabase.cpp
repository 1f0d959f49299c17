/*
 * Puts SQLite files into a test's temp folder, either copied from a sample or built by a script,
 * and records a file's state for a later comparison. buildDatabase() relies on runSql(), which
 * reports SQL errors as test failures and not to its caller. Each schema script also inserts the
 * one Global row with its db_Version: 23, 2000, 2008 or 2009.
 */
#include "kbh/KbhTestDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

namespace treberon::kbhtest {

// A second copy of the same sample into the same folder replaces the first, with whatever changes
// were made to it. A failed copy throws.
std::filesystem::path copySample(const fakes::TempDir& dir, const std::string& sample) {
  const auto target = dir / sample;
  std::filesystem::copy_file(std::filesystem::path(TREBERON_KBH_SAMPLES) / sample, target,
                             std::filesystem::copy_options::overwrite_existing);
  return target;
}

// The ASSERT needs a void function and leaves only this one, so a caller runs on after a failed
// open.
void runSql(const std::filesystem::path& db, const std::string& sql) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
  char* error = nullptr;
  // One transaction: a script of many rows is written at once.
  const std::string script = "BEGIN;" + sql + "COMMIT;";
  // The SQL must end in a semicolon and hold no BEGIN of its own. On an error sqlite3_exec stops
  // before COMMIT, and closing the handle rolls the open transaction back.
  const int rc = sqlite3_exec(handle, script.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  // SQLite allocated the message, so it is freed here, after it was printed; null is allowed.
  sqlite3_free(error);
  sqlite3_close(handle);
}

std::filesystem::path buildDatabase(const fakes::TempDir& dir, const std::string& name, const std::string& sql) {
  const auto path = dir / name;
  // sqlite3_open creates the file if it is not there yet.
  runSql(path, sql);
  return path;
}

std::string schemaV1() {
  return "CREATE TABLE Global (db_Version INTEGER, Kalenderwoche INTEGER);"
         "INSERT INTO Global VALUES (23, 0);"
         "CREATE TABLE Sud (ID INTEGER PRIMARY KEY, Sudname TEXT, BierWurdeGebraut INTEGER DEFAULT 0,"
         " BierWurdeVerbraucht INTEGER DEFAULT 0, KochdauerNachBitterhopfung INTEGER, EinmaischenTemp INTEGER,"
         " Nachisomerisierungszeit INTEGER);"
         "CREATE TABLE Rasten (ID INTEGER PRIMARY KEY, SudID INTEGER, RastAktiv INTEGER, RastTemp INTEGER,"
         " RastDauer INTEGER, RastName TEXT);"
         "CREATE TABLE Hopfengaben (ID INTEGER PRIMARY KEY, SudID INTEGER, Name TEXT, Zeit INTEGER, erg_Menge REAL,"
         " Vorderwuerze INTEGER);";
}

// Status replaces the two flags of V1, while the mash-in temperature is still a column of Sud.
std::string schemaV2Early() {
  return "CREATE TABLE Global (db_Version INTEGER);"
         "INSERT INTO Global VALUES (2000);"
         "CREATE TABLE Sud (ID INTEGER PRIMARY KEY, Sudname TEXT, EinmaischenTemp REAL,"
         " KochdauerNachBitterhopfung INTEGER, Nachisomerisierungszeit INTEGER, Status INTEGER DEFAULT 0);"
         "CREATE TABLE Rasten (ID INTEGER PRIMARY KEY, SudID INTEGER, Name TEXT, Temp REAL, Dauer REAL);"
         "CREATE TABLE Hopfengaben (ID INTEGER PRIMARY KEY, SudID INTEGER, Name TEXT, Zeit INTEGER, erg_Menge REAL,"
         " Vorderwuerze INTEGER);";
}

// The mash-in moves from Sud into Rasten, where Typ tells it from the rests.
std::string schemaV2Rasten() {
  return "CREATE TABLE Global (db_Version INTEGER);"
         "INSERT INTO Global VALUES (2008);"
         "CREATE TABLE Sud (ID INTEGER PRIMARY KEY, Sudname TEXT, Kochdauer INTEGER, Nachisomerisierungszeit INTEGER,"
         " Status INTEGER DEFAULT 0);"
         "CREATE TABLE Rasten (ID INTEGER PRIMARY KEY, SudID INTEGER, Typ INTEGER, Name TEXT, Temp REAL, Dauer REAL);"
         "CREATE TABLE Hopfengaben (ID INTEGER PRIMARY KEY, SudID INTEGER, Name TEXT, Zeit INTEGER, erg_Menge REAL,"
         " Vorderwuerze INTEGER);";
}

// Maischplan takes the place of Rasten and has two temperatures; databaseSql() fills TempRast and
// leaves TempWasser NULL.
std::string schemaV2Maischplan() {
  return "CREATE TABLE Global (db_Version INTEGER);"
         "INSERT INTO Global VALUES (2009);"
         "CREATE TABLE Sud (ID INTEGER PRIMARY KEY, Sudname TEXT, Kochdauer INTEGER, Nachisomerisierungszeit INTEGER,"
         " Status INTEGER DEFAULT 0);"
         "CREATE TABLE Maischplan (ID INTEGER PRIMARY KEY, SudID INTEGER, Typ INTEGER, Name TEXT, TempWasser REAL,"
         " TempRast REAL, DauerRast INTEGER);"
         "CREATE TABLE Hopfengaben (ID INTEGER PRIMARY KEY, SudID INTEGER, Name TEXT, Zeit INTEGER, erg_Menge REAL,"
         " Vorderwuerze INTEGER);";
}

// The write time also shows a rewrite with the same bytes. For a missing file last_write_time
// throws.
FileSnapshot snapshot(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return {bytes.str(), std::filesystem::last_write_time(path)};
}

}  // namespace treberon::kbhtest

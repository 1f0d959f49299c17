#pragma once
// The KBH database through the system's SQLite, opened read-only: a missing
// file is not created, and nothing of the file is ever changed, nor is any
// file created beside it. A hostile file is read within bounds: each query
// ends after a second, and its rows and bytes are capped.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "kbh/SqlDatabase.h"
#include "kbh/SqliteApi.h"

namespace treberon::kbh {

struct SqliteBounds {
  std::chrono::milliseconds queryTime{1000};
  std::size_t rows = 1'000'000;
  std::size_t bytes = 64u * 1024u * 1024u;
  int valueBytes = 4 * 1024 * 1024;
  int lockWaitMs = 2000;  // a database KBH writes to just now
};

class SqliteDatabase : public SqlDatabase {
 public:
  // Nothing, with the database's message in `error`, when the file cannot
  // be opened.
  static std::unique_ptr<SqliteDatabase> open(const SqliteApi& sqlite, const std::filesystem::path& path,
                                              std::string& error, const SqliteBounds& bounds = {});
  ~SqliteDatabase() override;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  SqlRows query(std::string_view sql, const std::vector<SqlValue>& parameters = {}) override;

 private:
  SqliteDatabase(const SqliteApi& sqlite, sqlite3* db, const SqliteBounds& bounds)
      : sqlite_(sqlite), db_(db), bounds_(bounds) {}
  static int progress(void* self);
  const SqliteApi& sqlite_;
  sqlite3* db_;
  SqliteBounds bounds_;
  std::chrono::steady_clock::time_point deadline_{};
};

}  // namespace treberon::kbh

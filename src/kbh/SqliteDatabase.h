#pragma once
// The KBH database through the system's SQLite, opened read-only: a missing
// file is not created, and nothing of the file is ever changed.
#include <filesystem>
#include <memory>
#include <string>

#include "kbh/SqlDatabase.h"

struct sqlite3;

namespace treberon::kbh {

class SqliteDatabase : public SqlDatabase {
 public:
  // Nothing, with the database's message in `error`, when the file cannot
  // be opened.
  static std::unique_ptr<SqliteDatabase> open(const std::filesystem::path& path, std::string& error);
  ~SqliteDatabase() override;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  SqlRows query(std::string_view sql, const std::vector<SqlValue>& parameters = {}) override;

 private:
  explicit SqliteDatabase(sqlite3* db) : db_(db) {}
  sqlite3* db_;
};

}  // namespace treberon::kbh

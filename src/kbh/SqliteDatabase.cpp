/*
 * Runs SQL through the SQLite C API and copies the whole result into SqlRows. open makes the
 * connection and the object owns it until its destructor. query prepares, binds, reads the column
 * names, steps through the rows and finalizes; a failure at one of these steps ends up as text in
 * SqlRows::error.
 */
#include "kbh/SqliteDatabase.h"

#include <sqlite3.h>

namespace treberon::kbh {
namespace {

SqlValue columnValue(sqlite3_stmt* statement, int i) {
  SqlValue value;
  switch (sqlite3_column_type(statement, i)) {
    case SQLITE_INTEGER:
      value.type = SqlValue::Type::Integer;
      value.integer = sqlite3_column_int64(statement, i);
      break;
    case SQLITE_FLOAT:
      value.type = SqlValue::Type::Real;
      value.real = sqlite3_column_double(statement, i);
      break;
    case SQLITE_TEXT: {
      value.type = SqlValue::Type::Text;
      // The pointer is fetched before the length, because sqlite3_column_text may convert the
      // value and so change its byte count. The explicit length keeps embedded zero bytes.
      const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
      value.text.assign(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, i)));
      break;
    }
    case SQLITE_BLOB: {
      value.type = SqlValue::Type::Blob;
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
      // SQLite returns a null pointer for a blob of length zero, which assign must not be given.
      value.text.assign(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, i)));
      break;
    }
    // NULL needs no work, since a fresh SqlValue already has the type Null.
    default: break;
  }
  return value;
}

int bind(sqlite3_stmt* statement, int i, const SqlValue& value) {
  switch (value.type) {
    case SqlValue::Type::Null: return sqlite3_bind_null(statement, i);
    case SqlValue::Type::Integer: return sqlite3_bind_int64(statement, i, value.integer);
    case SqlValue::Type::Real: return sqlite3_bind_double(statement, i, value.real);
    case SqlValue::Type::Text:
      // SQLITE_TRANSIENT makes SQLite take its own copy, so the parameter need not outlive the
      // call.
      return sqlite3_bind_text(statement, i, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
    case SqlValue::Type::Blob:
      return sqlite3_bind_blob(statement, i, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
  }
  return SQLITE_MISUSE;
}

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::filesystem::path& path, std::string& error) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and its message must be read
    // before the close. The handle is null only when memory for it ran out; closing null does
    // nothing.
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
  }
  // A foreign file may carry triggers or views; they must not reach beyond
  // plain reading.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

// sqlite3_close refuses while statements are still open, so query has to finalize its statement on
// each way out.
SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

SqlRows SqliteDatabase::query(std::string_view sql, const std::vector<SqlValue>& parameters) {
  SqlRows result;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
    result.error = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return result;
  }
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    // SQLite counts parameters from 1. More values than "?" marks end in an error here; marks left
    // without a value read as NULL.
    if (bind(statement, static_cast<int>(i + 1), parameters[i]) != SQLITE_OK) {
      result.error = sqlite3_errmsg(db_);
      sqlite3_finalize(statement);
      return result;
    }
  }
  // The names are taken before the first step, so a result without rows still has its columns.
  // detectSchema relies on this for its LIMIT 0 queries.
  const int columns = sqlite3_column_count(statement);
  for (int i = 0; i < columns; ++i) {
    const char* name = sqlite3_column_name(statement, i);
    result.columns.emplace_back(name ? name : "");
  }
  for (;;) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      // The message is copied before the finalize below, as later calls on the connection can
      // replace it.
      result.error = sqlite3_errmsg(db_);
      break;
    }
    std::vector<SqlValue> row;
    row.reserve(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) row.push_back(columnValue(statement, i));
    result.rows.push_back(std::move(row));
  }
  sqlite3_finalize(statement);
  return result;
}

}  // namespace treberon::kbh

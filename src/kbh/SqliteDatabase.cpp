/*
 * Opens a KBH file read-only through a table of SQLite functions and turns the result of a
 * statement into plain SqlRows. open builds the URI, sets the connection's limits and registers
 * progress as the handler SQLite calls while a statement runs. query sets the deadline that
 * progress compares with the clock, then prepares, binds, steps and finalizes, so no statement is
 * left open when the destructor closes the connection. The function table is held by reference and
 * must outlive the object.
 */
#include "kbh/SqliteDatabase.h"

#include <cctype>
#include <fstream>

namespace treberon::kbh {
namespace {

SqlValue columnValue(const SqliteApi& sqlite, sqlite3_stmt* statement, int i) {
  SqlValue value;
  switch (sqlite.sqlite3_column_type(statement, i)) {
    case SQLITE_INTEGER:
      value.type = SqlValue::Type::Integer;
      value.integer = sqlite.sqlite3_column_int64(statement, i);
      break;
    case SQLITE_FLOAT:
      value.type = SqlValue::Type::Real;
      value.real = sqlite.sqlite3_column_double(statement, i);
      break;
    case SQLITE_TEXT: {
      value.type = SqlValue::Type::Text;
      // The text is fetched before its length, because sqlite3_column_text may convert the value
      // to UTF-8 and sqlite3_column_bytes then counts that form. Passing the length keeps text
      // with a zero byte inside whole.
      const auto* bytes = reinterpret_cast<const char*>(sqlite.sqlite3_column_text(statement, i));
      value.text.assign(bytes ? bytes : "", static_cast<std::size_t>(sqlite.sqlite3_column_bytes(statement, i)));
      break;
    }
    case SQLITE_BLOB: {
      value.type = SqlValue::Type::Blob;
      const auto* bytes = static_cast<const char*>(sqlite.sqlite3_column_blob(statement, i));
      value.text.assign(bytes ? bytes : "", static_cast<std::size_t>(sqlite.sqlite3_column_bytes(statement, i)));
      break;
    }
    default: break;
  }
  return value;
}

int bind(const SqliteApi& sqlite, sqlite3_stmt* statement, int i, const SqlValue& value) {
  switch (value.type) {
    case SqlValue::Type::Null: return sqlite.sqlite3_bind_null(statement, i);
    case SqlValue::Type::Integer: return sqlite.sqlite3_bind_int64(statement, i, value.integer);
    case SqlValue::Type::Real: return sqlite.sqlite3_bind_double(statement, i, value.real);
    case SqlValue::Type::Text:
      // SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding doesn't depend on how long
      // `value` lives.
      return sqlite.sqlite3_bind_text(statement, i, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
    case SqlValue::Type::Blob:
      return sqlite.sqlite3_bind_blob(statement, i, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
  }
  return SQLITE_MISUSE;
}

// The file format numbers of a WAL database: bytes 18 and 19 of its header.
bool inWalMode(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  char header[20] = {};
  in.read(header, sizeof header);
  // A file shorter than 20 bytes, or one that can't be opened, counts as not WAL.
  return in.gcount() == sizeof header && header[18] == 2 && header[19] == 2;
}

// A path as an SQLite URI: every byte outside the plain ones escaped.
std::string uriPath(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  // unsigned char keeps bytes above 127 positive, which std::isalnum and the shift need. A space,
  // 0x20, becomes %20, and a "?" becomes %3F, or SQLite would take the rest of the path for
  // parameters.
  for (const unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const SqliteApi& sqlite, const std::filesystem::path& path,
                                                     std::string& error, const SqliteBounds& bounds) {
  // A database in WAL mode without a log beside it is read as it lies, so
  // that no -shm or -wal file is made (nor needed in a read-only folder). A
  // log beside it belongs to a KBH that is writing: then, as for any other
  // database, the file is shared under SQLite's locks.
  std::error_code ec;
  std::filesystem::path wal = path;
  // += appends to the file name itself: "sude.db" gives "sude.db-wal", where /= would name a file
  // in a folder.
  wal += "-wal";
  const bool immutable = inWalMode(path) && !std::filesystem::exists(wal, ec);
  const std::string uri = uriPath(std::filesystem::absolute(path, ec)) + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
  sqlite3* db = nullptr;
  const int rc = sqlite.sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. It holds the message, so the
    // text is copied first, and it must still be closed. Without a handle the text comes from the
    // result code alone.
    error = db ? sqlite.sqlite3_errmsg(db) : sqlite.sqlite3_errstr(rc);
    sqlite.sqlite3_close(db);
    return nullptr;
  }
  // A foreign file may carry triggers or views; they must not reach beyond
  // plain reading.
  sqlite.sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite.sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite.sqlite3_limit(db, SQLITE_LIMIT_LENGTH, bounds.valueBytes);
  sqlite.sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, 100000);
  sqlite.sqlite3_limit(db, SQLITE_LIMIT_EXPR_DEPTH, 200);
  sqlite.sqlite3_limit(db, SQLITE_LIMIT_COMPOUND_SELECT, 20);
  sqlite.sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  sqlite.sqlite3_limit(db, SQLITE_LIMIT_TRIGGER_DEPTH, 1);
  sqlite.sqlite3_busy_timeout(db, bounds.lockWaitMs);
  auto opened = std::unique_ptr<SqliteDatabase>(new SqliteDatabase(sqlite, db, bounds));
  // The handler gets the object's address, which stays the same because the object is on the heap
  // and can't be copied. SQLite calls it about every 1000 steps of its virtual machine.
  sqlite.sqlite3_progress_handler(db, 1000, &SqliteDatabase::progress, opened.get());
  return opened;
}

int SqliteDatabase::progress(void* self) {
  const auto* db = static_cast<const SqliteDatabase*>(self);
  // A nonzero result makes SQLite break off the statement, which query then reports as an error.
  return std::chrono::steady_clock::now() > db->deadline_ ? 1 : 0;
}

SqliteDatabase::~SqliteDatabase() { sqlite_.sqlite3_close(db_); }

SqlRows SqliteDatabase::query(std::string_view sql, const std::vector<SqlValue>& parameters) {
  const SqliteApi& sqlite = sqlite_;
  SqlRows result;
  deadline_ = std::chrono::steady_clock::now() + bounds_.queryTime;
  sqlite3_stmt* statement = nullptr;
  if (sqlite.sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
    result.error = sqlite.sqlite3_errmsg(db_);
    sqlite.sqlite3_finalize(statement);
    return result;
  }
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (bind(sqlite, statement, static_cast<int>(i + 1), parameters[i]) != SQLITE_OK) {
      result.error = sqlite.sqlite3_errmsg(db_);
      sqlite.sqlite3_finalize(statement);
      return result;
    }
  }
  const int columns = sqlite.sqlite3_column_count(statement);
  for (int i = 0; i < columns; ++i) {
    const char* name = sqlite.sqlite3_column_name(statement, i);
    result.columns.emplace_back(name ? name : "");
  }
  std::size_t bytes = 0;
  for (;;) {
    const int rc = sqlite.sqlite3_step(statement);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      result.error = sqlite.sqlite3_errmsg(db_);
      break;
    }
    // Checked before the row is copied: exactly bounds_.rows rows pass, and one more is an error.
    if (result.rows.size() >= bounds_.rows) {
      result.error = "Zu viele Zeilen (mehr als " + std::to_string(bounds_.rows) + ").";
      break;
    }
    std::vector<SqlValue> row;
    row.reserve(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) {
      row.push_back(columnValue(sqlite, statement, i));
      // The size of SqlValue is added so that numbers and NULLs count too. The row that crosses
      // the limit is dropped, the earlier ones stay.
      bytes += row.back().text.size() + sizeof(SqlValue);
    }
    if (bytes > bounds_.bytes) {
      result.error = "Zu viele Daten (mehr als " + std::to_string(bounds_.bytes / (1024 * 1024)) + " MB).";
      break;
    }
    result.rows.push_back(std::move(row));
  }
  sqlite.sqlite3_finalize(statement);
  return result;
}

}  // namespace treberon::kbh

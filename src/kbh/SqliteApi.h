#pragma once
// The functions of SQLite that the KBH import calls, as a table, and the
// port that hands it out: the command-line tools and the tests link SQLite
// and fill the table directly, the program loads the library only when a
// KBH database is first opened.
#include <sqlite3.h>

#include <string>

namespace treberon::kbh {

#define TREBERON_SQLITE_FUNCTIONS(X)                                                                         \
  X(sqlite3_open_v2) X(sqlite3_close) X(sqlite3_errmsg) X(sqlite3_errstr) X(sqlite3_db_config)              \
  X(sqlite3_limit) X(sqlite3_busy_timeout) X(sqlite3_progress_handler) X(sqlite3_prepare_v2)               \
  X(sqlite3_finalize) X(sqlite3_step) X(sqlite3_column_count) X(sqlite3_column_name) X(sqlite3_column_type) \
  X(sqlite3_column_int64) X(sqlite3_column_double) X(sqlite3_column_text) X(sqlite3_column_blob)            \
  X(sqlite3_column_bytes) X(sqlite3_bind_null) X(sqlite3_bind_int64) X(sqlite3_bind_double)                \
  X(sqlite3_bind_text) X(sqlite3_bind_blob)

struct SqliteApi {
#define TREBERON_SQLITE_MEMBER(name) decltype(&::name) name = nullptr;
  TREBERON_SQLITE_FUNCTIONS(TREBERON_SQLITE_MEMBER)
#undef TREBERON_SQLITE_MEMBER

  // Calls visit(name, member) for each function, for a loader by name.
  template <class Visit>
  void visit(Visit&& visit) {
#define TREBERON_SQLITE_VISIT(name) visit(#name, name);
    TREBERON_SQLITE_FUNCTIONS(TREBERON_SQLITE_VISIT)
#undef TREBERON_SQLITE_VISIT
  }
};

class SqliteLibrary {
 public:
  virtual ~SqliteLibrary() = default;
  // The table; nullptr when SQLite cannot be had, with the German message
  // for the brewer in `missing`.
  virtual const SqliteApi* functions(std::string& missing) = 0;
};

// SQLite linked into the program (a library of its own beside the engine,
// for the tools and the tests).
SqliteLibrary& linkedSqlite();

}  // namespace treberon::kbh

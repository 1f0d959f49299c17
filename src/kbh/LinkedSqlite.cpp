// Built apart from the engine, into the tools and tests that link SQLite.
#include "kbh/SqliteApi.h"

namespace treberon::kbh {
namespace {

class LinkedSqlite : public SqliteLibrary {
 public:
  LinkedSqlite() {
#define TREBERON_SQLITE_LINKED(name) api_.name = &::name;
    TREBERON_SQLITE_FUNCTIONS(TREBERON_SQLITE_LINKED)
#undef TREBERON_SQLITE_LINKED
  }
  const SqliteApi* functions(std::string&) override { return &api_; }

 private:
  SqliteApi api_;
};

}  // namespace

SqliteLibrary& linkedSqlite() {
  static LinkedSqlite library;
  return library;
}

}  // namespace treberon::kbh

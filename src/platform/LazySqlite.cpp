/*
 * Gives the KBH import one SQLite table for the whole process, loaded at the first request; on
 * failure the caller gets null and the reason in `missing`.
 */
#include "platform/LazySqlite.h"

namespace treberon::platform {
namespace {

class LazySqlite : public kbh::SqliteLibrary {
 public:
  const kbh::SqliteApi* functions(std::string& missing) override {
    const kbh::SqliteApi* api = library_.get();
    if (api == nullptr) missing = library_.error();
    return api;
  }

 private:
  LazyApi<kbh::SqliteApi> library_{kSqliteLibrary};
};

}  // namespace

kbh::SqliteLibrary& lazySqlite() {
  static LazySqlite library;
  return library;
}

}  // namespace treberon::platform

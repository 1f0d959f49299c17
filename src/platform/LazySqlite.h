#pragma once
// SQLite for the KBH import of the program: loaded when a KBH database is
// first opened.
#include "kbh/SqliteApi.h"
#include "platform/LazyLibrary.h"

namespace treberon::platform {

inline constexpr LibraryInfo kSqliteLibrary{"libsqlite3.so.0", "libsqlite3-0",
                                            "KBH-Datenbanken können nicht gelesen werden."};

kbh::SqliteLibrary& lazySqlite();

}  // namespace treberon::platform

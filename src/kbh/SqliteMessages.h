#pragma once
// SQLite's own messages in the brewer's language.
#include <string>

namespace treberon::kbh {

inline constexpr const char* kDatabaseLocked = "Die KBH-Datenbank ist gesperrt – KBH schließen und erneut versuchen";

// The German text of a message of SQLite; one it does not know stays as
// SQLite wrote it.
std::string germanSqliteMessage(const std::string& message);

}  // namespace treberon::kbh

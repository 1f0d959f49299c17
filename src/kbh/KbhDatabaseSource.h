#pragma once
// The brews of a KBH database of any schema in use, read into the common
// brew record and checked. The file is opened read-only for each selection
// and released afterwards; a missing file lists nothing. Only the rows of
// the brews asked for are read.
#include <filesystem>
#include <memory>

#include "kbh/BrewSource.h"
#include "kbh/KbhSchema.h"
#include "kbh/SqlDatabase.h"
#include "kbh/SqliteApi.h"

namespace treberon::kbh {

class KbhDatabaseSource : public BrewSource {
 public:
  KbhDatabaseSource(std::filesystem::path path, SqliteLibrary& sqlite) : path_(std::move(path)), sqlite_(sqlite) {}
  BrewSelection select(BrewFilter filter, std::size_t index) override;
  BrewList all(BrewFilter filter) override;

 private:
  // The database, or nothing with the message in `notices`.
  std::unique_ptr<SqlDatabase> open(std::vector<std::string>& notices);

  std::filesystem::path path_;
  SqliteLibrary& sqlite_;
};

// The selection from an open database (the work of KbhDatabaseSource).
BrewSelection selectBrew(SqlDatabase& db, BrewFilter filter, std::size_t index);
BrewList listBrews(SqlDatabase& db, BrewFilter filter);

}  // namespace treberon::kbh

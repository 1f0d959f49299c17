#pragma once
// Databases for the import tests: copies of the shipped KBH samples and
// small ones built from SQL, in a temp folder.
#include <filesystem>
#include <string>

#include "fakes/TempDir.h"

namespace treberon::kbhtest {

// The samples of real KBH databases, one per schema.
inline constexpr const char* kSampleV1 = "kbh-v1-db23-vorlage.sqlite";
inline constexpr const char* kSampleV2008 = "kbh-v2-db2008-beispiel.sqlite";
inline constexpr const char* kSampleV2009 = "kbh-v2-db2009-beispiel.sqlite";

// Copies a sample into `dir`.
std::filesystem::path copySample(const fakes::TempDir& dir, const std::string& sample);

// Creates `name` in `dir` and runs the SQL script on it.
std::filesystem::path buildDatabase(const fakes::TempDir& dir, const std::string& name, const std::string& sql);

// Runs SQL on an existing database (to change a copy of a sample).
void runSql(const std::filesystem::path& db, const std::string& sql);

// The schemas as SQL, without rows.
std::string schemaV1();
std::string schemaV2Early();  // KBH 2.0 to 2.3
std::string schemaV2Rasten();
std::string schemaV2Maischplan();

// What a test compares to be sure a file was never changed.
struct FileSnapshot {
  std::string bytes;
  std::filesystem::file_time_type modified;
  bool operator==(const FileSnapshot&) const = default;
};
FileSnapshot snapshot(const std::filesystem::path& path);

}  // namespace treberon::kbhtest

#pragma once
// The files shipped with the program, brought into the brewer's folder. A
// file is given once: the brewer's copy is never overwritten, and a file
// the brewer deleted does not come back. A newer version's new files
// (example recipes, pictures, scripts) are added at its first start. The
// names given so far are kept in ".treberon-shipped" in the folder.
#include <filesystem>
#include <string>
#include <vector>

namespace treberon::home {

inline constexpr const char* kShippedListName = ".treberon-shipped";

struct ShippedResult {
  std::vector<std::string> added;  // relative names copied now
  std::string error;               // German, empty when all went well
};

// Copies the regular files below the template's subfolders (files at its
// top level are left out: in a program folder they are the programs) that
// the folder has not been given yet. The template and the folder may be
// the same folder; then nothing is copied.
ShippedResult addShippedFiles(const std::filesystem::path& templateDir, const std::filesystem::path& folder);

}  // namespace treberon::home

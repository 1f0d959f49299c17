#pragma once
// Names under the program folder: written with "\" or "/", matched on disk
// without regard to case, so a setup file or recipe that names
// "Rezepte\Weizen.RZT" finds "Rezepte/weizen.rzt".
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace treberon {

// base + relative, each part matched case-insensitively against what
// exists; parts that do not exist are kept as written.
std::filesystem::path resolveIgnoringCase(const std::filesystem::path& base, std::string_view relative);

// The same resolution with what it rests on: while every listed folder
// holds the same names and an existing path still exists, resolving again
// gives the same path. A name that climbs ("..") is not settled by its
// folders alone.
struct CaseResolution {
  std::filesystem::path path;
  bool exists = false;  // every part was found
  bool settled = true;  // false: the folders below do not settle it
  std::vector<std::filesystem::path> listedFolders;  // whose names were looked through
  bool operator==(const CaseResolution&) const = default;
};
CaseResolution resolveIgnoringCaseNoting(const std::filesystem::path& base, std::string_view relative);

// False when the relative name climbs out of the folder it is given for
// ("../Rezepte/Weizen.rzt", "a/../../x"): such a name must not reach a
// file beside that folder.
bool staysInFolder(std::string_view relative);

}  // namespace treberon

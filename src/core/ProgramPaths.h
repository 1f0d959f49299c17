#pragma once
// Names under the program folder: written with "\" or "/", matched on disk
// without regard to case, so a setup file or recipe that names
// "Rezepte\Weizen.RZT" finds "Rezepte/weizen.rzt".
#include <filesystem>
#include <string>
#include <string_view>

namespace treberon {

// base + relative, each part matched case-insensitively against what
// exists; parts that do not exist are kept as written.
std::filesystem::path resolveIgnoringCase(const std::filesystem::path& base, std::string_view relative);

// False when the relative name climbs out of the folder it is given for
// ("../Rezepte/Weizen.rzt", "a/../../x"): such a name must not reach a
// file beside that folder.
bool staysInFolder(std::string_view relative);

}  // namespace treberon

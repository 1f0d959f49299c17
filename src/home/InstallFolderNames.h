#pragma once
// Paths that name the program's install folder: "C:\Treberon\…" (as setup
// files and defaults have always written it) and "/opt/treberon/…" (the
// folder older builds had baked in). Both stand for the brewer's folder,
// found at run time.
#include <string>
#include <string_view>

namespace treberon::home {

// The default install folder as setup files name it.
inline constexpr std::string_view kInstallFolderName = "C:\\Treberon\\";

// `path` with a leading install folder (matched without regard to case,
// "\" or "/") replaced by `brewerFolder` (which ends in "/"), the rest
// written with "/". Any other path comes back as it is.
std::string inBrewerFolder(std::string_view path, std::string_view brewerFolder);

}  // namespace treberon::home

#pragma once
// The brewer's folder: where recipes, setup, batch files and logs live.
// Chosen at start, in this order: the folder given on the command line,
// TREBERON_HOME, the executable's own folder when it holds "Setup/" and is
// writable (a program folder laid out in one place), otherwise ~/Treberon/.
#include <filesystem>
#include <optional>
#include <string>

namespace treberon::home {

struct FolderSources {
  std::optional<std::string> folderArgument;  // --folder DIR
  std::optional<std::string> homeVariable;    // TREBERON_HOME
  std::filesystem::path executableDir;
  std::filesystem::path userHome;              // HOME
};

std::filesystem::path chooseBrewerFolder(const FolderSources& sources);

// The sources of the running process: its arguments are given apart.
FolderSources processSources(std::optional<std::string> folderArgument);

// The template shipped with the program: "../share/treberon/" beside the
// executable, so that a package works under any prefix; else the
// executable's own folder when it is a program folder (holds "Setup/").
// Empty when there is none.
std::filesystem::path shippedTemplate(const std::filesystem::path& executableDir);

struct FolderMade {
  bool created = false;  // it did not exist before
  std::string error;     // German, empty when the folder is there
};
FolderMade makeFolder(const std::filesystem::path& folder);

// What the brewer is told once, when the folder was made.
std::string createdNotice(const std::filesystem::path& folder);

// The folder with a trailing "/", as the program's paths are joined.
std::string withTrailingSlash(const std::filesystem::path& folder);

}  // namespace treberon::home

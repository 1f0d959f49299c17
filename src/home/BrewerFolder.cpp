/*
 * Finds the folder a process works in and makes it when it is absent. processSources collects the
 * candidates from the environment and /proc, chooseBrewerFolder ranks them without touching the
 * disk beyond a look, and makeFolder does the creating. An empty candidate is passed over, so the
 * choice falls through to the next one.
 */
#include "home/BrewerFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace treberon::home {
namespace {

// An empty variable counts as unset, so both cases reach the caller as nullopt.
std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// The test for an empty dir comes first: "" / "Setup" would be looked up in the working directory.
bool holdsWritableSetup(const std::filesystem::path& dir) {
  std::error_code ec;
  return !dir.empty() && std::filesystem::is_directory(dir / "Setup", ec) && ::access(dir.c_str(), W_OK) == 0;
}

// A relative name is bound to the working directory of this moment: "../beer" given in /home/x
// becomes /home/beer. If that fails, the name is kept as given.
std::filesystem::path absolute(const std::string& dir) {
  std::error_code ec;
  auto path = std::filesystem::absolute(dir, ec);
  return (ec ? std::filesystem::path(dir) : path).lexically_normal();
}

}  // namespace

std::filesystem::path chooseBrewerFolder(const FolderSources& sources) {
  if (sources.folderArgument && !sources.folderArgument->empty()) return absolute(*sources.folderArgument);
  if (sources.homeVariable && !sources.homeVariable->empty()) return absolute(*sources.homeVariable);
  if (holdsWritableSetup(sources.executableDir)) return sources.executableDir.lexically_normal();
  return (sources.userHome / "Treberon").lexically_normal();
}

FolderSources processSources(std::optional<std::string> folderArgument) {
  FolderSources sources;
  sources.folderArgument = std::move(folderArgument);
  sources.homeVariable = variable("TREBERON_HOME");
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable link the working directory stands in for the executable's folder.
  sources.executableDir = ec ? std::filesystem::current_path(ec) : exe.parent_path();
  sources.userHome = variable("HOME").value_or("/tmp");
  return sources;
}

// The ".." is resolved in the text alone: /usr/bin gives /usr/share/treberon.
std::filesystem::path shippedTemplate(const std::filesystem::path& executableDir) {
  const auto dir = (executableDir / ".." / "share" / "treberon").lexically_normal();
  std::error_code ec;
  if (std::filesystem::is_directory(dir / "Setup", ec)) return dir;
  if (std::filesystem::is_directory(executableDir / "Setup", ec)) return executableDir;
  return {};
}

FolderMade makeFolder(const std::filesystem::path& folder) {
  FolderMade made;
  std::error_code ec;
  // A folder that is already there returns with created false and no error, so the caller can tell
  // it from a new one.
  if (std::filesystem::is_directory(folder, ec)) return made;
  made.created = std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) {
    made.error = "Der Ordner " + folder.string() + " kann nicht angelegt werden" + (ec ? ": " + ec.message() : "") + ".";
  }
  return made;
}

std::string createdNotice(const std::filesystem::path& folder) {
  return "Ihr Treberon-Ordner wurde angelegt:\r" + folder.string() +
         "\rDort liegen Ihre Rezepte, die Einstellungen (Setup), die Batch-Dateien und die Protokolle.";
}

std::string withTrailingSlash(const std::filesystem::path& folder) {
  std::string dir = folder.string();
  if (dir.empty() || dir.back() != '/') dir.push_back('/');
  return dir;
}

}  // namespace treberon::home

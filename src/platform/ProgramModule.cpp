/*
 * Finds a module in a list of folders, loads it once and looks up functions in it by name. The
 * outcome of the first attempt is final for the object, and problem_ keeps the reason for a
 * failure.
 */
#include "platform/ProgramModule.h"

namespace treberon::platform {

ProgramModule::ProgramModule(std::string fileName, std::vector<std::filesystem::path> folders)
    : fileName_(std::move(fileName)), folders_(std::move(folders)) {}

std::vector<std::filesystem::path> ProgramModule::foldersBeside(const std::filesystem::path& executableDir) {
  // For /usr/bin the second folder becomes /usr/lib/treberon.
  return {executableDir, (executableDir / ".." / "lib" / "treberon").lexically_normal()};
}

bool ProgramModule::load() {
  if (tried_) return library_ != nullptr;
  tried_ = true;
  std::string searched;
  for (const auto& folder : folders_) {
    const std::filesystem::path path = folder / fileName_;
    std::error_code ec;
    // With ec, a folder that cannot be examined counts as one without the module instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
      searched += (searched.empty() ? "" : ", ") + folder.string();
      continue;
    }
    auto library = std::make_unique<QLibrary>(QString::fromStdString(path.string()));
    if (!library->load()) {
      // Most often a library the module links is not installed; the
      // loader's text names it.
      problem_ = "das Modul " + fileName_ + " kann nicht geladen werden: " + library->errorString().toStdString();
      // A file that is there but does not load ends the search; later folders are not tried.
      return false;
    }
    library_ = std::move(library);
    return true;
  }
  problem_ = "das Modul " + fileName_ + " fehlt (gesucht in " + searched + ")";
  return false;
}

void* ProgramModule::function(const char* symbol) {
  if (!load()) return nullptr;
  void* found = reinterpret_cast<void*>(library_->resolve(symbol));
  // The first problem is kept; a later missing symbol does not replace it.
  if (found == nullptr && problem_.empty()) {
    problem_ = "das Modul " + fileName_ + " ist unvollständig (" + symbol + " fehlt)";
  }
  return found;
}

}  // namespace treberon::platform

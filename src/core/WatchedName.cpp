#include "core/WatchedName.h"

#include <utility>

namespace treberon {

WatchedName::WatchedName(std::filesystem::path base, std::string relative)
    : base_(std::move(base)), relative_(std::move(relative)) {}

WatchedName::Stamps WatchedName::stampsOf(const std::vector<std::filesystem::path>& folders) {
  Stamps stamps;
  stamps.reserve(folders.size());
  for (const auto& folder : folders) stamps.push_back(fileio::stamp(folder));
  return stamps;
}

bool WatchedName::stillHolds(std::optional<fileio::FileStamp>& stamp) const {
  if (!resolution_ || !resolution_->settled) return false;
  // Found or missing as before: a file made under the name as written is
  // seen here at once, whatever the folder's stamp says.
  stamp = fileio::stamp(resolution_->path);
  if (stamp.has_value() != resolution_->exists) return false;
  if (folderStamps_.empty()) return true;
  if (!trusted_) return false;
  for (std::size_t i = 0; i < folderStamps_.size(); ++i) {
    if (fileio::stamp(resolution_->listedFolders[i]) != folderStamps_[i]) return false;
  }
  return true;
}

void WatchedName::resolve() {
  // The folders' stamps are taken before their names are looked through
  // again: a change between the two is seen at the next look.
  CaseResolution resolution = resolveIgnoringCaseNoting(base_, relative_);
  Stamps stamps = stampsOf(resolution.listedFolders);
  CaseResolution again = resolveIgnoringCaseNoting(base_, relative_);
  if (again != resolution) {
    // The folders change under the look: nothing is trusted this time.
    again.settled = false;
  }
  trusted_ = resolution_ && *resolution_ == again && stamps == folderStamps_;
  resolution_ = std::move(again);
  folderStamps_ = std::move(stamps);
}

WatchedName::Look WatchedName::look() {
  std::optional<fileio::FileStamp> stamp;
  if (stillHolds(stamp)) return {resolution_->path, stamp};
  resolve();
  return {resolution_->path, fileio::stamp(resolution_->path)};
}

}  // namespace treberon

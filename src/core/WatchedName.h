#pragma once
// A name under a folder that is looked at again and again (once a second):
// resolved as resolveIgnoringCase does, but only again when what it found
// is gone or has come, or a folder whose names decided it changed. A look at
// a file that stands under its own name is one stat; at a missing one, a
// stat of the name and one of its folder.
//
// A folder's change is told by its stamp, which the file system may give
// in steps of a few milliseconds: a stamp is trusted once two looks have
// found it, so that a change made within the step of the first look is
// found by the second (the program looks once a second).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/FileIo.h"
#include "core/ProgramPaths.h"

namespace treberon {

class WatchedName {
 public:
  WatchedName(std::filesystem::path base, std::string relative);

  struct Look {
    std::filesystem::path path;              // what resolveIgnoringCase gives now
    std::optional<fileio::FileStamp> stamp;  // of what stands there, if anything
  };
  Look look();

 private:
  using Stamps = std::vector<std::optional<fileio::FileStamp>>;
  bool stillHolds(std::optional<fileio::FileStamp>& stamp) const;
  static Stamps stampsOf(const std::vector<std::filesystem::path>& folders);
  void resolve();

  std::filesystem::path base_;
  std::string relative_;
  std::optional<CaseResolution> resolution_;
  Stamps folderStamps_;
  bool trusted_ = false;
};

}  // namespace treberon

#pragma once
// This brew's temperature and target so far, from its brew log, for the
// chart of the LAN page: {"start": civil seconds since 1970 of the first
// line, "t":[s since then], "temperature":[°C], "target":[°C]}, at most kMaxPoints of them (thinned evenly). The file is
// read again only when it has changed.
#include <filesystem>
#include <optional>
#include <string>

#include "core/FileIo.h"

namespace treberon::remote {

class BrewChart {
 public:
  static constexpr std::size_t kMaxPoints = 720;

  // The JSON for the log at `path`; empty series when there is none.
  const std::string& json(const std::string& path);

  // The same from the log's bytes.
  static std::string fromLog(std::string_view bytes);

 private:
  std::string path_;
  std::optional<fileio::FileStamp> stamp_;
  std::string json_;
};

}  // namespace treberon::remote

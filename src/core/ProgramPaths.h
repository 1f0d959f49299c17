#pragma once
// Names under the program folder: written with "\" or "/", matched on disk
// without regard to case, as the Windows program's files expect.
#include <filesystem>
#include <string>
#include <string_view>

namespace treberon {

class ProgramPaths {
 public:
  // programDir ends with "/".
  explicit ProgramPaths(std::string programDir);

  const std::string& programDir() const { return programDir_; }
  void setProgramDir(std::string programDir);

  // programDir + relative, each part matched case-insensitively against
  // what exists; parts that do not exist are kept as written.
  std::filesystem::path resolve(std::string_view relative) const;

  // The folder of the running executable, with a trailing "/".
  static std::string executableDir();

 private:
  std::string programDir_;
};

// Resolves a path part by part against the file system without regard to
// case; relative parts separated by "\" or "/".
std::filesystem::path resolveIgnoringCase(const std::filesystem::path& base, std::string_view relative);

}  // namespace treberon

#pragma once
// The folder a dry run works in. The brewer's program folder is only read:
// what the engine reads of it is copied (never linked) into a program folder
// of the run's own, and the engine is pointed there, so its temperature
// file, brew logs, temp.log and dry-run journal land there and a real
// `treberon` on the brewer's folder never sees a simulated reading.
#include <filesystem>
#include <optional>
#include <string>

namespace treberon::sim {

class OutFolder {
 public:
  // Marks a folder as one of ours: only such a folder is used again when
  // it is not empty (the run after `--cut` takes up its journal there).
  static constexpr const char* kMarkerFile = ".treberon-sim";

  OutFolder() = default;
  OutFolder(const OutFolder&) = delete;
  OutFolder& operator=(const OutFolder&) = delete;

  // Makes `requested` (or, when it is empty, a new "treberon-sim-XXXXXX"
  // under $TMPDIR or /tmp), takes up an empty folder or an earlier out
  // folder, and copies into it what the engine reads of `programDir`. The
  // German reason when the folder cannot be used; the brewer's files are
  // never touched.
  std::optional<std::string> prepare(const std::filesystem::path& programDir, const std::string& requested);
  // Removes the folder again if this run made it: a run that could not
  // start leaves nothing behind.
  void discardIfMade();

  const std::filesystem::path& path() const { return path_; }
  // The value of Installationsverzeichnis that the brewer's SetupFile names,
  // which the copy does not follow (empty when it says "Standard").
  const std::string& ignoredInstallFolder() const { return ignoredInstallFolder_; }

 private:
  std::optional<std::string> takeFolder(const std::filesystem::path& programDir, const std::string& requested);
  std::optional<std::string> copyProgramFolder(const std::filesystem::path& programDir);
  void keepRunInFolder(std::string& setupBytes, bool report);

  std::filesystem::path path_;
  bool made_ = false;
  std::string ignoredInstallFolder_;
};

}  // namespace treberon::sim

#pragma once
// Writes heater settings into a program folder's SetupFile: only the lines
// of those settings change, the file is replaced atomically, and the file
// as it was is kept beside it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "HeaterSettings.h"

namespace treberon::tune {

struct ChangedLine {
  int line = 0;
  std::string label;
  std::string before;
  std::string after;
};

// The SetupFile's bytes with the settings' values, and the lines that
// change; the German reason when a line is missing.
struct SetupEdit {
  std::string bytes;
  std::vector<ChangedLine> changed;
  std::string problem;
};
SetupEdit editSetupBytes(const std::string& bytes, const HeaterSettings& settings);

struct ApplyOutcome {
  std::vector<ChangedLine> changed;
  std::filesystem::path keptCopy;  // empty when nothing changed
  std::string problem;             // German; nothing was written then
};
// `stamp` names the copy: "Setup.txt" is kept as "Setup_vor_Anpassung_<stamp>.txt".
// Refused while a brew runs on the folder (its journal is there).
ApplyOutcome applyToSetupFile(const std::filesystem::path& programDir, const HeaterSettings& settings,
                              const std::string& stamp);

// True when the folder's brew journal says a brew runs or was cut off.
bool brewRunsIn(const std::filesystem::path& programDir);

}  // namespace treberon::tune

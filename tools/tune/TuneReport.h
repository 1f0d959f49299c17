#pragma once
// The texts of a tuning: the fitted kettle, the settings side by side and
// the predicted brews, in German as the brewer reads them.
#include <filesystem>
#include <optional>
#include <string>

#include "KettleFit.h"
#include "SettingsSearch.h"
#include "SetupUpdate.h"

namespace treberon::tune {

std::string describeFit(const KettleFit& fit, double litres, bool litresGiven);
// The argument for treberon-sim's --kettle.
std::string simKettleArgument(const sim::KettleParameters& k);
std::string describeSearch(const SearchResult& result);
std::string describeApplied(const ApplyOutcome& outcome);
// "1:02:03".
std::string hms(double seconds);

// The newest brew log ("log_*.log") in the folder's log folder.
std::optional<std::filesystem::path> lastBrewLog(const std::filesystem::path& programDir);

}  // namespace treberon::tune

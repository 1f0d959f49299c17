#pragma once
// The brew report under the printed charts: the recipe, the rests as they
// were brewed (target, how long, when the target was reached) and how long
// each load was on; and the name the printout is saved under as a PDF.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "logging/DocumentationPage.h"
#include "logging/LogCharts.h"

namespace treberon {

struct RestAsBrewed {
  double targetC = 0;
  double startSeconds = 0;     // civil clock seconds
  double durationSeconds = 0;  // until the next target or the end of the log
  std::optional<double> reachedAtSeconds;
};

// The rests of a log: each run of one target temperature (a target of 0,
// no rest, is left out); reached where the temperature first comes within
// kReachedWithinC of the target.
inline constexpr double kReachedWithinC = 0.5;
std::vector<RestAsBrewed> restsAsBrewed(const std::vector<ChartPoint>& actual, const std::vector<ChartPoint>& target);

// "log_Weizen_20122026100000.log" names the recipe "Weizen"; another name
// stands for itself, without its extension.
std::string recipeNameOfLog(const std::string& fileName);

// "Brauprotokoll Weizen 2016-03-05" for a brew of 05.03.2016: no character
// a file name cannot hold.
std::string reportDocumentName(const std::string& recipeName, const std::string& firstDate);

struct BrewReport {
  std::string recipeName;
  std::vector<RestAsBrewed> rests;
  // Each load's legend title and its time on, in print order.
  std::vector<std::pair<std::string, double>> onTimes;
  double viewDurationSeconds = 0;
};

// Adds the report under the page's lowest text.
void addBrewReport(PrintedPage& page, const PrinterMetrics& printer, const TextHeight& textHeight,
                   const BrewReport& report);

}  // namespace treberon

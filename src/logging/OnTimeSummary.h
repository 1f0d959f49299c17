#pragma once
// The on-time summary: how long each load was on in the shown range.
#include <array>
#include <string>

#include "logging/LogCharts.h"

namespace treberon {

// A duration as a time of day, "hh:nn:ss": 25 hours show as 01:00:00.
std::string formatDuration(double seconds);

// The text shown in the notice window. Lines end with CR; the fourth load
// is named by its role ("Kühlung" or "Pumpe").
std::string onTimeSummaryText(const std::array<double, kLoggedLoads>& onTimeSeconds, double viewDurationSeconds,
                              const std::string& relais4Role);

}  // namespace treberon

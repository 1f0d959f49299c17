#pragma once
// The printed brew documentation: title with the date of the brew, the five
// charts of the shown range one under the other, and the recorded span.
#include <array>
#include <functional>
#include <string>

#include "logging/PrintedPage.h"

namespace treberon {

struct ShownSpan {
  std::string firstDate;  // columns 0 and 1 of the first and the last shown row
  std::string firstTime;
  std::string lastDate;
  std::string lastTime;
};

using TextHeight = std::function<int(const PageFont&, const std::string&)>;

// The charts in print order: temperatures, heater, stirrer, fourth load, alarm.
PrintedPage layoutDocumentationPage(const PrinterMetrics& printer, const TextHeight& textHeight, const ShownSpan& span,
                                    const std::array<const Chart*, 5>& charts);

}  // namespace treberon

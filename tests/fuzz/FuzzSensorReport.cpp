// A HID input report of the sensor as Fuehlwerk decodes and shows it.
#include <span>

#include "FuzzInput.h"
#include "SensorReport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuehlwerk;
  const auto report = decodeSensorReport(std::span<const std::uint8_t>(data, size));
  treberon::fuzz::require(report.has_value() == (size >= 6), "a report of six bytes or more carries a temperature");
  if (report) treberon::fuzz::require(!sensorReportLine(*report).isEmpty(), "a decoded report has its line");
  return 0;
}

#pragma once
// The input report the "AVR Temp Sensor" sends for one reading.
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace fuehlwerk {

struct SensorReport {
  std::uint8_t sensorCount = 0;   // byte 0, shown only
  std::uint8_t sensorNumber = 0;  // byte 1, 1 to 4 for a known sensor
  std::uint16_t tenthsC = 0;      // bytes 4 (low) and 5 (high)
};

// Nothing for a report too short to carry a temperature (under 6 bytes):
// reading missing bytes as zero would pass a false 0.0 °C on to the brew.
std::optional<SensorReport> decodeSensorReport(std::span<const std::uint8_t> report);

// The temperature with one decimal and a point, whatever the locale: 635 gives "63.5".
QString formatTenths(std::uint16_t tenthsC);

// The line for the device output, e.g. "Sensor 2/4 - 63.5 °C".
QString sensorReportLine(const SensorReport& report);

}  // namespace fuehlwerk

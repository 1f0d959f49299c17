/*
 * Decodes a raw report into sensor number, sensor count and temperature, and formats these as
 * text.
 */
#include "SensorReport.h"

namespace fuehlwerk {
namespace {
constexpr std::size_t kBytesCarryingTemperature = 6;
}

std::optional<SensorReport> decodeSensorReport(std::span<const std::uint8_t> report) {
  if (report.size() < kBytesCarryingTemperature) return std::nullopt;
  // Low byte first: 0xD7, 0x00 give 215 tenths.
  return SensorReport{report[0], report[1], static_cast<std::uint16_t>(report[4] | (report[5] << 8))};
}

// 215 becomes "21.5" and 5 becomes "0.5".
QString formatTenths(std::uint16_t tenthsC) {
  return QStringLiteral("%1.%2").arg(tenthsC / 10).arg(tenthsC % 10);
}

QString sensorReportLine(const SensorReport& report) {
  return QStringLiteral("Sensor %1/%2 - %3 °C")
      .arg(report.sensorNumber)
      .arg(report.sensorCount)
      .arg(formatTenths(report.tenthsC));
}

}  // namespace fuehlwerk

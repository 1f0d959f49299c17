/*
 * Checks how the raw bytes of a sensor report become numbers and then text. Byte 0 is the sensor
 * count, byte 1 the sensor number, and bytes 4 and 5 the temperature in tenths, low byte first.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <vector>

#include "SensorReport.h"

namespace fuehlwerk {
namespace {

TEST(SensorReport, DecodesSensorNumberCountAndTenthsLowByteFirst) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::uint8_t count, sensor;
    std::uint16_t tenths;
    const char* line;
  };
  const std::vector<Case> cases = {
      {{4, 2, 0, 0, 0x7B, 0x02}, 4, 2, 635, "Sensor 2/4 - 63.5 °C"},
      {{1, 1, 9, 9, 0x00, 0x00}, 1, 1, 0, "Sensor 1/1 - 0.0 °C"},
      {{4, 4, 0, 0, 0x05, 0x00}, 4, 4, 5, "Sensor 4/4 - 0.5 °C"},
      {{4, 5, 0, 0, 0xFF, 0xFF}, 4, 5, 65535, "Sensor 5/4 - 6553.5 °C"},
      {{255, 0, 0, 0, 0xE8, 0x03, 7, 7}, 255, 0, 1000, "Sensor 0/255 - 100.0 °C"},
  };
  for (const Case& c : cases) {
    const auto report = decodeSensorReport(c.bytes);
    ASSERT_TRUE(report) << c.line;
    EXPECT_EQ(report->sensorCount, c.count) << c.line;
    EXPECT_EQ(report->sensorNumber, c.sensor) << c.line;
    EXPECT_EQ(report->tenthsC, c.tenths) << c.line;
    EXPECT_EQ(sensorReportLine(*report), QString::fromUtf8(c.line));
  }
}

TEST(SensorReport, ReportsTooShortForATemperatureAreRefused) {
  // The high byte of the temperature is at index 5, so six bytes are the minimum.
  for (std::size_t length = 0; length < 6; ++length) {
    const std::vector<std::uint8_t> bytes(length, 0x7B);
    EXPECT_FALSE(decodeSensorReport(bytes)) << length;
  }
}

TEST(SensorReport, TheDecimalSeparatorIsAPointInAnyLocale) {
  const QLocale before;
  // German writes a decimal comma, which would change both the display and the log file. The
  // default locale is global to the process and is put back below.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(formatTenths(635), QStringLiteral("63.5"));
  EXPECT_EQ(formatTenths(12345), QStringLiteral("1234.5"));
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace fuehlwerk

/*
 * Computes brew logs from the sample index alone, so every call yields the same text, built whole
 * in memory.
 */
#include "QuietProgram.h"

#include "core/DateTime.h"
#include "logging/LogLine.h"

namespace treberon::bench {

namespace {

std::string brewLog(int hours) {
  const LocalDateTime start{.year = 2016, .month = 3, .day = 5, .hour = 6};
  std::string log;
  for (int i = 0; i <= hours * 3600 / 5; ++i) {
    // Integer division moves the target in whole degrees while the actual climbs 0.01 a sample:
    // sample 250 gives 22.5 against 22, and sample 7000 starts again at 20.
    const LogSample s{.at = LocalDateTime::fromCivilMs(start.toCivilMs() + 5000LL * i),
                      .heaterOn = i % 12 < 5,
                      .stirrerOn = i % 18 < 12,
                      .pumpOn = i % 720 < 30,
                      .brewerCall = i % 2000 < 10,
                      .actualTempC = 20 + (i % 7000) / 100.0L,
                      .targetTempC = 20 + (i % 7000) / 100 * 1.0L};
    log += formatLogLine(s) + "\r\n";
  }
  return log;
}

}  // namespace

std::string dayLog() { return brewLog(24); }

std::string weekLog() { return brewLog(7 * 24); }

}  // namespace treberon::bench

#pragma once
// One line of the brew log: eight fields, each followed by ";" —
// date, time, heater, stirrer, fourth load, brewer call, actual and target
// temperature.
#include <string>

#include "core/DateTime.h"
#include "core/Numbers.h"

namespace treberon {

struct LogSample {
  LocalDateTime at;
  bool heaterOn = false;
  bool stirrerOn = false;
  bool pumpOn = false;
  bool brewerCall = false;
  Real actualTempC = 0;
  Real targetTempC = 0;
};

// The line without its line end: "05.03.2016;14:35:17;1;1;0;0;63.5;64;".
std::string formatLogLine(const LogSample& sample);

// "dd.mm.yyyy" and "hh:nn:ss".
std::string formatLogDate(const LocalDateTime& at);
std::string formatLogTime(const LocalDateTime& at);

// Shortest general form with at most 15 significant digits: 72, 21.5, -1.5.
std::string formatLogNumber(Real value);

// "log_" + recipe + "_" + ddmmyyyyhhnnss + ".log".
std::string brewLogFileName(const std::string& recipeName, const LocalDateTime& start);

}  // namespace treberon

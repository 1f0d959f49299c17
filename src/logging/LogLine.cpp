#include "logging/LogLine.h"

#include <cmath>

namespace treberon {
namespace {

std::string twoDigits(int value) {
  std::string s = numbers::formatInt(value);
  return s.size() < 2 ? "0" + s : s;
}

std::string fourDigits(int value) {
  std::string s = numbers::formatInt(value);
  while (s.size() < 4) s.insert(s.begin(), '0');
  return s;
}

const char* flag(bool on) { return on ? "1;" : "0;"; }

}  // namespace

std::string formatLogDate(const LocalDateTime& at) {
  return twoDigits(at.day) + "." + twoDigits(at.month) + "." + fourDigits(at.year);
}

std::string formatLogTime(const LocalDateTime& at) {
  return twoDigits(at.hour) + ":" + twoDigits(at.minute) + ":" + twoDigits(at.second);
}

std::string formatLogNumber(Real value) {
  // A value the viewer could not read back would end its chart there.
  if (!std::isfinite(value) || value == 0) return "0";
  std::string text = numbers::formatGeneral(value, 15);
  return text.empty() ? "0" : text;
}

std::string formatLogLine(const LogSample& s) {
  std::string line = formatLogDate(s.at) + ";" + formatLogTime(s.at) + ";";
  line += flag(s.heaterOn);
  line += flag(s.stirrerOn);
  line += flag(s.pumpOn);
  line += flag(s.brewerCall);
  line += formatLogNumber(s.actualTempC) + ";" + formatLogNumber(s.targetTempC) + ";";
  return line;
}

std::string brewLogFileName(const std::string& recipeName, const LocalDateTime& start) {
  const std::string stamp = twoDigits(start.day) + twoDigits(start.month) + fourDigits(start.year) +
                            twoDigits(start.hour) + twoDigits(start.minute) + twoDigits(start.second);
  return "log_" + recipeName + "_" + stamp + ".log";
}

}  // namespace treberon

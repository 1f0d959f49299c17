/*
 * Formats one sample as a log line, and a start moment as a log file name. The line is built by
 * appending to a single string, while the date, time and file name functions join small padded
 * pieces. Both ways pad numbers alike, because the append helpers hand values outside their range
 * to twoDigits and fourDigits.
 */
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

// As twoDigits and fourDigits, written onto the end of `out`.
void appendTwoDigits(std::string& out, int value) {
  // The digit arithmetic below holds for 0 to 99 only; 123 would give a character that is no
  // digit, so it is written out in full instead.
  if (value < 0 || value > 99) {
    out += twoDigits(value);
    return;
  }
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

void appendFourDigits(std::string& out, int value) {
  if (value < 0 || value > 9999) {
    out += fourDigits(value);
    return;
  }
  // 2016 is written as 20 and 16, the year 7 as 00 and 07.
  appendTwoDigits(out, value / 100);
  appendTwoDigits(out, value % 100);
}

}  // namespace

std::string formatLogDate(const LocalDateTime& at) {
  return twoDigits(at.day) + "." + twoDigits(at.month) + "." + fourDigits(at.year);
}

std::string formatLogTime(const LocalDateTime& at) {
  return twoDigits(at.hour) + ":" + twoDigits(at.minute) + ":" + twoDigits(at.second);
}

// NaN and infinities become "0", and so does negative zero, which compares equal to 0 and thus
// loses its sign.
std::string formatLogNumber(Real value) {
  // A value the viewer could not read back would end its chart there.
  if (!std::isfinite(value) || value == 0) return "0";
  std::string text = numbers::formatGeneral(value, 15);
  return text.empty() ? "0" : text;
}

std::string formatLogLine(const LogSample& s) {
  // Put together in one string: a line is written every five seconds.
  std::string line;
  line.reserve(64);
  appendTwoDigits(line, s.at.day);
  line += '.';
  appendTwoDigits(line, s.at.month);
  line += '.';
  appendFourDigits(line, s.at.year);
  line += ';';
  appendTwoDigits(line, s.at.hour);
  line += ':';
  appendTwoDigits(line, s.at.minute);
  line += ':';
  appendTwoDigits(line, s.at.second);
  line += ';';
  line += flag(s.heaterOn);
  line += flag(s.stirrerOn);
  line += flag(s.pumpOn);
  line += flag(s.brewerCall);
  line += formatLogNumber(s.actualTempC);
  line += ';';
  line += formatLogNumber(s.targetTempC);
  line += ';';
  return line;
}

// 05.03.2016 14:35:17 gives the stamp 05032016143517, the 14 digits by which recipeNameOfLog knows
// it.
std::string brewLogFileName(const std::string& recipeName, const LocalDateTime& start) {
  const std::string stamp = twoDigits(start.day) + twoDigits(start.month) + fourDigits(start.year) +
                            twoDigits(start.hour) + twoDigits(start.minute) + twoDigits(start.second);
  return "log_" + recipeName + "_" + stamp + ".log";
}

}  // namespace treberon

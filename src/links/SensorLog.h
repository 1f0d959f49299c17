#pragma once
// The sensor scripts' error log, log/Sensor.log: every sensor batch file the
// program starts appends its standard error there. It is cut back to its
// newest lines when it grows past a limit, so that a sensor loop that
// complains every five seconds for weeks cannot fill the card.
#include <cstdint>
#include <filesystem>
#include <string>

namespace treberon::sensorlog {

inline constexpr const char* kFile = "log/Sensor.log";
// Past this size the log keeps only its newest lines, up to kKeptBytes.
inline constexpr std::uintmax_t kMaxBytes = 256 * 1024;
inline constexpr std::uintmax_t kKeptBytes = 64 * 1024;

// The log under the program folder.
std::filesystem::path path(const std::string& programDir);
// Cuts the log back when it is larger than kMaxBytes; rewritten in place, as
// the scripts that run keep appending to the same file.
void bound(const std::filesystem::path& log);
// The last line that is not empty, as UTF-8; empty when there is none.
std::string lastLine(const std::filesystem::path& log);

}  // namespace treberon::sensorlog

/*
 * Locates the sensor error log, trims it to its newest whole lines and fetches its last message.
 * An unreadable log is left as it is, and its last line comes back empty.
 */
#include "links/SensorLog.h"

#include <system_error>

#include "core/FileIo.h"
#include "core/ProgramPaths.h"
#include "core/Text.h"

namespace treberon::sensorlog {

std::filesystem::path path(const std::string& programDir) { return resolveIgnoringCase(programDir, kFile); }

void bound(const std::filesystem::path& log) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(log, ec);
  if (ec || size <= kMaxBytes) return;
  const auto bytes = fileio::readAll(log);
  // Checked again on the bytes read: the subtraction below would wrap around if the log had
  // meanwhile shrunk under kKeptBytes.
  if (!bytes || bytes->size() <= kMaxBytes) return;
  // From the first line that begins within the kept part.
  std::size_t from = bytes->size() - kKeptBytes;
  const std::size_t lineStart = bytes->find('\n', from);
  // A 300 KiB log is searched from 236 KiB on; without a newline there, nothing is kept.
  from = lineStart == std::string::npos ? bytes->size() : lineStart + 1;
  fileio::writeAll(log, std::string_view(*bytes).substr(from));
}

std::string lastLine(const std::filesystem::path& log) {
  const auto bytes = fileio::readAll(log);
  if (!bytes) return {};
  const auto lines = text::splitLines(*bytes);
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (it->find_first_not_of(" \t\r") == std::string::npos) continue;
    // Bytes that are not valid UTF-8 are taken as Windows-1252.
    return text::isValidUtf8(*it) ? *it : text::fromWindows1252(*it);
  }
  return {};
}

}  // namespace treberon::sensorlog

#include "logging/LogTable.h"

#include <system_error>

#include "core/FileIo.h"
#include "core/Text.h"

namespace treberon {

std::vector<std::string> splitLogLine(std::string_view line) {
  std::vector<std::string> cells;
  std::string_view rest = line;
  for (auto semicolon = rest.find(';'); semicolon != std::string_view::npos; semicolon = rest.find(';')) {
    if (cells.size() < static_cast<std::size_t>(kLogColumns)) cells.emplace_back(rest.substr(0, semicolon));
    rest = rest.substr(semicolon + 1, 999);
  }
  return cells;
}

LogTableRows splitLogFile(std::string_view bytes) {
  LogTableRows rows;
  // Split on the file's own bytes, one per character, then convert the cells.
  for (const std::string& line : text::splitLines(bytes)) {
    std::vector<std::string> cells = splitLogLine(line);
    for (auto& cell : cells) cell = text::fromWindows1252(cell);
    rows.push_back(std::move(cells));
  }
  if (rows.empty()) rows.emplace_back();
  return rows;
}

bool loadLogFile(const std::filesystem::path& path, StringGrid& table) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxLogFileBytes) return false;
  const auto bytes = fileio::readAll(path);
  if (!bytes) return false;
  table.setRows(splitLogFile(*bytes), kLogColumns);
  return true;
}

}  // namespace treberon

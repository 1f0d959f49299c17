#include "logging/LogTable.h"

#include <algorithm>
#include <system_error>

#include "core/FileIo.h"
#include "core/Text.h"

namespace treberon {

std::vector<std::string> splitLogLine(std::string_view line) {
  std::vector<std::string> cells;
  forEachLogCell(line, [&cells](std::string_view cell) { cells.emplace_back(cell); });
  return cells;
}

GridCells splitLogFile(std::string_view bytes) {
  GridCells rows(kLogColumns);
  // A log line is about as long as its cells: the bytes are a fair guess.
  rows.reserve(bytes.size(), static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  // Split on the file's own bytes, one per character, then convert the cells.
  const auto ascii = [](std::string_view cell) {
    return std::all_of(cell.begin(), cell.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  };
  text::forEachLine(bytes, [&](std::string_view line) {
    forEachLogCell(line, [&](std::string_view cell) {
      if (ascii(cell)) {
        rows.addCell(cell);
      } else {
        rows.addCell(text::fromWindows1252(cell));
      }
    });
    rows.endRow();
  });
  if (rows.rowCount() == 0) rows.endRow();
  rows.shrinkToFit();
  return rows;
}

bool loadLogFile(const std::filesystem::path& path, StringGrid& table) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxLogFileBytes) return false;
  const auto bytes = fileio::readAll(path);
  if (!bytes) return false;
  table.setRows(splitLogFile(*bytes));
  return true;
}

}  // namespace treberon

#pragma once
// A log file as the viewer's table holds it: one row per line, the fields
// in columns 0 to 7 (date, time, heater, stirrer, fourth load, brewer call,
// actual and target temperature).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/Controls.h"
#include "core/GridCells.h"

namespace treberon {

inline constexpr int kLogColumns = 8;
// A larger file is no brew log (a 24-hour log is under 1 MB); reading it
// would only stall the program.
inline constexpr std::uintmax_t kMaxLogFileBytes = 64u << 20;

// The cells of one line: the text before each ";" is the next cell; the
// rest after a ";" is cut to 999 characters; text after the last ";" is
// dropped. At most kLogColumns cells, handed one by one to `cell`.
template <typename CellFn>
void forEachLogCell(std::string_view line, CellFn cell) {
  int cells = 0;
  std::string_view rest = line;
  for (;;) {
    // Cells are short: looked through byte by byte.
    std::size_t semicolon = 0;
    while (semicolon < rest.size() && rest[semicolon] != ';') ++semicolon;
    if (semicolon == rest.size()) return;
    if (cells++ < kLogColumns) cell(rest.substr(0, semicolon));
    rest = rest.substr(semicolon + 1, 999);
  }
}
std::vector<std::string> splitLogLine(std::string_view line);

// The rows of a whole file (Windows-1252 bytes), at least one, kLogColumns
// cells each.
GridCells splitLogFile(std::string_view bytes);

// Reads the file into the table; false, and the table as it was, when the
// file cannot be read.
bool loadLogFile(const std::filesystem::path& path, StringGrid& table);

}  // namespace treberon

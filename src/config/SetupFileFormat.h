#pragma once
// The text rules of the SetupFile: the value of a line is its last field,
// and in some lines a space travels as SpaceCode.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace treberon::setup {

// Three "€" (0x80 0x80 0x80 in Windows-1252) stand for one space.
inline constexpr std::string_view kSpaceCode = "€€€";

// The last field of a line, or nothing when the line has no field.
std::optional<std::string> LastField(std::string_view line);

std::string encodeSpaces(std::string_view value);
std::string decodeSpaces(std::string_view value);

// The file's lines as UTF-8. Files are Windows-1252; a file that is valid
// UTF-8 with characters beyond ASCII (written by another editor) is read
// as UTF-8 so its umlauts survive.
std::vector<std::string> decodeLines(std::string_view bytes);

}  // namespace treberon::setup

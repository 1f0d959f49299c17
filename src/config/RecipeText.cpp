#include "config/RecipeText.h"

#include <algorithm>

#include "core/FileIo.h"
#include "core/Text.h"

namespace treberon {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool hasNonAscii(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The text is UTF-8 only where that reading is sure to keep it: well-formed,
// and every character one that Windows-1252 has, so that the program's own
// save writes the same text. Bytes that merely happen to be UTF-8 (a
// Windows-1252 "ï»¿" inside the file) are Windows-1252 as they stand, and
// read back the same after every save.
std::optional<std::string> asUtf8Text(std::string_view bytes) {
  if (!text::isValidUtf8(bytes)) return std::nullopt;
  std::string utf8(bytes);
  if (hasNonAscii(bytes) && text::fromWindows1252(text::toWindows1252(utf8)) != utf8) return std::nullopt;
  return utf8;
}

// The text when the file is read as UTF-8. A BOM is one only before a text
// that is UTF-8; before Windows-1252 it is the first line's "ï»¿".
std::optional<std::string> utf8Reading(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Bom)) return asUtf8Text(bytes.substr(kUtf8Bom.size()));
  if (hasNonAscii(bytes)) return asUtf8Text(bytes);
  return std::nullopt;
}

}  // namespace

std::vector<std::string> decodeRecipeText(std::string_view bytes) {
  if (auto utf8 = utf8Reading(bytes)) return text::splitLines(*utf8);
  return text::splitLines(text::fromWindows1252(bytes));
}

std::string encodeRecipeText(const std::vector<std::string>& values) {
  std::vector<std::string> lines;
  lines.reserve(values.size());
  for (const std::string& value : values) {
    // Checked on the bytes that are written, after the conversion.
    lines.push_back(text::asOneLine(text::toWindows1252(value)));
  }
  std::string bytes = text::joinCrLf(lines);
  // Windows-1252 bytes that a read would take for UTF-8 (a text such as
  // "Ã¼", or one that begins with "ï»¿") would come back as another text:
  // such a text is written as UTF-8, which reads back as it stands.
  if (utf8Reading(bytes)) {
    for (std::string& line : lines) line = text::fromWindows1252(line);
    bytes = text::joinCrLf(lines);
  }
  return bytes;
}

std::optional<std::vector<std::string>> readRecipeText(const std::filesystem::path& path) {
  const auto bytes = fileio::readAll(path);
  if (!bytes) return std::nullopt;
  return decodeRecipeText(*bytes);
}

bool writeRecipeText(const std::filesystem::path& path, const std::vector<std::string>& values) {
  return fileio::replaceAtomically(path, encodeRecipeText(values));
}

}  // namespace treberon

/*
 * Turns the bytes of a recipe file into its lines and back. Reading picks the encoding from the
 * bytes themselves, while writing uses Windows-1252 alone, so a file read as UTF-8 comes back as
 * Windows-1252 once it is saved.
 */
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

}  // namespace

std::vector<std::string> decodeRecipeText(std::string_view bytes) {
  // Left in place, the mark would count as non-ASCII bytes and end up in front of the first value.
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  // Plain ASCII reads the same in both encodings, so the validity test matters just for files with
  // higher bytes.
  const bool utf8 = hasNonAscii(bytes) && text::isValidUtf8(bytes);
  return text::splitLines(utf8 ? std::string(bytes) : text::fromWindows1252(bytes));
}

std::string encodeRecipeText(const std::vector<std::string>& values) {
  std::vector<std::string> lines;
  lines.reserve(values.size());
  for (const std::string& value : values) {
    // Checked on the bytes that are written, after the conversion.
    lines.push_back(text::asOneLine(text::toWindows1252(value)));
  }
  return text::joinCrLf(lines);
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

/*
 * Converts the SetupFile's bytes to UTF-8 lines, takes a line's value from its last field, and
 * codes or decodes the spaces in it.
 */
#include "config/SetupFileFormat.h"

#include <algorithm>

#include "core/Text.h"

namespace treberon::setup {
namespace {

// True when bytes hold at least one multi-byte UTF-8 sequence and nothing
// that is not UTF-8.
bool looksLikeUtf8(std::string_view bytes) {
  const bool multiByte =
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return multiByte && text::isValidUtf8(bytes);
}

// Resumes after each hit, so inserted text is never searched again. An empty from would loop
// forever, since pos would not advance.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace

std::optional<std::string> LastField(std::string_view line) {
  auto fields = text::splitDelimited(line);
  if (fields.empty()) return std::nullopt;
  return std::move(fields.back());
}

std::string encodeSpaces(std::string_view value) { return replaceAll(value, " ", kSpaceCode); }

// Matches from the left: four euro signs become a space and one euro sign.
std::string decodeSpaces(std::string_view value) { return replaceAll(value, kSpaceCode, " "); }

std::vector<std::string> decodeLines(std::string_view bytes) {
  // Judged once over all bytes, so a single invalid sequence sends every line through the
  // Windows-1252 conversion.
  const bool utf8 = looksLikeUtf8(bytes);
  std::vector<std::string> lines = text::splitLines(bytes);
  if (!utf8) {
    for (auto& line : lines) line = text::fromWindows1252(line);
  }
  return lines;
}

}  // namespace treberon::setup

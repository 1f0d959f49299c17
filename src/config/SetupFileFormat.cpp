#include "config/SetupFileFormat.h"

#include "core/Text.h"

namespace treberon::setup {
namespace {

// True when bytes hold at least one multi-byte UTF-8 sequence and nothing
// that is not UTF-8.
bool looksLikeUtf8(std::string_view bytes) {
  bool multiByte = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    int len = 0;
    if (b < 0x80) {
      ++i;
      continue;
    }
    if ((b & 0xE0) == 0xC0 && b >= 0xC2) len = 2;
    else if ((b & 0xF0) == 0xE0) len = 3;
    else if ((b & 0xF8) == 0xF0 && b <= 0xF4) len = 4;
    else return false;
    if (i + len > bytes.size()) return false;
    for (int k = 1; k < len; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    multiByte = true;
    i += len;
  }
  return multiByte;
}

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

std::string decodeSpaces(std::string_view value) { return replaceAll(value, kSpaceCode, " "); }

std::vector<std::string> decodeLines(std::string_view bytes) {
  const bool utf8 = looksLikeUtf8(bytes);
  std::vector<std::string> lines = text::splitLines(bytes);
  if (!utf8) {
    for (auto& line : lines) line = text::fromWindows1252(line);
  }
  return lines;
}

}  // namespace treberon::setup

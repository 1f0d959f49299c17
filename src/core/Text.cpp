#include "core/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace treberon::text {
namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252 (0 where undefined).
constexpr std::array<char32_t, 32> kHighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Picks the shortest form for the value: 0x20AC takes three bytes, E2 82 AC. The value is not
// checked here; callers pass table entries, single bytes or decoded code points.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one code point at pos; returns false (and skips one byte) on a
// broken sequence. Overlong forms, surrogates and values beyond U+10FFFF
// are broken too: an overlong "C0 8A" would decode to a line break that no
// check on the raw bytes ever saw.
bool decodeUtf8(std::string_view s, std::size_t& pos, char32_t& cp) {
  // Indexed by sequence length: a smaller value would have fitted a shorter form.
  static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  const auto b0 = static_cast<unsigned char>(s[pos]);
  int len = 0;
  if (b0 < 0x80) { cp = b0; pos += 1; return true; }
  if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; }
  else { pos += 1; return false; }
  // A sequence cut off by the end of the text is broken. As in the other failures, one byte is
  // skipped and not the whole length, so in "E2 41" the "A" is still read as a character.
  if (pos + len > s.size()) { pos += 1; return false; }
  char32_t value = cp;
  for (int i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) { pos += 1; return false; }
    value = (value << 6) | (b & 0x3F);
  }
  if (value < kSmallest[len] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    pos += 1;
    return false;
  }
  cp = value;
  pos += len;
  return true;
}

char32_t foldCodePoint(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
  // Upper and lower case lie 0x20 apart here too: Ä (0xC4) becomes ä (0xE4). 0xD7 is the
  // multiplication sign and has no lower case; ß (0xDF) lies outside the range.
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
  return cp;
}

}  // namespace

std::string fromWindows1252(std::string_view bytes) {
  // Most text is plain ASCII, which is the same in both.
  const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  if (std::all_of(bytes.begin(), bytes.end(), ascii)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else if (b < 0xA0) {
      const char32_t cp = kHighTable[b - 0x80];
      appendUtf8(out, cp != 0 ? cp : b);
    } else {
      appendUtf8(out, b);
    }
  }
  return out;
}

std::string toWindows1252(std::string_view utf8) {
  // Most text is plain ASCII, which is the same in both.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return std::string(utf8);
  }
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    if (!decodeUtf8(utf8, pos, cp)) {
      // One "?" for each skipped byte, so a cut-off "E2 82" gives two.
      out.push_back('?');
      continue;
    }
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    char mapped = '?';
    // Code point 0x81 goes back to byte 0x81, but 0x80 becomes "?", since that byte already stands
    // for the euro sign.
    if (cp >= 0x80 && cp < 0xA0 && kHighTable[cp - 0x80] == 0) {
      mapped = static_cast<char>(cp);  // the undefined bytes travel back unchanged
    } else {
      for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == cp) {
          mapped = static_cast<char>(0x80 + i);
          break;
        }
      }
    }
    out.push_back(mapped);
  }
  return out;
}

std::vector<std::string> splitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  forEachLine(bytes, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

TailLines lastLineOfTail(std::string_view tail, bool wholeFile, std::size_t countLimit) {
  const auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
  TailLines result;
  if (tail.empty()) {
    result.complete = wholeFile;
    return result;
  }
  // A final line break (LF, CR LF or CR) opens no further line.
  std::size_t end = tail.size();
  if (tail[end - 1] == '\n') {
    --end;
    if (end > 0 && tail[end - 1] == '\r') --end;
  } else if (tail[end - 1] == '\r') {
    --end;
  }
  std::size_t start = end;
  // Bytes above CR are never a break: one comparison for most of them.
  while (start > 0 && (static_cast<unsigned char>(tail[start - 1]) > '\r' || !isBreak(tail[start - 1]))) --start;
  if (start == 0 && !wholeFile) {
    result.complete = false;
    return result;
  }
  result.line = tail.substr(start, end - start);
  result.count = 1;
  // Every line end before the last line closes one more line: an LF, or a
  // CR not followed by LF (the pair ends one line).
  for (std::size_t i = start; i > 0 && result.count <= countLimit; --i) {
    const char c = tail[i - 1];
    if (c == '\n' || (c == '\r' && tail[i] != '\n')) ++result.count;
  }
  result.complete = wholeFile || result.count > countLimit;
  return result;
}

std::string asOneLine(std::string_view value) {
  std::string line(value);
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return line;
}

std::size_t lineEndsFrom(std::string_view bytes, std::size_t from) {
  std::size_t ends = 0;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (static_cast<unsigned char>(c) > '\r') continue;  // most bytes: no line end
    if (c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++ends;
  }
  return ends;
}

std::string joinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string foldCase(std::string_view utf8) {
  // The names of controls and keys are plain ASCII: folded in place, byte
  // by byte, up to the first byte that starts a longer character.
  std::string out(utf8);
  std::size_t pos = 0;
  for (; pos < out.size() && static_cast<unsigned char>(out[pos]) < 0x80; ++pos) {
    if (out[pos] >= 'A' && out[pos] <= 'Z') out[pos] = static_cast<char>(out[pos] + 0x20);
  }
  if (pos == out.size()) return out;
  out.resize(pos);
  while (pos < utf8.size()) {
    const std::size_t begin = pos;
    char32_t cp = 0;
    if (!decodeUtf8(utf8, pos, cp)) {
      out.push_back(utf8[begin]);
      continue;
    }
    appendUtf8(out, foldCodePoint(cp));
  }
  return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  return foldCase(a) == foldCase(b);
}

namespace {

// The unsigned cast matters where char is signed: bytes from 0x80 up would be negative and pass as
// blanks, cutting "Kühlung" apart.
bool isFieldBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::string lastDelimitedField(std::string_view line, char delimiter, char quote) {
  // A line without quotes that ends inside a field (a sensor's line) ends
  // with that field; anything else is split whole.
  const std::string_view text = line.substr(0, line.find('\0'));
  // Reading backwards from the end gives the same field as a full split: "12:00;21.5" gives
  // "21.5". A quote anywhere rules this out, because a delimiter may then belong to a field.
  if (!text.empty() && !isFieldBlank(text.back()) && text.back() != delimiter &&
      text.find(quote) == std::string_view::npos) {
    std::size_t start = text.size();
    while (start > 0 && !isFieldBlank(text[start - 1]) && text[start - 1] != delimiter) --start;
    return std::string(text.substr(start));
  }
  std::vector<std::string> fields = splitDelimited(line, delimiter, quote);
  return fields.empty() ? std::string() : std::move(fields.back());
}

std::vector<std::string> splitDelimited(std::string_view line, char delimiter, char quote) {
  std::vector<std::string> fields;
  const auto isBlank = isFieldBlank;
  // A NUL ends the text, as it would a C string.
  line = line.substr(0, line.find('\0'));
  std::size_t p = 0;
  const std::size_t n = line.size();
  while (p < n && isBlank(line[p])) ++p;
  while (p < n) {
    std::string field;
    if (line[p] == quote) {
      ++p;
      while (p < n) {
        if (line[p] == quote) {
          // A doubled quote stays in the field, so "a""b" in quotes reads as a"b. A quote that is
          // not closed takes the rest of the line.
          if (p + 1 < n && line[p + 1] == quote) {
            field.push_back(quote);
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        field.push_back(line[p++]);
      }
    } else {
      // Starting on a delimiter gives an empty field, so "a;;b" has three fields. A quote further
      // inside an unquoted field is an ordinary character.
      const std::size_t start = p;
      while (p < n && !isBlank(line[p]) && line[p] != delimiter) ++p;
      field.assign(line.substr(start, p - start));
    }
    fields.push_back(std::move(field));
    while (p < n && isBlank(line[p])) ++p;
    // Blanks around a delimiter belong to the same separation: "a ; b" gives two fields, just as
    // "a b" does.
    if (p < n && line[p] == delimiter) {
      // The loop ends after this delimiter, so the empty field is added here. With a blank behind
      // it, as in "a; ", no empty field follows.
      if (p + 1 == n) fields.emplace_back();
      do {
        ++p;
      } while (p < n && isBlank(line[p]));
    }
  }
  return fields;
}

bool isValidUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  char32_t cp = 0;
  // Stops at the first broken sequence; an empty text is valid.
  while (pos < bytes.size()) {
    if (!decodeUtf8(bytes, pos, cp)) return false;
  }
  return true;
}

std::size_t characterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8) {
    // Continuation bytes are left out: "Kühl" has five bytes and counts four. The text is not
    // checked, so on broken UTF-8 the count is that of the bytes that are not continuation bytes.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace treberon::text

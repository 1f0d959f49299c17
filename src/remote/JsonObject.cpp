/*
 * Turns one flat JSON object into a map of texts. parseFlatJsonObject() follows the order of
 * braces, names, colons and commas and draws each piece from Reader, a cursor that moves forward
 * over the text. A piece that does not fit comes back as nothing and ends the parse, so a
 * half-filled map is never handed out.
 */
#include "remote/JsonObject.h"

#include "core/Text.h"

namespace treberon::remote {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  void blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  // Skips blanks, then consumes `c` only if it is next. A miss uses up nothing but the blanks, so
  // a caller can try one character and then another.
  bool take(char c) {
    blanks();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool atEnd() {
    blanks();
    return i_ == s_.size();
  }
  char peek() {
    blanks();
    return i_ < s_.size() ? s_[i_] : '\0';
  }

  // Blanks may stand before the opening quote; after it every byte counts. Text that ends before
  // the closing quote gives nothing.
  std::optional<std::string> string() {
    if (!take('"')) return std::nullopt;
    std::string out;
    while (i_ < s_.size()) {
      const char c = s_[i_++];
      if (c == '"') {
        // Checked on the finished text, since a character of several bytes arrives here one byte
        // at a time.
        if (!text::isValidUtf8(out)) return std::nullopt;
        return out;
      }
      // The cast matters where char is signed: the bytes of an "ü" would be negative there and
      // pass for control characters.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) return std::nullopt;
      const char e = s_[i_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          auto cp = hex4();
          if (!cp) return std::nullopt;
          if (*cp >= 0xD800 && *cp <= 0xDBFF) {
            if (i_ + 2 > s_.size() || s_[i_] != '\\' || s_[i_ + 1] != 'u') return std::nullopt;
            i_ += 2;
            const auto low = hex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
            *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
          } else if (*cp >= 0xDC00 && *cp <= 0xDFFF) {
            return std::nullopt;
          }
          utf8(*cp, out);
          break;
        }
        default: return std::nullopt;
      }
    }
    return std::nullopt;
  }

  // A number, true, false or null, as written.
  std::optional<std::string> scalar() {
    blanks();
    for (const char* word : {"true", "false", "null"}) {
      const std::string_view w(word);
      // Only the beginning is compared. In "nullx" the x is left over and fails in the caller,
      // which wants a comma or the closing brace.
      if (s_.substr(i_, w.size()) == w) {
        i_ += w.size();
        return std::string(w);
      }
    }
    const std::size_t start = i_;
    if (i_ < s_.size() && s_[i_] == '-') ++i_;
    if (!digits()) return std::nullopt;
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      if (!digits()) return std::nullopt;
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (!digits()) return std::nullopt;
    }
    return std::string(s_.substr(start, i_ - start));
  }

 private:
  bool digits() {
    const std::size_t start = i_;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
    return i_ > start;
  }
  std::optional<unsigned> hex4() {
    if (i_ + 4 > s_.size()) return std::nullopt;
    unsigned v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s_[i_++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
      else return std::nullopt;
    }
    return v;
  }
  // Spreads the code point over one to four bytes, six bits in each byte after the first: 0xFC
  // becomes C3 BC.
  static void utf8(unsigned cp, std::string& out) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  std::string_view s_;
  // Never passes s_.size(), as each step forward is tested first; substr() in scalar() would throw
  // beyond it.
  std::size_t i_ = 0;
};

}  // namespace

std::optional<std::map<std::string, std::string>> parseFlatJsonObject(std::string_view json) {
  Reader r(json);
  std::map<std::string, std::string> members;
  if (!r.take('{')) return std::nullopt;
  if (r.take('}')) return r.atEnd() ? std::optional(members) : std::nullopt;
  do {
    auto name = r.string();
    if (!name || !r.take(':')) return std::nullopt;
    auto value = r.peek() == '"' ? r.string() : r.scalar();
    if (!value) return std::nullopt;
    if (!members.emplace(std::move(*name), std::move(*value)).second) return std::nullopt;
  } while (r.take(','));
  if (!r.take('}') || !r.atEnd()) return std::nullopt;
  return members;
}

}  // namespace treberon::remote

#pragma once
// Text at the file edge: the program's files are Windows-1252 with CR LF,
// the engine holds UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace treberon::text {

// Windows-1252 bytes to UTF-8. The five bytes that Windows-1252 leaves
// undefined map to the C1 controls of the same value, so nothing is lost.
std::string fromWindows1252(std::string_view bytes);

// UTF-8 to Windows-1252. A character that Windows-1252 lacks, or a broken
// UTF-8 sequence, becomes "?".
std::string toWindows1252(std::string_view utf8);

// Splits file bytes into lines: a line ends at LF, CR LF or a lone CR; a
// final line break does not open another line.
std::vector<std::string> splitLines(std::string_view bytes);
// The same lines handed one by one to `line`, without copying them.
template <typename LineFn>
void forEachLine(std::string_view bytes, LineFn line) {
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c == '\n' || c == '\r') {
      line(bytes.substr(start, i - start));
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < bytes.size()) line(bytes.substr(start));
}

// True when the bytes are well-formed UTF-8 throughout (no overlong form,
// no surrogate, nothing beyond U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// The last line of a file and its number of lines, as splitLines would
// give them, found from the file's end: `tail` is the file's last bytes,
// `wholeFile` says whether it is all of them. Lines are counted only up to
// countLimit + 1 (enough to tell that there are more). `complete` is false
// when the answer reaches further back than the tail.
struct TailLines {
  std::string_view line;
  std::size_t count = 0;
  bool complete = true;
};
TailLines lastLineOfTail(std::string_view tail, bool wholeFile, std::size_t countLimit);
// The line ends (LF, CR LF, lone CR) at `from` or later; a CR at the very
// end counts as one.
std::size_t lineEndsFrom(std::string_view bytes, std::size_t from);

// The value with every CR and LF replaced by a blank: a value stored as one
// line of a file must not open another one.
std::string asOneLine(std::string_view value);

// Joins lines, each ended by CR LF.
std::string joinCrLf(const std::vector<std::string>& lines);

// Case folding for names: ASCII and the Latin-1 letters (ÄÖÜ...), enough for
// every file and control name of the program.
std::string foldCase(std::string_view utf8);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// Splits a line into fields the way delimited text is read: fields end at
// the delimiter or at a blank or control character (which are dropped); a
// field may be enclosed in quotes, a doubled quote standing for one; a
// delimiter at the very end gives a final empty field.
std::vector<std::string> splitDelimited(std::string_view line, char delimiter = ';', char quote = '"');
// The last of those fields, or an empty text when there is none.
std::string lastDelimitedField(std::string_view line, char delimiter = ';', char quote = '"');

// Number of characters (code points) of a UTF-8 text.
std::size_t characterCount(std::string_view utf8);

}  // namespace treberon::text

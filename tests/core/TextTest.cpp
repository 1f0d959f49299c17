#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/Text.h"

namespace treberon::text {
namespace {

TEST(Windows1252, RoundTripsEveryByte) {
  std::string all;
  // Takes in the bytes to which Windows-1252 assigns no character; they must survive the round
  // trip too. Byte 0 is left out.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
}

TEST(Windows1252, ConvertsGermanTextBothWays) {
  // A hex escape runs on as long as hex digits follow. \xFC ends here only because "h" is none.
  const std::string cp1252 = "K\xFChlung \x80 \xDF";
  const std::string utf8 = "Kühlung € ß";
  EXPECT_EQ(fromWindows1252(cp1252), utf8);
  EXPECT_EQ(toWindows1252(utf8), cp1252);
}

TEST(Windows1252, PlainAsciiStaysAsItIsAndOneHighByteAnywhereIsConverted) {
  const struct {
    std::string cp1252;
    std::string utf8;
  } cases[] = {
      {"", ""},
      {"03.01.27 17:23:43;0;45.03\r", "03.01.27 17:23:43;0;45.03\r"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"\xB0" "C 45.03", "°C 45.03"},
      {"45.03 \xB0", "45.03 °"},
      {"Ma\xDF" "e", "Maße"},
  };
  for (const auto& c : cases) EXPECT_EQ(fromWindows1252(c.cp1252), c.utf8) << c.cp1252;
}

TEST(Windows1252, MissingCharactersBecomeQuestionMarks) {
  EXPECT_EQ(toWindows1252("a\xE2\x86\x92z"), "a?z");   // an arrow
  // \xC3 announces a second byte, but "z" cannot be one. Only the broken byte is replaced and the
  // "z" stays.
  EXPECT_EQ(toWindows1252("a\xC3z"), "a?z");           // broken UTF-8
}

TEST(Utf8, OverlongFormsSurrogatesAndTooLargeValuesAreNoUtf8) {
  struct Case { const char* bytes; bool valid; };
  // \xF4\x8F\xBF\xBF is U+10FFFF, the highest code point, and \xF4\x90\x80\x80 lies just above it.
  // \xC0\x8A, \xE0\x80\x8A and \xF0\x80\x80\x8A are longer spellings of a line feed, and
  // \xED\xA0\x80 is a surrogate.
  const Case cases[] = {
      {"K\xC3\xBChlung", true},          {"\xE2\x82\xAC", true},       {"\xF4\x8F\xBF\xBF", true},
      {"a\xC0\x8Az", false},             {"a\xC1\xBFz", false},         {"a\xE0\x80\x8Az", false},
      {"a\xF0\x80\x80\x8Az", false},    {"a\xED\xA0\x80z", false},     {"a\xF4\x90\x80\x80z", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
    // Converted for a file, nothing but a real line break may end a line.
    if (!c.valid) {
      EXPECT_EQ(toWindows1252(c.bytes).find_first_of("\r\n"), std::string::npos) << c.bytes;
    }
  }
  // Each break character becomes a space of its own, so CR LF leaves two.
  EXPECT_EQ(asOneLine("a\rb\nc\r\n"), "a b c  ");
}

TEST(Lines, SplitOnEveryLineBreakAndJoinWithCrLf) {
  struct Case { std::string bytes; std::vector<std::string> lines; };
  // A break ends a line and does not begin another, so "a\r\n" is one line, while "a\r\n\r\n" has
  // an empty second one.
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\n", {"a", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(splitLines(c.bytes), c.lines) << c.bytes;
    const TailLines last = lastLineOfTail(c.bytes, true, 100);
    EXPECT_EQ(last.count, c.lines.size()) << c.bytes;
    EXPECT_EQ(std::string(last.line), c.lines.empty() ? std::string() : c.lines.back()) << c.bytes;
  }
  EXPECT_EQ(joinCrLf({"x", "", "y"}), "x\r\n\r\ny\r\n");
}

// The line ends counted from any place: every LF, every CR not followed
// by LF; bytes below and above CR that are none (tab, form feed, NUL,
// Windows-1252 letters) count nothing.
TEST(Lines, LineEndsFromAnyPlace) {
  const std::string text = std::string("a\tb\x0b\x0c\r\n\0\xFC\xB0\r\rc\n\nd\r", 17);
  for (std::size_t from = 0; from <= text.size(); ++from) {
    std::size_t expected = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
      if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++expected;
    }
    EXPECT_EQ(lineEndsFrom(text, from), expected) << "from " << from;
  }
  EXPECT_EQ(lineEndsFrom(text, 0), 6u);
  const TailLines last = lastLineOfTail(text, true, 100);
  EXPECT_EQ(std::string(last.line), "d");
  EXPECT_EQ(last.count, 6u);
}

// Every tail of a text gives the whole text's last line and count (up to
// the limit), or says that it needs more of the file.
TEST(Lines, TheLastLineFromAnyTailIsTheWholeFilesOrAskedForMore) {
  const std::vector<std::string> texts = {"a\r\nbb\r\nccc\r\n", "a\rb\r\n\r\nc", "x\n\n\ny\r", "\r\n\r\n",
                                          "one line only", "20.12.26 10:00:00;0;61.5\r\n20.12.26 10:00:01;0;61.6\r\n"};
  for (const std::string& text : texts) {
    const std::vector<std::string> lines = splitLines(text);
    for (std::size_t limit : {1u, 2u, 100u}) {
      // Counting stops one past the limit, which is enough to show that it was exceeded: three
      // lines with limit 1 count as 2.
      const std::size_t expectedCount = std::min(lines.size(), limit + 1);
      // Tries every cut, including one between CR and LF and the empty tail at the end.
      for (std::size_t start = 0; start <= text.size(); ++start) {
        const std::string_view tail = std::string_view(text).substr(start);
        const TailLines last = lastLineOfTail(tail, start == 0, limit);
        const std::string where = text + " from " + std::to_string(start) + " limit " + std::to_string(limit);
        if (start == 0) {
          EXPECT_TRUE(last.complete) << where;
        }
        // A tail may ask for more instead of answering, but once it answers, it must be right.
        if (!last.complete) continue;
        EXPECT_EQ(last.count, expectedCount) << where;
        EXPECT_EQ(std::string(last.line), lines.back()) << where;
      }
    }
  }
}

// The last field is taken straight from the end of a plain line; over every
// kind of line it must be the last field of the whole split.
TEST(Fields, TheLastFieldIsTheLastOfTheWholeSplit) {
  EXPECT_EQ(lastDelimitedField("21.12.26 06:01:49;0;54.73"), "54.73");
  EXPECT_EQ(lastDelimitedField("01.01.00 00:00:00;0;21.0"), "21.0");
  // The length is given because the last character is a zero byte, at which a plain literal would
  // end.
  const std::string alphabet("a1.; \t\"\0", 8);
  std::uint32_t seed = 2463534242u;
  for (int i = 0; i < 50000; ++i) {
    std::string line;
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    // One random number supplies both the length, 0 to 8, and the characters, one for each base-8
    // digit.
    for (std::uint32_t n = seed % 9, r = seed; n > 0; --n, r /= 8) line += alphabet[r % 8];
    const auto fields = splitDelimited(line);
    EXPECT_EQ(lastDelimitedField(line), fields.empty() ? std::string() : fields.back()) << '[' << line << ']';
  }
}

TEST(Case, FoldsAsciiAndGermanLetters) {
  EXPECT_TRUE(equalsIgnoreCase("Solltempwahl3", "SOLLTEMPWAHL3"));
  EXPECT_TRUE(equalsIgnoreCase("Kühlung-Ein.bmp", "KÜHLUNG-ein.BMP"));
  EXPECT_FALSE(equalsIgnoreCase("Rast1", "Rast10"));
  // Counts characters, not bytes: "ü" takes two bytes in UTF-8.
  EXPECT_EQ(characterCount("Rührwerk"), 8u);
}

TEST(Case, FoldsOnlyLettersAndKeepsBrokenBytes) {
  const struct {
    std::string in, folded;
  } cases[] = {
      {"@AZ[`az{", "@az[`az{"},                        // the neighbours of the letters stay
      {"Ä\xC3\x97Ö\xC3\x9F", "ä\xC3\x97ö\xC3\x9F"},  // "×" and "ß" have no other case
      {"A\xFF" "B\xC3", "a\xFF" "b\xC3"},         // bytes that are no UTF-8 stay as they are
      {std::string("X\0Y", 3), std::string("x\0y", 3)},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(foldCase(c.in), c.folded) << c.in;
}

}  // namespace
}  // namespace treberon::text

/*
 * Checks the conversions between numbers and text, and the rounding behind them. Tables fix the
 * rules for chosen values. Two further tests run thousands of values through a short path and a
 * general one, which must agree exactly.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/Numbers.h"

namespace treberon::numbers {
namespace {

TEST(Numbers, ParseRealAcceptsPointNumbersOnly) {
  struct Case { const char* text; std::optional<Real> value; };
  // Spaces around the number are accepted and a digit may be absent on one side of the point. A
  // decimal comma, trailing letters, an exponent without digits and "inf" give no value.
  const Case cases[] = {
      {"21.0", 21.0L}, {"-5", -5.0L}, {" 64.5 ", 64.5L}, {".5", 0.5L}, {"5.", 5.0L}, {"+2", 2.0L}, {"1e2", 100.0L},
      {"0,5", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"21.0x", std::nullopt},
      {"1.2.3", std::nullopt}, {"-", std::nullopt}, {"1e", std::nullopt}, {"inf", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = parseReal(c.text);
    // ASSERT ends the test on a mismatch, so the expected value below is not read when there is
    // none.
    ASSERT_EQ(parsed.has_value(), c.value.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(*parsed, *c.value) << c.text;
    }
  }
}

// Short decimals take an integer path; it must give the very value of the
// correctly rounded general reading, last bit included.
TEST(Numbers, ParseRealOfShortDecimalsAgreesWithTheGeneralReading) {
  // A fixed seed gives the same texts in every run. It must not be 0, because the shifts and xors
  // would then yield 0 forever.
  std::uint64_t seed = 88172645463325252ULL;
  const auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  for (int i = 0; i < 20000; ++i) {
    // Up to 18 digits, which still fit a 64-bit integer. The point may stand before the first
    // digit; when point equals digits, the loop ends before writing one and the text is a whole
    // number.
    const int digits = 1 + static_cast<int>(next() % 18);
    const int point = static_cast<int>(next() % static_cast<std::uint64_t>(digits + 1));
    std::string text = next() % 4 == 0 ? "-" : "";
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + next() % 10);
    }
    Real expected = 0;
    // The reference reads the digits without their sign, which is put back afterwards.
    const std::string_view unsigned_ = std::string_view(text).substr(text[0] == '-' ? 1 : 0);
    ASSERT_EQ(std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), expected).ec, std::errc());
    if (text[0] == '-') expected = -expected;
    const auto parsed = parseReal(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(*parsed, expected) << text;
  }
}

TEST(Numbers, RoundHalfEven) {
  struct Case { Real value; std::int64_t rounded; };
  // Ties go to the even neighbour: 64.5 gives 64, but 65.5 gives 66. Just above a tie, 2.5001 goes
  // up to 3.
  const Case cases[] = {{64.5L, 64}, {65.5L, 66}, {-0.4L, 0}, {-0.5L, 0}, {-1.5L, -2}, {2.5L, 2}, {2.5001L, 3}, {0.49L, 0}};
  for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << static_cast<double>(c.value);
}

TEST(Numbers, FormatFixedRoundsToSignificantDigitsThenPlaces) {
  struct Case { Real value; int precision; int decimals; const char* text; };
  // Precision cuts first: 1234.5 at three significant digits becomes 1230 and then gets its one
  // place, "1230.0". 9.96 already has three digits, and the single place turns it into "10.0". A
  // value that rounds to zero loses its minus sign, as -0.04 does.
  const Case cases[] = {
      {21.06L, 3, 1, "21.1"}, {100.25L, 3, 1, "100.0"}, {0.0L, 3, 1, "0.0"}, {-0.4L, 3, 1, "-0.4"},
      {-0.04L, 3, 1, "0.0"},  {1234.5L, 3, 1, "1230.0"}, {9.96L, 3, 1, "10.0"}, {99.96L, 3, 1, "100.0"},
      {61.7L, 3, 1, "61.7"},  {79.0L, 18, 1, "79.0"},    {2.0L, 18, 0, "2"},
      {21.25L, 3, 1, "21.3"},  // an exact binary tie goes away from zero
      {-21.25L, 3, 1, "-21.3"}, {0.05L, 3, 1, "0.1"}, {64.5L, 18, 2, "64.50"}, {0.004L, 18, 2, "0.00"},
      {123456.789L, 18, 2, "123456.79"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatFixed(c.value, c.precision, c.decimals), c.text) << static_cast<double>(c.value);
  }
}

TEST(Numbers, FormatFixedAgreesWithTheExactDecimalExpansion) {
  // The integer fast path and the digit-string path must give one answer.
  for (int i = -20000; i <= 20000; i += 7) {
    // Exact binary ties (i / 128) and values near decimal ties alike.
    for (const Real v : {static_cast<Real>(i) / 128, static_cast<Real>(i) / 100 + 0.005L, static_cast<Real>(i) / 3}) {
      // Each pair is a precision and a number of decimals.
      for (const auto& [p, d] : {std::pair{3, 1}, std::pair{18, 2}, std::pair{18, 1}, std::pair{5, 0}}) {
        EXPECT_EQ(formatFixed(v, p, d), detail::formatFixedDigits(v, p, d)) << static_cast<double>(v) << " " << p;
      }
    }
  }
}

TEST(Numbers, ShortestAndIntegerTexts) {
  EXPECT_EQ(formatShortest(61.7), "61.7");
  EXPECT_EQ(formatShortest(21.0), "21");
  EXPECT_EQ(formatInt(-42), "-42");
  EXPECT_EQ(parseInt(" 17 "), 17);
  // A fraction is refused, not cut off to 1.
  EXPECT_EQ(parseInt("1.5"), std::nullopt);
}

}  // namespace
}  // namespace treberon::numbers

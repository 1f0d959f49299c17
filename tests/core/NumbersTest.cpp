/*
 * Checks the reading, rounding and writing of numbers. Fixed tables pin down the rules, such as
 * which texts are refused and where ties go. The larger tests compare a function with a slower or
 * more general reference over many values: parseReal with std::from_chars, formatFixed with
 * detail::formatFixedDigits, and formatGeneral with std::to_chars. Their pseudo-random values come
 * from constant seeds, so a failure comes back on every run.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/Numbers.h"

namespace treberon::numbers {
namespace {

// Blanks and tabs around the number and a leading plus are accepted, and a digit on one side of
// the point is enough. The whole text must be used up: "21.0x" and "1e" are refused rather than
// read as far as they go.
TEST(Numbers, ParseRealAcceptsPointNumbersOnly) {
  struct Case { const char* text; std::optional<Real> value; };
  const Case cases[] = {
      {"21.0", 21.0L}, {"-5", -5.0L}, {" 64.5 ", 64.5L}, {".5", 0.5L}, {"5.", 5.0L}, {"+2", 2.0L}, {"1e2", 100.0L},
      {"0,5", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"21.0x", std::nullopt},
      {"1.2.3", std::nullopt}, {"-", std::nullopt}, {"1e", std::nullopt}, {"inf", std::nullopt},
      {"0", 0.0L}, {"1", 1.0L}, {"9", 9.0L}, {" ", std::nullopt}, {".", std::nullopt}, {"x", std::nullopt},
      {"+", std::nullopt}, {"e", std::nullopt}, {" 7", 7.0L}, {"\t3", 3.0L},
  };
  for (const auto& c : cases) {
    const auto parsed = parseReal(c.text);
    // Stops the test on a mismatch, so that below both optionals hold a value or neither does.
    ASSERT_EQ(parsed.has_value(), c.value.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(*parsed, *c.value) << c.text;
    }
  }
}

// Short decimals take an integer path; it must give the very value of the
// correctly rounded general reading, last bit included.
TEST(Numbers, ParseRealOfShortDecimalsAgreesWithTheGeneralReading) {
  // A xorshift generator; its state must not be 0, or it would give nothing but zeros.
  std::uint64_t seed = 88172645463325252ULL;
  const auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  for (int i = 0; i < 20000; ++i) {
    // One to 18 digits, so the digits taken as a whole number stay below 10^18 and fit into 64
    // bits.
    const int digits = 1 + static_cast<int>(next() % 18);
    // The point may stand before any digit, 0 giving a text like ".123". When it equals digits,
    // the loop never reaches it and the text is a whole number.
    const int point = static_cast<int>(next() % static_cast<std::uint64_t>(digits + 1));
    std::string text = next() % 4 == 0 ? "-" : "";
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + next() % 10);
    }
    Real expected = 0;
    // The sign is cut off and put back afterwards, so the reference reads only the magnitude.
    const std::string_view unsigned_ = std::string_view(text).substr(text[0] == '-' ? 1 : 0);
    ASSERT_EQ(std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), expected).ec, std::errc());
    if (text[0] == '-') expected = -expected;
    const auto parsed = parseReal(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    // Compared without tolerance, so one differing last bit fails. Only the sign of a zero goes
    // unnoticed, since -0 equals 0.
    EXPECT_EQ(*parsed, expected) << text;
  }
}

// Ties go to the even neighbour, 64.5 to 64 but 65.5 to 66; anything past the tie, like 2.5001,
// goes to the nearer number. formatFixed treats ties differently, see 21.25 below.
TEST(Numbers, RoundHalfEven) {
  struct Case { Real value; std::int64_t rounded; };
  const Case cases[] = {{64.5L, 64}, {65.5L, 66}, {-0.4L, 0}, {-0.5L, 0}, {-1.5L, -2}, {2.5L, 2}, {2.5001L, 3}, {0.49L, 0}};
  for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << static_cast<double>(c.value);
}

// Two roundings follow each other. 1234.5 with three digits becomes 1230 and is then written with
// one place as "1230.0"; 9.96 survives three digits and becomes "10.0" only at the place. A value
// that ends as zero loses its minus: -0.04 gives "0.0".
TEST(Numbers, FormatFixedRoundsToSignificantDigitsThenPlaces) {
  struct Case { Real value; int precision; int decimals; const char* text; };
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
      // The values include true ties: i = 48 gives 48 / 128 = 0.375, halfway between 0.37 and 0.38
      // at two places.
      for (const auto& [p, d] : {std::pair{3, 1}, std::pair{18, 2}, std::pair{18, 1}, std::pair{5, 0}}) {
        EXPECT_EQ(formatFixed(v, p, d), detail::formatFixedDigits(v, p, d)) << static_cast<double>(v) << " " << p;
      }
    }
  }
}

// The general conversion of the standard library, as the log wrote its
// numbers before formatGeneral had a path of its own.
std::string generalByTheLibrary(Real value, int digits) {
  char buffer[64];
  // to_chars writes no terminating NUL, so the text is built from the two ends.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

TEST(Numbers, FormatGeneralGivesTheLibrarysTextForEveryValue) {
  // In the loop below, i counts hundredths: -250 becomes "-2" and "50". From -99 to -1, i / 100 is
  // 0 and the sign is lost, so the factor -1 restores it. Adding 100 and cutting the first digit
  // keeps the leading zero of "05".
  std::vector<Real> values;
  // Readings and targets as the program holds them: parsed from two places.
  for (int i = -5000; i <= 30000; ++i) values.push_back(*parseReal(std::to_string(i / 100) + "." +
                                                                   std::to_string(std::abs(i % 100) + 100).substr(1)) *
                                                        (i < 0 && i > -100 ? -1 : 1));
  // Exact binary fractions, among them values halfway between two texts of
  // 15 digits (12345 + 2^-11 is 12345.00048828125, sixteen digits ending in 5).
  for (int e = 1; e <= 40; ++e) {
    for (const Real whole : {1.0L, 7.0L, 99.0L, 12345.0L, 999999.0L, 123456789.0L, 99999999999.0L}) {
      values.push_back(whole + std::ldexp(1.0L, -e));
      values.push_back(-(whole + std::ldexp(3.0L, -e)));
    }
  }
  // Values that round up to one more digit, powers of ten and their
  // neighbours, the ends of the fast range and beyond it.
  for (Real p = 1; p <= 1.0e16L; p *= 10) {
    for (const Real v : {p, p - 1.0e-13L * p, p * (1 - 1.0e-16L), p * (1 + 1.0e-16L), p * 0.9999999999999995L,
                         p / 3, p * 2 / 3}) {
      values.push_back(v);
      values.push_back(-v);
      // The closest values on either side, where a wrong rounding decision at a power of ten would
      // show.
      values.push_back(std::nextafter(v, 0.0L));
      values.push_back(std::nextafter(v, 1.0e30L));
    }
  }
  for (const Real v : {0.0L, -0.0L, 1.0e-5L, 0.5L, 0.999999999999999L, 1.0e12L, 9.99999999999999e11L, 1.0e300L,
                       std::numeric_limits<Real>::infinity(), std::numeric_limits<Real>::denorm_min()}) {
    values.push_back(v);
    values.push_back(-v);
  }
  // Spread over the whole range by a fixed pseudo-random walk.
  std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits over 2^53 give a fraction from 0 up to but not including 1.
    const Real fraction = static_cast<Real>(seed >> 11) / static_cast<Real>(1ULL << 53);
    // 1 + fraction lies in [1, 2) and the exponent runs from -10 to 49, so magnitudes range from
    // about 0.001 to below 2^50. Bit 7 of the seed picks the sign.
    values.push_back(std::ldexp(1 + fraction, static_cast<int>(seed % 60) - 10) * ((seed >> 7) % 2 ? 1 : -1));
  }
  for (const Real v : values) {
    for (const int digits : {13, 15, 18}) {
      // Texts are compared, so the minus of a negative zero counts here.
      EXPECT_EQ(formatGeneral(v, digits), generalByTheLibrary(v, digits)) << static_cast<double>(v) << " " << digits;
    }
  }
}

TEST(Numbers, FormatFixedAgreesWithTheExactDecimalExpansionAcrossTheWholeRange) {
  std::vector<Real> values = {0.0L, -0.0L, 0.5L, -0.5L, 1.5L, 2.5L, -2.5L, 0.25L, 0.125L, 0.05L, 0.005L, 0.0005L,
                              1.0e-30L, std::ldexp(1.0L, -62), std::ldexp(1.0L, -63), std::ldexp(1.0L, -64),
                              std::numeric_limits<Real>::denorm_min(), std::numeric_limits<Real>::min(), 1.0e17L,
                              std::ldexp(1.0L, 61), std::ldexp(1.0L, 62), 3.9e18L, 4.0e18L, 1.0e19L, 1.0e300L};
  // Halves at every place, and their neighbours.
  for (int e = 1; e <= 40; ++e) {
    for (const Real whole : {0.0L, 3.0L, 21.0L, 99.0L, 100.0L, 4095.0L, 1.0e9L}) {
      const Real v = whole + std::ldexp(1.0L, -e);
      // Each half comes with both signs and its two nearest neighbours, which must round to their
      // own sides although they differ only in the last bit.
      for (const Real w : {v, -v, std::nextafter(v, 0.0L), std::nextafter(v, 1.0e30L)}) values.push_back(w);
    }
  }
  std::uint64_t seed = 0x2545F4914F6CDD1DULL;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const Real fraction = static_cast<Real>(seed >> 11) / static_cast<Real>(1ULL << 53);
    // The exponent here runs from -70 to 69, far wider than in the test of formatGeneral.
    values.push_back(std::ldexp(1 + fraction, static_cast<int>(seed % 140) - 70) * ((seed >> 7) % 2 ? 1 : -1));
  }
  for (const Real v : values) {
    for (const int p : {3, 5, 15, 18}) {
      for (const int d : {0, 1, 2, 3, 6, 12, 13}) {
        ASSERT_EQ(formatFixed(v, p, d), detail::formatFixedDigits(v, p, d)) << static_cast<double>(v) << " " << p << " " << d;
      }
    }
  }
}

TEST(Numbers, ShortestAndIntegerTexts) {
  // The argument is a double, and the text must not show the digits by which it misses 61.7.
  EXPECT_EQ(formatShortest(61.7), "61.7");
  EXPECT_EQ(formatShortest(21.0), "21");
  EXPECT_EQ(formatInt(-42), "-42");
  EXPECT_EQ(parseInt(" 17 "), 17);
  EXPECT_EQ(parseInt("1.5"), std::nullopt);
}

}  // namespace
}  // namespace treberon::numbers

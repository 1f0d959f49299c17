#include "core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace treberon::numbers {
namespace {

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the whole text against [sign] digits [. digits] [e [sign] digits].
bool isDecimalNumber(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) { ++i; ++digits; }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) { ++i; ++digits; }
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && isDigit(s[i])) { ++i; ++expDigits; }
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

// A checked decimal number without an exponent and with at most 18 digits
// (a reading, a field): its digits as an integer divided by a power of ten.
// Both are exact in a long double, so the one division rounds the value
// correctly, as from_chars would, at a fraction of its cost.
std::optional<Real> parseShortDecimal(std::string_view s) {
  static constexpr Real kPowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                          1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};
  const bool negative = s.front() == '-';
  if (negative || s.front() == '+') s.remove_prefix(1);
  std::uint64_t digits = 0;
  int count = 0;
  int decimals = -1;
  for (const char c : s) {
    if (c == '.') {
      decimals = 0;
      continue;
    }
    if (!isDigit(c) || ++count > 18) return std::nullopt;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    if (decimals >= 0) ++decimals;
  }
  const Real value = static_cast<Real>(digits) / kPowersOfTen[std::max(decimals, 0)];
  return negative ? -value : value;
}

}  // namespace

std::optional<Real> parseReal(std::string_view text) {
  // A single digit (a log's load columns, a flag): the digit itself.
  if (text.size() == 1 && isDigit(text.front())) return static_cast<Real>(text.front() - '0');
  std::string_view s = trimBlanks(text);
  if (!isDecimalNumber(s)) return std::nullopt;
  if (const auto value = parseShortDecimal(s)) return value;
  // from_chars reads "." whatever the locale; it takes no leading "+".
  if (s.front() == '+') s.remove_prefix(1);
  Real value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> parseInt(std::string_view text) {
  std::string_view s = trimBlanks(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

std::int64_t roundHalfEven(Real value) {
  constexpr Real kLimit = 9.0e18L;
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return static_cast<std::int64_t>(kLimit);
  if (value <= -kLimit) return -static_cast<std::int64_t>(kLimit);
  // Below the limit the whole part fits an integer, and the fraction left
  // after taking it away is exact.
  auto floor = static_cast<std::int64_t>(value);  // toward zero
  if (static_cast<Real>(floor) > value) --floor;
  const Real diff = value - static_cast<Real>(floor);
  if (diff > 0.5L || (diff == 0.5L && floor % 2 != 0)) ++floor;
  return floor;
}

namespace {

constexpr unsigned long long kPowersOfTen[] = {1ULL,
                                               10ULL,
                                               100ULL,
                                               1000ULL,
                                               10000ULL,
                                               100000ULL,
                                               1000000ULL,
                                               10000000ULL,
                                               100000000ULL,
                                               1000000000ULL,
                                               10000000000ULL,
                                               100000000000ULL,
                                               1000000000000ULL,
                                               10000000000000ULL,
                                               100000000000000ULL,
                                               1000000000000000ULL,
                                               10000000000000000ULL,
                                               100000000000000000ULL,
                                               1000000000000000000ULL};

// A finite magnitude as mantissa / 2^shift, the mantissa's top bit set
// (as frexp gives it: magnitude = fraction · 2^exponent, mantissa =
// fraction · 2^64, shift = 64 - exponent); zero gives 0 and 64. Read
// straight from the bits where long double is the 80-bit format.
struct Binary {
  unsigned long long mantissa;
  int shift;
};
Binary binaryOf(Real magnitude) {
  if constexpr (std::numeric_limits<Real>::digits == 64 && std::numeric_limits<Real>::max_exponent == 16384 &&
                sizeof(Real) >= 10) {
    unsigned long long mantissa = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&mantissa, &magnitude, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&magnitude) + 8, 2);
    const int biased = signAndExponent & 0x7FFF;
    if (biased != 0 && (mantissa >> 63) != 0) return {mantissa, 64 - (biased - 16382)};
  }
  int exponent = 0;
  const Real fraction = std::frexp(magnitude, &exponent);
  return {static_cast<unsigned long long>(std::ldexp(fraction, 64)), 64 - exponent};
}

// The common case done in exact integer arithmetic: |value| below 2^62 and
// the significant digits not cutting into the decimals. value = m · 2^e, so
// value · 10^d = m · 10^d / 2^-e, rounded half away from zero.
std::optional<std::string> formatFixedFast(Real value, int precision, int decimals) {
  if (decimals < 0 || decimals > 12) return std::nullopt;
  const Real magnitude = std::fabs(value);
  if (!(magnitude < 4.0e18L)) return std::nullopt;
  const auto [mantissa, shift] = binaryOf(magnitude);  // magnitude = mantissa / 2^shift
  if (shift < 1 || shift > 126) return std::nullopt;
  // The digits of the whole part, before rounding (it is below 2^62).
  const unsigned long long wholePart = shift >= 64 ? 0 : mantissa >> shift;
  int intDigits = 0;
  while (intDigits < 19 && wholePart >= kPowersOfTen[intDigits]) ++intDigits;
  if (intDigits + decimals > precision) return std::nullopt;
  // No overflow: scaled < 2^64 · 10^12 < 2^104, and whole << shift <= scaled.
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kPowersOfTen[decimals];
  unsigned __int128 whole = scaled >> shift;
  const unsigned __int128 rest = scaled - (whole << shift);
  if (rest >= (static_cast<unsigned __int128>(1) << (shift - 1))) ++whole;
  // Digits from the right, at least one before the point.
  char buffer[48];
  char* const end = buffer + sizeof buffer;
  char* first = end;
  const auto put = [&first](auto w) {
    for (; w > 0; w /= 10) *--first = static_cast<char>('0' + static_cast<int>(w % 10));
  };
  if (whole <= std::numeric_limits<unsigned long long>::max()) {
    put(static_cast<unsigned long long>(whole));  // no 128-bit division
  } else {
    put(whole);
  }
  while (end - first < decimals + 1) *--first = '0';
  const bool negative = std::signbit(value) && whole != 0;
  const std::size_t intLength = static_cast<std::size_t>(end - first - decimals);
  // Put together in place: the sign before the digits, the point between.
  char text[52];
  char* out = text;
  if (negative) *out++ = '-';
  std::memcpy(out, first, intLength);
  out += intLength;
  if (decimals > 0) {
    *out++ = '.';
    std::memcpy(out, first + intLength, static_cast<std::size_t>(decimals));
    out += decimals;
  }
  return std::string(text, out);
}

}  // namespace

namespace {

// The common case of formatGeneral in exact integer arithmetic: 1 <= |value|
// < 10^12, so that the digits are shown without an exponent. value =
// mantissa / 2^shift, and value · 10^decimals is rounded to `digits`
// significant digits. A value halfway between two roundings (an exact
// binary fraction), or one that rounds up to a further digit, is left to
// the general conversion.
std::optional<std::string> formatGeneralFast(Real value, int digits) {
  if (digits < 13 || digits > 18) return std::nullopt;
  const Real magnitude = std::fabs(value);
  if (!(magnitude >= 1 && magnitude < 1.0e12L)) return std::nullopt;
  const auto [mantissa, shift] = binaryOf(magnitude);  // shift 24..63
  const unsigned long long wholePart = mantissa >> shift;
  int intDigits = 0;
  while (wholePart >= kPowersOfTen[intDigits]) ++intDigits;
  const int decimals = digits - intDigits;
  // < 2^64 · 10^17 < 2^121
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kPowersOfTen[decimals];
  unsigned __int128 whole = scaled >> shift;
  const unsigned __int128 rest = scaled - (whole << shift);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
  if (rest == half) return std::nullopt;
  if (rest > half) ++whole;
  if (whole >= kPowersOfTen[digits]) return std::nullopt;
  // Exactly `digits` digits, the first intDigits of them before the point.
  char buffer[24];
  auto w = static_cast<unsigned long long>(whole);
  for (int i = digits - 1; i >= 0; --i, w /= 10) buffer[i] = static_cast<char>('0' + w % 10);
  int length = digits;
  while (length > intDigits && buffer[length - 1] == '0') --length;
  std::string out;
  out.reserve(static_cast<std::size_t>(length) + 2);
  if (std::signbit(value)) out += '-';
  out.append(buffer, static_cast<std::size_t>(intDigits));
  if (length > intDigits) {
    out += '.';
    out.append(buffer + intDigits, static_cast<std::size_t>(length - intDigits));
  }
  return out;
}

}  // namespace

std::string formatGeneral(Real value, int digits) {
  if (auto fast = formatGeneralFast(value, digits)) return std::move(*fast);
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  if (ec != std::errc()) return {};
  return std::string(buffer, end);
}

std::string formatFixed(Real value, int precision, int decimals) {
  if (!std::isfinite(value)) return "0";
  if (auto fast = formatFixedFast(value, precision, decimals)) return std::move(*fast);
  return detail::formatFixedDigits(value, precision, decimals);
}

std::string detail::formatFixedDigits(Real value, int precision, int decimals) {
  if (!std::isfinite(value)) return "0";
  const bool negative = std::signbit(value);
  const Real magnitude = std::fabs(value);
  // The exact binary value with far more places than any rounding needs.
  char buffer[6000];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 40);
  if (ec != std::errc()) return "0";
  std::string digits;
  int intDigits = 0;
  {
    const std::string s(buffer, end);
    const auto dot = s.find('.');
    digits = s.substr(0, dot) + s.substr(dot + 1);
    intDigits = static_cast<int>(dot);
  }
  // Position of the first significant digit.
  std::size_t first = digits.find_first_not_of('0');
  int keep = intDigits + decimals;  // digits kept, counted from the left
  if (first != std::string::npos) {
    keep = std::min(keep, static_cast<int>(first) + precision);
  }
  if (keep < 0) keep = 0;
  // Round half away from zero at position keep.
  std::string kept = digits.substr(0, static_cast<std::size_t>(std::min<int>(keep, digits.size())));
  if (static_cast<std::size_t>(keep) < digits.size() && digits[keep] >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[i] == '9') { kept[i] = '0'; --i; }
    if (i >= 0) {
      ++kept[i];
    } else {
      kept.insert(kept.begin(), '1');
      ++intDigits;
    }
  }
  while (static_cast<int>(kept.size()) < intDigits + decimals) kept.push_back('0');
  std::string intPart = kept.substr(0, intDigits);
  std::string fracPart = kept.substr(intDigits, decimals);
  const auto nz = intPart.find_first_not_of('0');
  intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
  const bool isZero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
  std::string out = (negative && !isZero) ? "-" : "";
  out += intPart;
  if (decimals > 0) out += "." + fracPart;
  return out;
}

std::string formatShortest(double value) {
  char buffer[64];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, ptr);
}

std::string formatInt(std::int64_t value) {
  char buffer[32];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  return std::string(buffer, ptr);
}

}  // namespace treberon::numbers

#pragma once
// Numbers are parsed and written with "." as decimal separator, whatever the
// locale; whole-number rounding is half to even.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace treberon {

// The widest floating type of the machine (80-bit extended on x86).
using Real = long double;

namespace numbers {

// A decimal number with optional sign, fraction and exponent, surrounded by
// blanks at most ("21.0", "-5", ".5", "1e2"). No thousands separators, no
// comma.
std::optional<Real> parseReal(std::string_view text);

// A whole decimal number with optional sign and surrounding blanks.
std::optional<std::int64_t> parseInt(std::string_view text);

// Nearest whole number, a half to the even neighbour.
std::int64_t roundHalfEven(Real value);

// Fixed-point text: rounded (half away from zero, on the exact binary value)
// to at most `precision` significant digits and at most `decimals` places,
// then shown with exactly `decimals` places: (21.06, 3, 1) gives "21.1",
// (100.25, 3, 1) gives "100.0".
std::string formatFixed(Real value, int precision, int decimals);

namespace detail {
// formatFixed on the full decimal expansion: the reference for the faster
// integer path that formatFixed takes where it can.
std::string formatFixedDigits(Real value, int precision, int decimals);
}  // namespace detail

// The text std::to_chars gives in its general format with `digits`
// significant digits (as printf's "%.15Lg" for 15): trailing zeros dropped,
// an exponent only for very large or small values. Empty when it does not
// fit 64 characters.
std::string formatGeneral(Real value, int digits);

// Shortest text that reads back as the same double ("61.7", "21", "0.5").
std::string formatShortest(double value);

std::string formatInt(std::int64_t value);

}  // namespace numbers
}  // namespace treberon

// Number reading and writing shared by Variant and the script functions.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvenix::number {

// A text the host reads as a number: blanks, an optional sign, digits with an
// optional decimal point (".5" and "5." included), an optional exponent,
// blanks. Anything else, the empty text, or a value beyond the double range
// gives nothing.
std::optional<double> ParseReal(std::string_view text);

// The same grammar, read exactly when it is a whole number without point or
// exponent ("  -12 "); nothing otherwise or beyond the 64-bit range.
std::optional<int64_t> ParseWhole(std::string_view text);

// Rounds half to even (the host's rounding of CInt and CLng).
double RoundHalfEven(double v);

// RoundHalfEven into the 64-bit range; throws ScriptError "溢出" outside it.
int64_t ToInt64(double v);

}  // namespace tarvenix::number

namespace tarvenix {

// The decimal digits of `n`, "-" first when negative (as %d writes them),
// appended: for texts built piece by piece without a string per number.
inline void AppendDecimal(std::string& out, int64_t n) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

}  // namespace tarvenix

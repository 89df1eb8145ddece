#include "platform/text/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/text/script.h"
#include "platform/text/variant.h"

namespace tarvenix::number {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Strips the blanks and checks the grammar; returns the number part without
// its sign, and whether it has a point or an exponent.
struct NumberSyntax {
  bool negative = false;
  bool whole = true;
  std::string_view body;
};

std::optional<NumberSyntax> Scan(std::string_view text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return std::nullopt;
  std::size_t end = text.find_last_not_of(' ') + 1;
  std::string_view s = text.substr(begin, end - begin);

  NumberSyntax syntax;
  std::size_t i = 0;
  if (s[i] == '+' || s[i] == '-') syntax.negative = s[i++] == '-';
  const std::size_t body_start = i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    syntax.whole = false;
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    syntax.whole = false;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  syntax.body = s.substr(body_start);
  return syntax;
}

}  // namespace

std::optional<double> ParseReal(std::string_view text) {
  // Most texts tested as numbers are a few plain digits ("0", "1", a
  // count): read at once, exactly as the whole syntax reads them.
  if (!text.empty() && text.size() <= 15 &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int64_t value = 0;
    for (const char c : text) value = value * 10 + (c - '0');
    return static_cast<double>(value);
  }
  const auto syntax = Scan(text);
  if (!syntax) return std::nullopt;
  // from_chars wants a digit before the point and no "+" in front.
  std::string body(syntax->body);
  if (body.front() == '.') body.insert(body.begin(), '0');
  double value = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
  return syntax->negative ? -value : value;
}

std::optional<int64_t> ParseWhole(std::string_view text) {
  const auto syntax = Scan(text);
  if (!syntax || !syntax->whole) return std::nullopt;
  // Parse the magnitude as unsigned so that -9223372036854775808 fits.
  uint64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(syntax->body.data(), syntax->body.data() + syntax->body.size(), magnitude);
  if (error != std::errc() || end != syntax->body.data() + syntax->body.size()) return std::nullopt;
  constexpr uint64_t kMaxPositive = static_cast<uint64_t>(INT64_MAX);
  if (syntax->negative) {
    if (magnitude > kMaxPositive + 1) return std::nullopt;
    return static_cast<int64_t>(0 - magnitude);
  }
  if (magnitude > kMaxPositive) return std::nullopt;
  return static_cast<int64_t>(magnitude);
}

double RoundHalfEven(double v) {
  const double floor = std::floor(v);
  const double fraction = v - floor;
  if (fraction < 0.5) return floor;
  if (fraction > 0.5) return floor + 1;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

int64_t ToInt64(double v) {
  const double rounded = RoundHalfEven(v);
  // 2^63 is exact in a double; the valid range is [-2^63, 2^63).
  constexpr double kLimit = 9223372036854775808.0;
  if (!(rounded >= -kLimit && rounded < kLimit)) throw ScriptError("溢出");
  return static_cast<int64_t>(rounded);
}

}  // namespace tarvenix::number

namespace tarvenix {

// The host writes 15 significant digits, trailing zeros dropped, and changes
// to the exponent form outside 1E-4 <= |v| < 1E15 ("1E+15", "1.5E-05").
// Fifteen digits is what a double holds reliably, so 0.1 + 0.2 reads "0.3"
// and a sum of amounts never shows a binary tail.
std::string NumberText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  if (v == 0) return "0";
  // A whole number of at most fifteen digits (prices, counts) is its digits.
  if (std::fabs(v) < 1e15 && v == std::trunc(v)) return std::to_string(static_cast<int64_t>(v));
  // Exactly printf's %.15G: fifteen significant digits, trailing zeros and
  // a bare point dropped, the exponent form below 1E-4 and from 1E15, a
  // signed exponent of two digits at least.
  char buffer[32];
  const std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
  std::string out(buffer, written.ptr);
  for (char& c : out)
    if (c == 'e') c = 'E';
  return out;
}

}  // namespace tarvenix

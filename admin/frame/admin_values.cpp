/*
 * Turns posted text into numbers for the admin pages, answering nullopt instead of throwing when
 * the text is not entirely a number.
 */
#include "admin/admin_values.h"

#include <charconv>
#include <string>

#include "includes/decimal_id.h"

namespace tarvenix::admin_values {
namespace {

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::optional<int64_t> DecimalId(std::string_view text) { return ReadDecimalId(text); }

// Takes an optional minus and digits: "-12" gives -12, while "", "-", "+5" and " 5" give nullopt.
// from_chars reports values beyond int64_t, which are refused too.
std::optional<int64_t> WholeNumber(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (!AllDigits(digits)) return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Needs digits on both sides of a dot: "12.50" gives 12.5, but ".5" and "5." are refused.
std::optional<double> Amount(std::string_view text) {
  const auto dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  if (!WholeNumber(whole)) return std::nullopt;
  if (dot != std::string_view::npos && !AllDigits(text.substr(dot + 1))) return std::nullopt;
  try {
    return std::stod(std::string(text));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace tarvenix::admin_values

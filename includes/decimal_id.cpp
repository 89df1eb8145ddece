/*
 * Reads request text as a 64-bit number, testing its form before converting it; IsCanonicalId does
 * the same read and keeps just the success.
 */
#include "includes/decimal_id.h"

#include <charconv>

namespace tarvenix {

std::optional<int64_t> ReadDecimalId(std::string_view text, DecimalIdForm form) {
  if (text.empty()) return std::nullopt;
  if (form.most_digits != 0 && text.size() > form.most_digits) return std::nullopt;
  if (form.canonical && text.size() > 1 && text.front() == '0') return std::nullopt;
  // Needed because from_chars accepts a leading minus, as in "-5".
  for (const char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Twenty nines pass the digit test but overflow, and end here.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsCanonicalId(std::string_view text, std::size_t most_digits) {
  return ReadDecimalId(text, {.canonical = true, .most_digits = most_digits}).has_value();
}

}  // namespace tarvenix

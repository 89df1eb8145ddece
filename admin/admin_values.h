// Values the administration pages take from the request: ids and numbers
// are checked to be what they claim before any statement sees them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvenix::admin_values {

// A run of decimal digits (no sign, no blank) that fits an int64.
std::optional<int64_t> DecimalId(std::string_view text);
// A whole number: an optional "-" and decimal digits, fitting an int64.
std::optional<int64_t> WholeNumber(std::string_view text);
// An amount: a whole number, optionally with "." and decimal digits.
std::optional<double> Amount(std::string_view text);

}  // namespace tarvenix::admin_values

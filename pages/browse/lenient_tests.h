// Numeric tests as the browsing pages make them while they skip failing
// steps: a test on a missing (null) value is false, and a test whose value
// cannot be read as a number fails, which counts as passed, so the guarded
// step is carried out. A stored picture name tested "= 1" thus shows the
// picture icon.
#pragma once

#include <functional>

#include "platform/text/script.h"
#include "platform/text/variant.h"

namespace tarvenix::browse {

template <class Compare>
bool PassesNumberTest(const Variant& value, double number, Compare compare) {
  if (value.IsNull()) return false;
  const std::optional<double> real = NumericValue(value);
  return !real || compare(*real, number);
}

inline bool TestsEqual(const Variant& value, double number) {
  return PassesNumberTest(value, number, std::equal_to<double>());
}
inline bool TestsNotEqual(const Variant& value, double number) {
  return PassesNumberTest(value, number, std::not_equal_to<double>());
}

// A test against a quoted text compares the value's text form; null is
// never equal.
inline bool TextEquals(const Variant& value, std::string_view text) {
  if (const std::string* stored = value.AsText()) return *stored == text;
  return !value.IsNull() && value.Text() == text;
}

}  // namespace tarvenix::browse

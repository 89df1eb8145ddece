// The script host's type tests and conversions.
#include <cmath>

#include "platform/text/number.h"
#include "platform/text/script.h"

namespace tarvenix {
namespace {

// Tested after Variant::Integer() has rounded, so the rounded value decides: CInt of "-32768.5"
// rounds to -32768 and passes, while "32767.5" rounds to 32768 and throws.
int64_t InRange(int64_t v, int64_t low, int64_t high) {
  if (v < low || v > high) throw ScriptError("溢出");
  return v;
}

}  // namespace

bool IsNumeric(std::string_view s) { return number::ParseReal(s).has_value(); }

bool IsNumeric(const Variant& v) {
  switch (v.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Integer:
    case Variant::Type::Real:
    case Variant::Type::Boolean:
      return true;
    case Variant::Type::Text:
      return IsNumeric(std::string_view(*v.AsText()));
    case Variant::Type::Null:
    // A date is not numeric here, though CDbl still converts it through Real().
    case Variant::Type::Date:
      return false;
  }
  return false;
}

bool IsDate(const Variant& v) { return DateValue(v).has_value(); }

std::optional<double> NumericValue(const Variant& v) {
  if (const std::string* text = v.AsText()) return number::ParseReal(*text);
  // Keeps null away from Real(), which would throw, and dates too, which Real() would turn into a
  // serial.
  if (!IsNumeric(v)) return std::nullopt;
  return v.Real();
}

std::optional<DateTime> DateValue(const Variant& v) {
  // Numbers and empty variants give nothing, though CDate accepts them.
  if (v.type() == Variant::Type::Date) return v.Date();
  DateTime parsed;
  if (const std::string* text = v.AsText(); text && DateTime::Parse(*text, parsed)) return parsed;
  return std::nullopt;
}

int64_t CInt(const Variant& v) { return InRange(v.Integer(), -32768, 32767); }

int64_t CLng(const Variant& v) { return InRange(v.Integer(), INT32_MIN, INT32_MAX); }

double CDbl(const Variant& v) { return v.Real(); }

std::string CStr(const Variant& v) { return v.Text(); }

DateTime CDate(const Variant& v) { return v.Date(); }

double Int(double v) { return std::floor(v); }

int64_t IntLong(const Variant& v) {
  if (v.type() == Variant::Type::Integer) return v.Integer();
  if (const std::string* text = v.AsText()) {
    if (const auto whole = number::ParseWhole(*text)) return *whole;
  }
  // Floored first, so the rounding in ToInt64 has no fraction left: -2.5 gives -3 and 2.7 gives 2,
  // where CLng would give -2 and 3.
  return number::ToInt64(std::floor(v.Real()));
}

}  // namespace tarvenix

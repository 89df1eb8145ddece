/*
 * Converts a variant by switching on the alternative it holds, and builds the script's loose
 * equality on those conversions. Null gives "" as text but throws from the numeric, yes/no and
 * date conversions. Texts are read by the number parsers or DateTime::Parse on each call; nothing
 * is cached and the variant is not changed. Equality settles null, empty and same-type pairs
 * before it converts, so a text that cannot be read makes the values differ instead of throwing.
 */
#include "platform/text/variant.h"

#include <cmath>

#include "platform/text/number.h"
#include "platform/text/script.h"

namespace tarvenix {
namespace {

// Being [[noreturn]], it can end a switch case without a break; the Null cases below rely on that
// to avoid running into the next one.
[[noreturn]] void TypeMismatch() { throw ScriptError("类型不匹配"); }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// A text of blanks alone is not blank here; only length zero counts.
bool Variant::IsBlank() const {
  if (IsEmpty() || IsNull()) return true;
  const std::string* text = AsText();
  return text != nullptr && text->empty();
}

std::string Variant::Text() const {
  switch (type()) {
    case Type::Empty:
    case Type::Null:
      return {};
    case Type::Integer:
      return std::to_string(std::get<int64_t>(value_));
    case Type::Real:
      return NumberText(std::get<double>(value_));
    case Type::Text:
      return std::get<std::string>(value_);
    case Type::Date:
      return std::get<DateTime>(value_).Text();
    case Type::Boolean:
      return std::get<bool>(value_) ? "True" : "False";
  }
  return {};
}

int64_t Variant::Integer() const {
  switch (type()) {
    case Type::Empty:
      return 0;
    case Type::Null:
      TypeMismatch();
    case Type::Integer:
      return std::get<int64_t>(value_);
    case Type::Real:
      return number::ToInt64(std::get<double>(value_));
    case Type::Text: {
      const std::string& text = std::get<std::string>(value_);
      // Whole numbers are read exactly; beyond a double's 53 bits rounding
      // through a double would change them.
      if (const auto whole = number::ParseWhole(text)) return *whole;
      // Reached by texts with a point or exponent, and by whole numbers beyond 64 bits. "2.5"
      // rounds to 2; "9223372036854775808" is read as a double and then throws in ToInt64.
      const auto real = number::ParseReal(text);
      if (!real) TypeMismatch();
      return number::ToInt64(*real);
    }
    case Type::Date:
      // The time of day takes part in the rounding: 1899-12-31 12:00:00 has serial 1.5 and gives
      // 2.
      return number::ToInt64(std::get<DateTime>(value_).OleSerial());
    case Type::Boolean:
      return std::get<bool>(value_) ? -1 : 0;
  }
  TypeMismatch();
}

double Variant::Real() const {
  switch (type()) {
    case Type::Empty:
      return 0;
    case Type::Null:
      TypeMismatch();
    case Type::Integer:
      // Beyond 2^53 neighbouring integers can become the same double, so exact work on integers
      // must not pass through here.
      return static_cast<double>(std::get<int64_t>(value_));
    case Type::Real:
      return std::get<double>(value_);
    case Type::Text: {
      const auto real = number::ParseReal(std::get<std::string>(value_));
      if (!real) TypeMismatch();
      return *real;
    }
    case Type::Date:
      return std::get<DateTime>(value_).OleSerial();
    case Type::Boolean:
      return std::get<bool>(value_) ? -1 : 0;
  }
  TypeMismatch();
}

bool Variant::Boolean() const {
  switch (type()) {
    case Type::Empty:
      return false;
    case Type::Null:
      TypeMismatch();
    case Type::Integer:
      return std::get<int64_t>(value_) != 0;
    case Type::Real:
      return std::get<double>(value_) != 0;
    case Type::Text: {
      const std::string& text = std::get<std::string>(value_);
      // The words are tested first because ParseReal would reject them. They must match in full: "
      // True " throws, while " 1 " is read as a number.
      if (EqualsIgnoringAsciiCase(text, "True")) return true;
      if (EqualsIgnoringAsciiCase(text, "False")) return false;
      const auto real = number::ParseReal(text);
      if (!real) TypeMismatch();
      return *real != 0;
    }
    case Type::Date:
      // Only 1899-12-30 00:00:00, serial 0, is false.
      return std::get<DateTime>(value_).OleSerial() != 0;
    case Type::Boolean:
      return std::get<bool>(value_);
  }
  TypeMismatch();
}

DateTime Variant::Date() const {
  switch (type()) {
    case Type::Empty:
      return DateTime{};
    case Type::Null:
    // A yes/no is refused as a date, although Real() gives it a number.
    case Type::Boolean:
      TypeMismatch();
    case Type::Integer:
      return DateTime::FromOleSerial(static_cast<double>(std::get<int64_t>(value_)));
    case Type::Real:
      return DateTime::FromOleSerial(std::get<double>(value_));
    case Type::Text: {
      DateTime parsed;
      if (!DateTime::Parse(std::get<std::string>(value_), parsed)) TypeMismatch();
      return parsed;
    }
    case Type::Date:
      return std::get<DateTime>(value_);
  }
  TypeMismatch();
}

bool operator==(const Variant& a, const Variant& b) {
  using Type = Variant::Type;
  const Type ta = a.type(), tb = b.type();
  // Must come first, as the conversions below throw on null. Since != is derived from this
  // operator, null != null is true.
  if (ta == Type::Null || tb == Type::Null) return false;
  if (ta == Type::Empty && tb == Type::Empty) return true;

  const auto is_numeric = [](Type t) { return t == Type::Integer || t == Type::Real || t == Type::Boolean; };
  if (ta == Type::Text && tb == Type::Text) return *a.AsText() == *b.AsText();
  // Compared as integers, because 2^53 and 2^53 + 1 would be equal as doubles.
  if (ta == Type::Integer && tb == Type::Integer) return a.Integer() == b.Integer();

  // Empty stands for "" beside a text, for 0 beside anything else.
  if (ta == Type::Empty) return tb == Type::Text ? b.AsText()->empty() : b.Real() == 0;
  // From here on neither side is empty. Equality is not transitive: empty equals both "" and 0,
  // yet "" and 0 differ.
  if (tb == Type::Empty) return ta == Type::Text ? a.AsText()->empty() : a.Real() == 0;

  if (ta == Type::Date || tb == Type::Date) {
    // With two dates, `other` is `b` and the serials are compared below.
    const Variant& other = ta == Type::Date ? b : a;
    const DateTime date = ta == Type::Date ? std::get<DateTime>(a.value_) : std::get<DateTime>(b.value_);
    if (other.type() == Type::Text) {
      DateTime parsed;
      // A text that is no date gives false. "2024/5/3" equals the date 2024-05-03 00:00:00, since
      // the parsed values are compared, not the spelling.
      return DateTime::Parse(*other.AsText(), parsed) && parsed == date;
    }
    return date.OleSerial() == other.Real();
  }

  // True counts as -1, so it equals -1 but not 1.
  if (is_numeric(ta) && is_numeric(tb)) return a.Real() == b.Real();
  // A number beside a text.
  const Variant& text = ta == Type::Text ? a : b;
  // Exactly one side is a text by now; the other is an integer, a real or a yes/no.
  const Variant& num = ta == Type::Text ? b : a;
  if (num.type() == Type::Integer) {
    // Keeps large whole numbers exact. "12.0" is not read by ParseWhole and goes on to the
    // comparison as doubles, where it equals 12.
    if (const auto whole = number::ParseWhole(*text.AsText())) return *whole == num.Integer();
  }
  const auto parsed = number::ParseReal(*text.AsText());
  // The text "-1" equals True, but the text "True" does not, since ParseReal gives nothing for it.
  return parsed && *parsed == num.Real();
}

}  // namespace tarvenix

// The value every page variable, record-set field and session value holds:
// empty, null, a whole number, a number with a fraction, a text (UTF-8),
// a date and time, or a yes/no. Conversions follow the script host the pages
// were written for; a conversion that cannot be made throws ScriptError.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace tarvenix {

// A failure of a statement, as the script host would raise it. Its what() is
// the description that goes to the error log.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Local date and time, to the second.
struct DateTime {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;

  // "YYYY-MM-DD HH:MM:SS", the one text form used everywhere.
  std::string Text() const;
  // Days since 1970-01-01 (proleptic Gregorian), for day arithmetic.
  int64_t DayNumber() const;
  // Seconds since 1970-01-01 00:00:00 of the same calendar (no time zone).
  int64_t Serial() const;
  static DateTime FromSerial(int64_t seconds);
  // The host's date serial: days since 1899-12-30 with the time of day as a
  // fraction; what CDbl of a date gives and CDate of a number takes.
  // FromOleSerial throws ScriptError ("溢出") outside the years 100..9999.
  double OleSerial() const;
  static DateTime FromOleSerial(double serial);
  // Parses "2024-5-3", "2024-05-03 9:07:02", "2024/5/3 09:07" (time optional,
  // seconds optional). Returns false for anything that is not a real date.
  static bool Parse(std::string_view text, DateTime& out);

  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

class Variant {
 public:
  enum class Type { Empty, Null, Integer, Real, Text, Date, Boolean };

  Variant() = default;
  Variant(int v) : value_(int64_t{v}) {}
  Variant(long v) : value_(int64_t{v}) {}
  Variant(long long v) : value_(int64_t{v}) {}
  Variant(unsigned v) : value_(int64_t{v}) {}
  Variant(unsigned long v) : value_(static_cast<int64_t>(v)) {}
  Variant(unsigned long long v) : value_(static_cast<int64_t>(v)) {}
  Variant(double v) : value_(v) {}
  Variant(bool v) : value_(v) {}
  Variant(std::string v) : value_(std::move(v)) {}
  // The text is made in place, not made and then moved in.
  Variant(std::string_view v) : value_(std::in_place_type<std::string>, v) {}
  Variant(const char* v) : value_(std::in_place_type<std::string>, v) {}
  Variant(DateTime v) : value_(v) {}

  static Variant Null() {
    Variant v;
    v.value_ = NullTag{};
    return v;
  }

  Type type() const { return static_cast<Type>(value_.index()); }
  bool IsEmpty() const { return type() == Type::Empty; }
  bool IsNull() const { return type() == Type::Null; }
  // Empty, null or a text of length zero.
  bool IsBlank() const;
  bool IsNumber() const { return type() == Type::Integer || type() == Type::Real; }

  // The host's text form: empty and null give "", whole numbers their decimal
  // digits, fractions the shortest form ("12", "3.5"; see NumberText), dates
  // "YYYY-MM-DD HH:MM:SS", yes/no "True"/"False".
  std::string Text() const;
  // CLng over the 64-bit range: rounds half to even; a text must be numeric
  // (blanks around allowed); the empty variant gives 0; null or a text that
  // is not a number (the empty text included) throws ScriptError "类型不匹配",
  // a value beyond 64 bits "溢出". True gives -1, a date its rounded serial.
  int64_t Integer() const;
  // CDbl, by the same rules; a date gives its OleSerial.
  double Real() const;
  // CBool: numbers are true when non-zero; "True"/"False" texts (any case)
  // and numeric texts; empty is false.
  bool Boolean() const;
  // CDate: a date, a text that parses as one, or a number as a date serial;
  // empty is 1899-12-30 00:00:00.
  DateTime Date() const;

  // Raw access when the type is known.
  const std::string* AsText() const { return std::get_if<std::string>(&value_); }

  // Script comparison: numbers numerically, texts as texts, empty as 0 or "".
  // A number and a text compare as numbers when the text is numeric, else
  // they differ; a date and a text compare as dates. Null equals nothing,
  // not even null (the host's comparison gives null, which is not true).
  friend bool operator==(const Variant& a, const Variant& b);

 private:
  struct EmptyTag {
    bool operator==(const EmptyTag&) const = default;
  };
  struct NullTag {
    bool operator==(const NullTag&) const = default;
  };
  // Index order matches Type.
  std::variant<EmptyTag, NullTag, int64_t, double, std::string, DateTime, bool> value_;
};

}  // namespace tarvenix

// The script host's text, number and date functions, as the pages use them.
// Texts are UTF-8; lengths and positions count characters (code points), not
// bytes. Positions are 1-based as in the script host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/variant.h"

namespace tarvenix {

// Trim/LTrim/RTrim remove the blank (U+0020) only, as the script host does.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

int64_t Len(std::string_view s);
// A negative count throws ScriptError; a count beyond the text takes it all.
std::string Left(std::string_view s, int64_t count);
// The same characters, as a view into `s`.
std::string_view LeftView(std::string_view s, int64_t count);
std::string Right(std::string_view s, int64_t count);
// Mid(s, start) and Mid(s, start, count); start < 1 throws ScriptError.
std::string Mid(std::string_view s, int64_t start);
std::string Mid(std::string_view s, int64_t start, int64_t count);
// Position of `find` in `s` from character `start`, 0 when absent.
// An empty `find` gives `start` (as the script host does); an empty `s`, or a
// `start` beyond its end, gives 0. A `start` below 1 throws ScriptError.
int64_t InStr(std::string_view s, std::string_view find);
int64_t InStr(int64_t start, std::string_view s, std::string_view find);

// ASCII letters only; other characters unchanged.
std::string LCase(std::string_view s);
std::string UCase(std::string_view s);

// Every occurrence of `find` replaced (binary comparison). An empty `find`
// returns `s` unchanged.
std::string Replace(std::string_view s, std::string_view find, std::string_view with);
// Split at every `delimiter`. As in the host, an empty text gives no parts
// and an empty delimiter gives the whole text as the one part.
std::vector<std::string> Split(std::string_view s, std::string_view delimiter);

// A text that the host reads as a number: optional blanks, sign, digits with
// an optional decimal point, optional exponent. Empty text is not numeric.
// Empty variants are numeric (as in the host); null is not.
bool IsNumeric(const Variant& v);
bool IsNumeric(std::string_view s);
// Texts of either kind convert to both overloads above; these pick the text one.
inline bool IsNumeric(const std::string& s) { return IsNumeric(std::string_view(s)); }
inline bool IsNumeric(const char* s) { return IsNumeric(std::string_view(s)); }
// Whether the text (or variant) is a date CDate would accept.
bool IsDate(const Variant& v);
// What CDbl gives when IsNumeric holds, and what CDate gives when IsDate
// holds; nothing otherwise. A text is read once, where the test and the
// conversion would each read it.
std::optional<double> NumericValue(const Variant& v);
std::optional<DateTime> DateValue(const Variant& v);

// Conversions; each throws ScriptError ("类型不匹配") when the value is not
// a number (the empty text included; the empty variant gives 0), and ("溢出")
// when CInt leaves -32768..32767 or CLng the 32-bit range. Both round half
// to even. Variant::Integer() is the same conversion over 64 bits.
int64_t CInt(const Variant& v);
int64_t CLng(const Variant& v);
double CDbl(const Variant& v);
std::string CStr(const Variant& v);
DateTime CDate(const Variant& v);
// Int: the largest whole number not greater than the value; IntLong reads
// the variant by CDbl's rules first (whole-number texts exactly).
double Int(double v);
int64_t IntLong(const Variant& v);

// The host's default number text: the shortest decimal form ("12", "3.5",
// "0.1") of the value rounded to 15 significant digits, as the host writes
// it (0.1 + 0.2 gives "0.3"); the exponent form only below 1E-4 or from
// 1E15 on ("1E+15", "1.5E-05").
std::string NumberText(double v);

// Local date and time now; Date: today at 00:00:00.
DateTime Now();
DateTime Today();
// Seconds since midnight with fractions (the host's Timer).
double Timer();

// DateDiff/DateAdd in the intervals the pages use: "d" (calendar days:
// whole days between the two dates' day numbers) and "s" (seconds). Other
// intervals, and a DateAdd result outside the years 100..9999, throw
// ScriptError. The interval letter ignores case.
int64_t DateDiff(std::string_view interval, const DateTime& from, const DateTime& to);
DateTime DateAdd(std::string_view interval, int64_t amount, const DateTime& date);

// The host's short date and time display forms: "2024-3-5" and "9:07:02".
// Display only; the stored and default text form is DateTime::Text().
std::string ShortDateText(const DateTime& d);
std::string TimeText(const DateTime& d);

// Parts of a date.
int Year(const DateTime& d);
int Month(const DateTime& d);
int Day(const DateTime& d);
int Hour(const DateTime& d);
int Minute(const DateTime& d);
int Second(const DateTime& d);

// UTF-8 helpers: split into characters (each one UTF-8 sequence).
std::vector<std::string_view> Characters(std::string_view s);

}  // namespace tarvenix

#include <cmath>
#include <cstdio>

#include "platform/text/number.h"
#include "platform/text/variant.h"

namespace tarvenix {
namespace {

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's
// algorithm, valid for every year).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, DateTime& out) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  out.year = static_cast<int>(yoe + era * 400 + (m <= 2));
  out.month = static_cast<int>(m);
  out.day = static_cast<int>(d);
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads 1..max_digits decimal digits at pos.
bool ReadNumber(std::string_view s, std::size_t& pos, std::size_t max_digits, int& value) {
  std::size_t digits = 0;
  value = 0;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && digits < max_digits) {
    value = value * 10 + (s[pos] - '0');
    ++pos, ++digits;
  }
  return digits > 0 && (pos == s.size() || s[pos] < '0' || s[pos] > '9');
}

bool Expect(std::string_view s, std::size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

// The day number of 1899-12-30, day zero of the host's date serial.
constexpr int64_t kOleEpochDay = -25569;

}  // namespace

std::string DateTime::Text() const {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buffer;
}

int64_t DateTime::DayNumber() const { return DaysFromCivil(year, month, day); }

int64_t DateTime::Serial() const { return DayNumber() * 86400 + hour * 3600 + minute * 60 + second; }

DateTime DateTime::FromSerial(int64_t seconds) {
  DateTime out;
  const int64_t days = FloorDiv(seconds, 86400);
  int64_t rest = seconds - days * 86400;
  CivilFromDays(days, out);
  out.hour = static_cast<int>(rest / 3600);
  rest %= 3600;
  out.minute = static_cast<int>(rest / 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}

double DateTime::OleSerial() const {
  const double days = static_cast<double>(DayNumber() - kOleEpochDay);
  const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
  // Before day zero the host keeps the time as a positive fraction below
  // the (negative) day: -1.25 is 1899-12-29 06:00.
  return days < 0 ? days - fraction : days + fraction;
}

DateTime DateTime::FromOleSerial(double serial) {
  if (!std::isfinite(serial)) throw ScriptError("溢出");
  const double whole_days = std::trunc(serial);
  const int64_t seconds_of_day = number::ToInt64(std::fabs(serial - whole_days) * 86400.0);
  const int64_t day = number::ToInt64(whole_days) + kOleEpochDay;
  DateTime out = FromSerial(day * 86400 + seconds_of_day);
  if (out.year < 100 || out.year > 9999) throw ScriptError("溢出");
  return out;
}

namespace {

// The digits s[i] and s[i + 1] as a number; -1 when either is no digit.
int TwoDigits(std::string_view s, std::size_t i) {
  const unsigned tens = static_cast<unsigned char>(s[i]) - unsigned{'0'};
  const unsigned ones = static_cast<unsigned char>(s[i + 1]) - unsigned{'0'};
  return tens < 10 && ones < 10 ? static_cast<int>(tens * 10 + ones) : -1;
}

// "yyyy-mm-dd hh:mm:ss", the form every stored time has, read at once:
// the lists parse two or three of them a row.
bool ReadStoredForm(std::string_view s, DateTime& d) {
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return false;
  const int century = TwoDigits(s, 0), year = TwoDigits(s, 2), month = TwoDigits(s, 5), day = TwoDigits(s, 8);
  const int hour = TwoDigits(s, 11), minute = TwoDigits(s, 14), second = TwoDigits(s, 17);
  if ((century | year | month | day | hour | minute | second) < 0) return false;
  d.year = century * 100 + year;
  d.month = month;
  d.day = day;
  d.hour = hour;
  d.minute = minute;
  d.second = second;
  return true;
}

// Every form: blanks around, "/" or "-" between the date's parts, digits
// without their zeros, a time with or without seconds, or none.
bool ReadAnyForm(std::string_view text, DateTime& d) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return false;
  const std::string_view s = text.substr(begin, text.find_last_not_of(' ') + 1 - begin);

  std::size_t pos = 0;
  if (!ReadNumber(s, pos, 4, d.year)) return false;
  if (pos >= s.size() || (s[pos] != '-' && s[pos] != '/')) return false;
  const char separator = s[pos++];
  if (!ReadNumber(s, pos, 2, d.month) || !Expect(s, pos, separator) || !ReadNumber(s, pos, 2, d.day)) return false;

  if (pos < s.size()) {
    if (s[pos] != ' ') return false;
    while (pos < s.size() && s[pos] == ' ') ++pos;
    if (!ReadNumber(s, pos, 2, d.hour) || !Expect(s, pos, ':') || !ReadNumber(s, pos, 2, d.minute)) return false;
    if (pos < s.size() && (!Expect(s, pos, ':') || !ReadNumber(s, pos, 2, d.second))) return false;
    if (pos != s.size()) return false;
  }
  return true;
}

}  // namespace

bool DateTime::Parse(std::string_view text, DateTime& out) {
  DateTime d;
  if (!ReadStoredForm(text, d) && !ReadAnyForm(text, d)) return false;
  if (d.year < 100 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month))
    return false;
  if (d.hour > 23 || d.minute > 59 || d.second > 59) return false;
  out = d;
  return true;
}

}  // namespace tarvenix

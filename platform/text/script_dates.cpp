// The script host's clock and date arithmetic. Dates carry no time zone:
// they are the server's local time, and day arithmetic is calendar days.
#include <sys/time.h>

#include <cctype>
#include <charconv>
#include <ctime>

#include "platform/text/number.h"
#include "platform/text/script.h"

namespace tarvenix {
namespace {

DateTime FromTm(const std::tm& tm) {
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

enum class Interval { Day, Second };

Interval ReadInterval(std::string_view interval) {
  if (interval.size() == 1) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(interval[0])));
    if (c == 'd') return Interval::Day;
    if (c == 's') return Interval::Second;
  }
  throw ScriptError("无效的过程调用或参数");
}

// The local time of `t`. localtime_r takes the C library's time-zone lock
// on every call, and pages ask for the time often (every list row) on many
// threads at once; so each thread works out one second only once.
DateTime LocalTime(std::time_t t) {
  thread_local std::time_t second = -1;
  thread_local DateTime local;
  if (t != second) {
    std::tm tm{};
    localtime_r(&t, &tm);
    local = FromTm(tm);
    second = t;
  }
  return local;
}

// %02d: a leading zero for 0 to 9; a minus sign counts toward the width.
void AppendTwoDigits(std::string& out, int n) {
  if (n >= 0 && n < 10) out.push_back('0');
  AppendDecimal(out, n);
}

}  // namespace

DateTime Now() { return LocalTime(std::time(nullptr)); }

DateTime Today() {
  DateTime d = Now();
  d.hour = d.minute = d.second = 0;
  return d;
}

double Timer() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  const DateTime local = LocalTime(tv.tv_sec);
  return local.hour * 3600 + local.minute * 60 + local.second + tv.tv_usec / 1e6;
}

int64_t DateDiff(std::string_view interval, const DateTime& from, const DateTime& to) {
  if (ReadInterval(interval) == Interval::Day) return to.DayNumber() - from.DayNumber();
  return to.Serial() - from.Serial();
}

DateTime DateAdd(std::string_view interval, int64_t amount, const DateTime& date) {
  // Years 100..9999 span fewer days than this; the bound keeps the sum
  // below overflow.
  constexpr int64_t kMaxDays = 3652059;
  const bool days = ReadInterval(interval) == Interval::Day;
  if (amount > kMaxDays * 86400 || amount < -kMaxDays * 86400 || (days && (amount > kMaxDays || amount < -kMaxDays)))
    throw ScriptError("无效的过程调用或参数");
  const int64_t seconds = days ? amount * 86400 : amount;
  const DateTime result = DateTime::FromSerial(date.Serial() + seconds);
  if (result.year < 100 || result.year > 9999) throw ScriptError("无效的过程调用或参数");
  return result;
}

int Year(const DateTime& d) { return d.year; }
int Month(const DateTime& d) { return d.month; }
int Day(const DateTime& d) { return d.day; }
int Hour(const DateTime& d) { return d.hour; }
int Minute(const DateTime& d) { return d.minute; }
int Second(const DateTime& d) { return d.second; }

// These are written for every row of a notice list; to_chars into one
// small string does what snprintf's %d and %02d did, without its format
// parsing.
std::string ShortDateText(const DateTime& d) {
  std::string out;
  out.reserve(16);
  AppendDecimal(out, d.year);
  out.push_back('-');
  AppendDecimal(out, d.month);
  out.push_back('-');
  AppendDecimal(out, d.day);
  return out;
}

std::string TimeText(const DateTime& d) {
  std::string out;
  out.reserve(16);
  AppendDecimal(out, d.hour);
  out.push_back(':');
  AppendTwoDigits(out, d.minute);
  out.push_back(':');
  AppendTwoDigits(out, d.second);
  return out;
}

}  // namespace tarvenix

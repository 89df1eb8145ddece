/*
 * Checks date arithmetic, the clock functions and the display forms of dates and times. DateDiff
 * and DateAdd take an interval letter, with days and seconds supported and the other letters tried
 * here refused. The clock tests compare with the C library while time is running, so they bracket
 * their readings or retry to avoid failing when a second or a day turns over in between.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/text/script.h"

namespace tarvenix {
namespace {

TEST(DateDiff, CountsCalendarDaysIgnoringTimeOfDay) {
  // The result is a difference of day numbers, not elapsed seconds divided by 86400: the first
  // case spans two seconds and still counts 1, and 23 hours backwards in the third counts -1.
  struct Case {
    DateTime from, to;
    int64_t days;
  };
  const Case cases[] = {
      {{2024, 5, 3, 23, 59, 59}, {2024, 5, 4, 0, 0, 1}, 1},  // two seconds, one midnight
      {{2024, 5, 3, 0, 0, 0}, {2024, 5, 3, 23, 59, 59}, 0},
      {{2024, 5, 4, 8, 0, 0}, {2024, 5, 3, 9, 0, 0}, -1},
      {{2024, 1, 31}, {2024, 2, 1}, 1},    // month boundary
      {{2023, 12, 31}, {2024, 1, 1}, 1},   // year boundary
      {{2024, 2, 28}, {2024, 3, 1}, 2},    // leap day
      {{2023, 2, 28}, {2023, 3, 1}, 1},
      {{2000, 2, 28}, {2000, 3, 1}, 2},    // 2000 is a leap year
      {{1900, 2, 28}, {1900, 3, 1}, 1},    // 1900 is not
      {{2023, 1, 1}, {2024, 1, 1}, 365},
      {{2024, 1, 1}, {2025, 1, 1}, 366},
  };
  for (const Case& c : cases) EXPECT_EQ(DateDiff("d", c.from, c.to), c.days) << c.from.Text() << " " << c.to.Text();
}

TEST(DateDiff, Seconds) {
  EXPECT_EQ(DateDiff("s", {2024, 5, 3, 23, 59, 59}, {2024, 5, 4, 0, 0, 9}), 10);
  // The interval letter is matched without regard to case, and an earlier second date gives a
  // negative count.
  EXPECT_EQ(DateDiff("S", {2024, 1, 1}, {2023, 12, 31}), -86400);
  EXPECT_THROW(DateDiff("m", {2024, 1, 1}, {2024, 2, 1}), ScriptError);
}

TEST(DateAdd, KeepsTheTimeOfDay) {
  // 14 days lead from 15 to 29 February in a leap year, and the other 16 reach 16 March.
  EXPECT_EQ(DateAdd("d", 30, {2024, 2, 15, 9, 7, 2}), (DateTime{2024, 3, 16, 9, 7, 2}));
  EXPECT_EQ(DateAdd("d", -1, {2024, 3, 1, 12, 0, 0}), (DateTime{2024, 2, 29, 12, 0, 0}));
  EXPECT_EQ(DateAdd("d", 1, {2024, 12, 31, 23, 0, 0}), (DateTime{2025, 1, 1, 23, 0, 0}));
  EXPECT_EQ(DateAdd("s", 10, {2024, 12, 31, 23, 59, 55}), (DateTime{2025, 1, 1, 0, 0, 5}));
  EXPECT_THROW(DateAdd("d", 1, {9999, 12, 31}), ScriptError);
  // Adding this amount to a positive day number would overflow a signed 64-bit integer, which is
  // undefined in C++, so a range check made after the addition comes too late.
  EXPECT_THROW(DateAdd("d", INT64_MAX, {2024, 1, 1}), ScriptError);
  EXPECT_THROW(DateAdd("h", 1, {2024, 1, 1}), ScriptError);
}

TEST(Clock, NowIsLocalTimeToTheSecond) {
  // Today is read between two readings of Now, because midnight may pass during the test; its day
  // then matches at least one of them.
  const DateTime before = Now();
  const DateTime today = Today();
  const DateTime after = Now();
  EXPECT_LE(before, after);
  EXPECT_EQ(today.hour + today.minute + today.second, 0);
  EXPECT_TRUE(today.DayNumber() == before.DayNumber() || today.DayNumber() == after.DayNumber());
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  EXPECT_EQ(Now().year, tm.tm_year + 1900);
  const double timer = Timer();
  EXPECT_GE(timer, 0);
  EXPECT_LT(timer, 86400);
}

// The local time as the C library gives it for `t`.
DateTime LocalTimeOf(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  // The C library counts years from 1900 and months from 0, while DateTime holds the full year and
  // months from 1.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Now() read between two readings of the clock that agree.
bool NowMatchesTheClock() {
  // If the second changes between the readings, the comparison would prove nothing, so the attempt
  // is dropped and made again. Running out of attempts counts as a failure.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::time_t before = std::time(nullptr);
    const DateTime now = Now();
    if (std::time(nullptr) == before) return now == LocalTimeOf(before);
  }
  return false;
}

TEST(Clock, NowFollowsTheClockFromSecondToSecondOnEveryThread) {
  EXPECT_TRUE(NowMatchesTheClock());
  // Waits for the next second, so that a Now() which kept returning an earlier result would be
  // caught.
  const std::time_t start = std::time(nullptr);
  while (std::time(nullptr) == start) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(NowMatchesTheClock());
  bool other_thread = false;
  // The join comes before the flag is read, so the two threads do not race on it. Expectations
  // stay on the main thread.
  std::thread([&] { other_thread = NowMatchesTheClock(); }).join();
  EXPECT_TRUE(other_thread);
}

TEST(DateParts, AndDisplayForms) {
  const DateTime d{2024, 3, 5, 9, 7, 2};
  EXPECT_EQ(Year(d), 2024);
  EXPECT_EQ(Month(d), 3);
  EXPECT_EQ(Day(d), 5);
  EXPECT_EQ(Hour(d), 9);
  EXPECT_EQ(Minute(d), 7);
  EXPECT_EQ(Second(d), 2);
  EXPECT_EQ(ShortDateText(d), "2024-3-5");
  EXPECT_EQ(TimeText(d), "9:07:02");
}

struct DisplayCase {
  DateTime d;
  std::string date, time;
};

// Dates drop leading zeros; the time keeps two digits for minutes and
// seconds only, whatever the number of digits of the others.
TEST(DateParts, DisplayFormsAtTheEdgesOfEachField) {
  // Year 100 shows that the year is not padded to four digits either.
  const DisplayCase cases[] = {
      {{2024, 12, 31, 23, 59, 59}, "2024-12-31", "23:59:59"},
      {{2024, 1, 1, 0, 0, 0}, "2024-1-1", "0:00:00"},
      {{100, 10, 9, 10, 10, 9}, "100-10-9", "10:10:09"},
      {{9999, 9, 10, 1, 9, 10}, "9999-9-10", "1:09:10"},
  };
  for (const DisplayCase& c : cases) {
    EXPECT_EQ(ShortDateText(c.d), c.date) << c.date;
    EXPECT_EQ(TimeText(c.d), c.time) << c.time;
  }
}

}  // namespace
}  // namespace tarvenix

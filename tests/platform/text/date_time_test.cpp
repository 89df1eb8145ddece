/*
 * Checks DateTime as text and as a number. Parsing is driven from a table of accepted and refused
 * texts, and the number forms are checked in both directions, since a value has to survive the
 * trip out and back. Two number scales appear: whole seconds or days from 1970, and fractional
 * days from 1899-12-30.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/text/variant.h"

namespace tarvenix {
namespace {

TEST(DateTimeParse, AcceptsTheFormsThePagesUse) {
  // nullopt means Parse must return false. 1900 is refused a 29 February because a century year is
  // a leap year only when 400 divides it.
  const std::pair<const char*, std::optional<DateTime>> cases[] = {
      {"2024-5-3", DateTime{2024, 5, 3, 0, 0, 0}},
      {"2024-05-03 9:07:02", DateTime{2024, 5, 3, 9, 7, 2}},
      {"2024-5-3 9:07", DateTime{2024, 5, 3, 9, 7, 0}},
      {"2024/5/3 09:07:02", DateTime{2024, 5, 3, 9, 7, 2}},
      {"2024-12-31 23:59:59", DateTime{2024, 12, 31, 23, 59, 59}},
      {"2024-2-29", DateTime{2024, 2, 29, 0, 0, 0}},
      {" 2024-5-3  10:00 ", DateTime{2024, 5, 3, 10, 0, 0}},
      {"2024-2-30", std::nullopt},
      {"2023-2-29", std::nullopt},
      {"1900-2-29", std::nullopt},
      {"2024-13-1", std::nullopt},
      {"2024-0-1", std::nullopt},
      {"2024-5-3 24:00", std::nullopt},
      {"2024-5-3 9:60", std::nullopt},
      {"2024-5-3 9", std::nullopt},
      {"2024-5-3x", std::nullopt},
      {"2024-5/3", std::nullopt},
      {"2024-005-03", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"12", std::nullopt},
      // The stored form, and texts of its length that are not quite it.
      {"2024-05-03 09:07:02", DateTime{2024, 5, 3, 9, 7, 2}},
      {"2024-05-03  9:07:02", DateTime{2024, 5, 3, 9, 7, 2}},
      {" 2024-05-03 09:07:0", DateTime{2024, 5, 3, 9, 7, 0}},
      {"2024-02-30 10:00:00", std::nullopt},
      {"0099-01-01 00:00:00", std::nullopt},
      {"2024-05-03 24:00:00", std::nullopt},
      {"2024-05-03 09:07:0x", std::nullopt},
      {"2024-05-03T09:07:02", std::nullopt},
      {"+024-05-03 09:07:02", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    // Starts from a value that no case expects, so a failed parse that wrote some of the fields
    // would show up below.
    DateTime parsed{1, 1, 1, 1, 1, 1};
    const DateTime untouched = parsed;
    EXPECT_EQ(DateTime::Parse(text, parsed), expected.has_value()) << text;
    EXPECT_EQ(parsed, expected.value_or(untouched)) << text;
  }
}

TEST(DateTimeText, IsZeroPaddedAndRoundTrips) {
  const DateTime d{2024, 3, 5, 9, 7, 2};
  EXPECT_EQ(d.Text(), "2024-03-05 09:07:02");
  DateTime back;
  ASSERT_TRUE(DateTime::Parse(d.Text(), back));
  EXPECT_EQ(back, d);
}

TEST(DateTimeSerial, CountsDaysAndSecondsFrom1970) {
  EXPECT_EQ((DateTime{1970, 1, 1}).DayNumber(), 0);
  // 30 years * 365 + 7 leap days (1972 to 1996) = 10957 for 2000-01-01; adding 31 + 29 days gives
  // 11017.
  EXPECT_EQ((DateTime{2000, 3, 1}).DayNumber(), 11017);
  EXPECT_EQ((DateTime{1969, 12, 31, 23, 59, 59}).Serial(), -1);
  // Before 1970 the day must be rounded down: -1 / 86400 truncates to day 0, but the right answer
  // is day -1 at second 86399.
  EXPECT_EQ(DateTime::FromSerial(-1), (DateTime{1969, 12, 31, 23, 59, 59}));
  for (const DateTime& d : {DateTime{2024, 2, 29, 12, 30, 45}, DateTime{1899, 12, 30}, DateTime{9999, 12, 31, 23, 59, 59}})
    EXPECT_EQ(DateTime::FromSerial(d.Serial()), d) << d.Text();
}

TEST(DateTimeSerial, HostSerialStartsAt18991230) {
  EXPECT_DOUBLE_EQ(DateTime{}.OleSerial(), 0);
  // 6:00 is a quarter of a day, hence the .25 after day 45000.
  EXPECT_DOUBLE_EQ((DateTime{2023, 3, 15, 6, 0, 0}).OleSerial(), 45000.25);
  EXPECT_EQ(DateTime::FromOleSerial(45000.25), (DateTime{2023, 3, 15, 6, 0, 0}));
  // A billion days lies far beyond the year 9999.
  EXPECT_THROW(DateTime::FromOleSerial(1e9), ScriptError);
}

}  // namespace
}  // namespace tarvenix

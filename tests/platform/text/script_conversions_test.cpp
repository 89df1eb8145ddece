/*
 * Checks the script-style tests and conversions between Variant values and numbers or dates.
 * IsNumeric and IsDate answer whether a value qualifies, NumericValue and DateValue give the
 * answer together with the converted value, and CInt, CLng, CDbl and CDate throw ScriptError when
 * they cannot convert. The tests tie these together, so a change to the accepted syntax in one has
 * to be matched in the others.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/text/number.h"
#include "platform/text/script.h"

namespace tarvenix {
namespace {

TEST(IsNumeric, ReadsTextsAsTheHost) {
  const std::pair<const char*, bool> cases[] = {
      {"12", true},    {" 12 ", true}, {"-1.5", true}, {"+3", true},  {".5", true},   {"5.", true},
      {"1e5", true},   {"1E-3", true}, {"", false},    {" ", false},  {"abc", false}, {"1a", false},
      {"1 2", false},  {"-", false},   {".", false},   {"1e", false}, {"--1", false}, {"0x10", false},
      {"１２", false},  // full-width digits
  };
  for (const auto& [text, numeric] : cases) EXPECT_EQ(IsNumeric(text), numeric) << text;
  // An empty Variant counts as a number, unlike the empty text above; Null and dates do not.
  EXPECT_TRUE(IsNumeric(Variant()));
  EXPECT_FALSE(IsNumeric(Variant::Null()));
  EXPECT_TRUE(IsNumeric(Variant(2.5)));
  EXPECT_FALSE(IsNumeric(Variant(DateTime{2024, 1, 1})));
  EXPECT_TRUE(IsNumeric(Variant("7")));
}

// Plain digits are read at once; the same as the whole syntax reads them
// (which a blank in front takes them through).
TEST(IsNumeric, PlainDigitsReadAsTheWholeSyntaxReadsThem) {
  // The last text is 2^64, one more than an unsigned 64-bit integer holds: summing its digits in
  // such an integer would wrap to 0.
  for (const std::string digits :
       {"0", "1", "007", "42", "999999999999999", "1234567890123456", "18446744073709551616"}) {
    const std::optional<double> quick = number::ParseReal(digits);
    ASSERT_TRUE(quick.has_value()) << digits;
    EXPECT_EQ(quick, number::ParseReal(" " + digits)) << digits;
  }
}

TEST(IsDate, AcceptsDatesAndDateTexts) {
  EXPECT_TRUE(IsDate(Variant(DateTime{2024, 1, 1})));
  EXPECT_TRUE(IsDate(Variant("2024-1-1 8:00")));
  EXPECT_FALSE(IsDate(Variant("2024-1-32")));
  // A number is not a date here, even though Variant's own Date() accepts 45000 as a day serial.
  EXPECT_FALSE(IsDate(Variant(45000)));
  EXPECT_FALSE(IsDate(Variant::Null()));
}

// The value when the test holds, as the conversion gives it; nothing when
// it does not.
TEST(NumericAndDateValue, AreTheTestAndTheConversionInOne) {
  // Covers both failing and passing values of each kind, so the presence of a result is compared
  // with the test as well as its value.
  const Variant values[] = {Variant(),          Variant::Null(),   Variant(7),       Variant(2.5),
                            Variant(true),      Variant(" -1.5 "), Variant("abc"),   Variant(""),
                            Variant("2024-1-1 8:00"), Variant("2024-1-32"), Variant(DateTime{2024, 5, 3, 9, 7, 2}),
                            Variant(45000)};
  for (const Variant& v : values) {
    const std::optional<double> number = NumericValue(v);
    EXPECT_EQ(number.has_value(), IsNumeric(v)) << v.Text();
    if (number) {
      // Exact equality is intended: both routes must arrive at the same double.
      EXPECT_EQ(*number, CDbl(v)) << v.Text();
    }
    const std::optional<DateTime> date = DateValue(v);
    EXPECT_EQ(date.has_value(), IsDate(v)) << v.Text();
    if (date) {
      EXPECT_EQ(DateDiff("s", *date, CDate(v)), 0) << v.Text();
    }
  }
}

// nullopt: the conversion throws.
TEST(CInt, SixteenBitRangeWithHalfToEven) {
  // Rounding comes before the range check: 32767.5 lies between 32767 and 32768, goes to the even
  // 32768 and so no longer fits, while 4.5 goes down to 4. An empty Variant gives 0, but empty
  // text throws.
  const std::pair<Variant, std::optional<int64_t>> cases[] = {
      {Variant("32767"), 32767}, {Variant(-32768), -32768}, {Variant(32767.5), std::nullopt},
      {Variant("32768"), std::nullopt}, {Variant("4.5"), 4}, {Variant("300"), 300},
      {Variant(""), std::nullopt}, {Variant(), 0},
  };
  for (const auto& [value, expected] : cases) {
    if (expected) {
      EXPECT_EQ(CInt(value), *expected) << value.Text();
    } else {
      EXPECT_THROW(CInt(value), ScriptError) << value.Text();
    }
  }
  // Checks the message as well, because a range failure has a text of its own, different from the
  // one for a type mismatch.
  try {
    CInt(Variant(40000));
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), "溢出");
  }
}

TEST(CLng, ThirtyTwoBitRange) {
  EXPECT_EQ(CLng(Variant("2147483647")), 2147483647);
  EXPECT_EQ(CLng(Variant(-2147483648LL)), -2147483648LL);
  EXPECT_THROW(CLng(Variant("2147483648")), ScriptError);
  EXPECT_THROW(CLng(Variant("abc")), ScriptError);
  // The 64-bit conversion keeps what the database holds.
  EXPECT_EQ(Variant("4294967294").Integer(), 4294967294LL);
}

TEST(Int, FloorsTowardsMinusInfinity) {
  EXPECT_DOUBLE_EQ(Int(3.7), 3);
  EXPECT_DOUBLE_EQ(Int(-3.2), -4);
  // Truncation or rounding to even would both give 0 here; only flooring gives -1.
  EXPECT_EQ(IntLong(Variant("-0.5")), -1);
  EXPECT_EQ(IntLong(Variant("12")), 12);
  EXPECT_EQ(IntLong(Variant(9.99)), 9);
  EXPECT_THROW(IntLong(Variant("x")), ScriptError);
}

TEST(Conversions, TextAndDate) {
  EXPECT_EQ(CStr(Variant(12.0)), "12");
  EXPECT_DOUBLE_EQ(CDbl(Variant(" 2.5")), 2.5);
  EXPECT_EQ(CDate(Variant("2024/5/3")), (DateTime{2024, 5, 3}));
  EXPECT_THROW(CDate(Variant("abc")), ScriptError);
}

}  // namespace
}  // namespace tarvenix

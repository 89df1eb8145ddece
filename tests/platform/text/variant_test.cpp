/*
 * Checks how a Variant converts to text, integer, double, boolean and date, and how two Variants
 * compare. The larger tests walk tables that pair values with results. Three kinds of nothing have
 * to be kept apart throughout: an empty Variant converts to zero, Null refuses numeric and date
 * conversion, and empty text is blank but not a number.
 */
#include "platform/text/variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

#include "platform/text/script.h"

namespace tarvenix {
namespace {

TEST(VariantText, GivesTheHostTextForm) {
  // Fifteen significant digits are kept, which hides binary noise: 0.1 + 0.2 prints as 0.3.
  // Negative zero loses its sign.
  const std::pair<Variant, const char*> cases[] = {
      {Variant(), ""},
      {Variant::Null(), ""},
      {Variant(12), "12"},
      {Variant(-7LL), "-7"},
      {Variant(12.0), "12"},
      {Variant(3.5), "3.5"},
      {Variant(0.1), "0.1"},
      {Variant(-2.25), "-2.25"},
      {Variant(0.1 + 0.2), "0.3"},
      {Variant(100.0 / 3), "33.3333333333333"},
      {Variant(1234567.0), "1234567"},
      {Variant(0.0001), "0.0001"},
      {Variant(-0.0), "0"},
      {Variant(true), "True"},
      {Variant(false), "False"},
      {Variant("中文"), "中文"},
      {Variant(DateTime{2024, 5, 3, 9, 7, 2}), "2024-05-03 09:07:02"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(value.Text(), text);
}

TEST(NumberText, UsesExponentOnlyOutsideOrdinaryMagnitudes) {
  // Fifteen digits still fit the plain form; 1e15 needs sixteen and switches to an exponent. At
  // the small end 0.0001 stays plain and 0.00001 does not.
  EXPECT_EQ(NumberText(999999999999999.0), "999999999999999");
  EXPECT_EQ(NumberText(1e15), "1E+15");
  EXPECT_EQ(NumberText(0.00001), "1E-05");
  EXPECT_EQ(NumberText(-1.5e-7), "-1.5E-07");
  EXPECT_EQ(NumberText(12345.678), "12345.678");
  EXPECT_EQ(NumberText(1.7976931348623157e308), "1.79769313486232E+308");
  EXPECT_EQ(NumberText(-5e-324), "-4.94065645841247E-324");
}

// The form is C's %.15G, for doubles of every magnitude and for the
// amounts and whole numbers prices are.
TEST(NumberText, IsCsFifteenDigitGeneralForm) {
  // The fixed seed makes each run check the same values, so a failure can be repeated.
  std::mt19937_64 random(15);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = random();
    double any;
    // Random bits are copied into the double, so exponents are spread over the whole range instead
    // of clustering as evenly drawn values would.
    std::memcpy(&any, &bits, sizeof any);
    const double cents = static_cast<double>(random() % 100000000) / 100.0;
    // Runs from -1e15 to just under 1e15, which reaches the point where the exponent form begins.
    const double whole = static_cast<double>(static_cast<int64_t>(random() % 2000000000000000ULL)) - 1e15;
    for (const double v : {any, cents, whole}) {
      // Zero is left out because C prints negative zero as -0, while the text form here is 0.
      if (std::isnan(v) || std::isinf(v) || v == 0) continue;
      char expected[40];
      std::snprintf(expected, sizeof expected, "%.15G", v);
      ASSERT_EQ(NumberText(v), expected) << bits;
    }
  }
}

// CLng as the host does it; nullopt marks a ScriptError.
TEST(VariantInteger, RoundsHalfToEvenAndRefusesNonNumbers) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so whole-number text must be read as
  // an integer and not by way of Real(). The date is 2.75 days after 1899-12-30 and rounds to 3.
  // True converts to -1.
  const std::pair<Variant, std::optional<int64_t>> cases[] = {
      {Variant(), 0},
      {Variant(2.5), 2},
      {Variant(3.5), 4},
      {Variant(-2.5), -2},
      {Variant(-3.5), -4},
      {Variant(2.4999), 2},
      {Variant(2.5001), 3},
      {Variant("  42 "), 42},
      {Variant("-17"), -17},
      {Variant("+8"), 8},
      {Variant("0.5"), 0},
      {Variant("1.5"), 2},
      {Variant("1e3"), 1000},
      {Variant(".5"), 0},
      {Variant("9007199254740993"), 9007199254740993LL},
      {Variant(true), -1},
      {Variant(false), 0},
      {Variant(DateTime{1900, 1, 1, 18, 0, 0}), 3},
      {Variant(""), std::nullopt},
      {Variant(" "), std::nullopt},
      {Variant("abc"), std::nullopt},
      {Variant("12abc"), std::nullopt},
      {Variant("1,000"), std::nullopt},
      {Variant("."), std::nullopt},
      {Variant("1e"), std::nullopt},
      {Variant("1 2"), std::nullopt},
      {Variant::Null(), std::nullopt},
      {Variant(1e30), std::nullopt},
      {Variant("99999999999999999999"), std::nullopt},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value.Text());
    // Tests whether a result is expected, not its value, so the cases expecting 0 are compared
    // too.
    if (expected) {
      EXPECT_EQ(value.Integer(), *expected);
    } else {
      EXPECT_THROW(value.Integer(), ScriptError);
    }
  }
}

TEST(VariantInteger, FailureTexts) {
  // The two failures carry different messages: text that is no number is a type mismatch, a number
  // too large is an overflow.
  try {
    Variant("abc").Integer();
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), "类型不匹配");
  }
  try {
    Variant(1e300).Integer();
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), "溢出");
  }
}

TEST(VariantReal, ConvertsNumericTexts) {
  EXPECT_DOUBLE_EQ(Variant(" 3.25 ").Real(), 3.25);
  EXPECT_DOUBLE_EQ(Variant("-1E2").Real(), -100);
  EXPECT_DOUBLE_EQ(Variant(7).Real(), 7);
  EXPECT_DOUBLE_EQ(Variant().Real(), 0);
  // 1900-01-01 is two days after 1899-12-30, and noon adds one half.
  EXPECT_DOUBLE_EQ(Variant(DateTime{1900, 1, 1, 12, 0, 0}).Real(), 2.5);
  EXPECT_THROW(Variant("x").Real(), ScriptError);
  EXPECT_THROW(Variant::Null().Real(), ScriptError);
}

TEST(VariantBoolean, ReadsNumbersAndWords) {
  // Any non-zero number is true, not just the -1 that true itself converts to.
  EXPECT_TRUE(Variant(-1).Boolean());
  EXPECT_TRUE(Variant("true").Boolean());
  EXPECT_TRUE(Variant("2").Boolean());
  EXPECT_FALSE(Variant("False").Boolean());
  EXPECT_FALSE(Variant(0.0).Boolean());
  EXPECT_FALSE(Variant().Boolean());
  EXPECT_THROW(Variant("yes").Boolean(), ScriptError);
}

TEST(VariantDate, ConvertsTextsAndSerials) {
  EXPECT_EQ(Variant("2024-5-3 9:07").Date(), (DateTime{2024, 5, 3, 9, 7, 0}));
  EXPECT_EQ(Variant(45000).Date(), (DateTime{2023, 3, 15, 0, 0, 0}));
  // The fraction counts forward from midnight even when the serial is negative: -1 gives
  // 1899-12-29 and .25 gives 6:00. Plain addition would land on 1899-12-28 18:00.
  EXPECT_EQ(Variant(-1.25).Date(), (DateTime{1899, 12, 29, 6, 0, 0}));
  EXPECT_EQ(Variant().Date(), DateTime{});
  EXPECT_THROW(Variant("2024-2-30").Date(), ScriptError);
  EXPECT_THROW(Variant::Null().Date(), ScriptError);
}

TEST(VariantBlank, EmptyNullAndEmptyText) {
  EXPECT_TRUE(Variant().IsBlank());
  EXPECT_TRUE(Variant::Null().IsBlank());
  EXPECT_TRUE(Variant("").IsBlank());
  // Text is not trimmed first, so a single space is not blank.
  EXPECT_FALSE(Variant(" ").IsBlank());
  EXPECT_FALSE(Variant(0).IsBlank());
}

TEST(VariantEquality, ComparesAsTheScriptHost) {
  struct Case {
    Variant a, b;
    bool equal;
  };
  // Equality here is not transitive: an empty Variant equals both empty text and 0, yet not the
  // text "0". Null does not equal even itself. Text that is no number compares unequal to a number
  // instead of throwing. The last pair differs by 1 but would be equal as doubles, so whole
  // numbers have to be compared as integers.
  const Case cases[] = {
      {Variant(1), Variant(1.0), true},
      {Variant(2), Variant(3), false},
      {Variant("12"), Variant(12), true},
      {Variant(" 12 "), Variant(12.0), true},
      {Variant("abc"), Variant(0), false},
      {Variant("abc"), Variant("abc"), true},
      {Variant("abc"), Variant("ABC"), false},
      {Variant(), Variant(""), true},
      {Variant(), Variant(0), true},
      {Variant(), Variant("0"), false},
      {Variant(), Variant(), true},
      {Variant::Null(), Variant::Null(), false},
      {Variant::Null(), Variant(""), false},
      {Variant(true), Variant(-1), true},
      {Variant(DateTime{2024, 5, 3}), Variant("2024-5-3"), true},
      {Variant(DateTime{2024, 5, 3}), Variant(DateTime{2024, 5, 3, 0, 0, 1}), false},
      {Variant("9007199254740993"), Variant(9007199254740992LL), false},
  };
  for (const Case& c : cases) {
    // Each pair is tried in both orders, since the operands may be of different kinds and the
    // outcome must not depend on which is on the left.
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.Text() << " vs " << c.b.Text();
    EXPECT_EQ(c.b == c.a, c.equal) << c.b.Text() << " vs " << c.a.Text();
  }
}

}  // namespace
}  // namespace tarvenix

// The reading of ids and counts a request sends: the canonical spelling
// that pages store or compare as text, and the looser and bounded forms.
#include <gtest/gtest.h>

#include "includes/decimal_id.h"

namespace tarvenix {
namespace {

// Checks the two readers of decimal text: IsCanonicalId, which only judges the spelling, and
// ReadDecimalId, which gives the number or nothing according to the form it is handed. Both tests
// walk a table and then compare the limits of int64 and of a digit count from either side.
TEST(CanonicalId, OnlyPlainDigitsWithoutALeadingZeroWithin64Bits) {
  struct Case {
    const char* text;
    bool canonical;
  };
  // Zero is canonical only as a single "0". The largest int64, 9223372036854775807, passes and the
  // next number fails. The full-width digits are multi-byte characters, not '0' to '9'.
  const Case cases[] = {
      {"1", true},       {"0", true},        {"4711", true},  {"9223372036854775807", true},
      {"", false},       {"012", false},     {"00", false},   {"+12", false},
      {"-1", false},     {"12.0", false},    {"1e3", false},  {" 12", false},
      {"12 ", false},    {"0x1A", false},    {"１２", false}, {"9223372036854775808", false},
      {"99999999999999999999", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsCanonicalId(c.text), c.canonical) << "'" << c.text << "'";
}

TEST(DecimalId, FormsBoundTheLengthAndTakeOrRefuseLeadingZeros) {
  struct Case {
    const char* text;
    DecimalIdForm form;
    std::optional<int64_t> value;
  };
  // Without most_digits the value is bounded, not the length: the long row of zeros still reads as
  // 12. With most_digits at 18, 1000000000000000000 is refused for its 19 digits although it would
  // fit an int64.
  const Case cases[] = {
      {"007", {}, 7},
      {"007", {.canonical = true}, std::nullopt},
      {"0000000000000000000000012", {}, 12},
      {"9223372036854775808", {}, std::nullopt},
      {"123456789", {.canonical = true, .most_digits = 9}, 123456789},
      {"1234567890", {.canonical = true, .most_digits = 9}, std::nullopt},
      {"999999999999999999", {.most_digits = 18}, 999999999999999999},
      {"1000000000000000000", {.most_digits = 18}, std::nullopt},
      {"-1", {}, std::nullopt},
      {"", {.most_digits = 18}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadDecimalId(c.text, c.form), c.value) << "'" << c.text << "'";
  EXPECT_TRUE(IsCanonicalId("999999999999999999", 18));
  EXPECT_FALSE(IsCanonicalId("1000000000000000000", 18));
}

}  // namespace
}  // namespace tarvenix

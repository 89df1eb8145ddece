// The canonical spelling of an id that pages store or compare as text.
#include <gtest/gtest.h>

#include "pages/manage/notice_id.h"

namespace tarvenix {
namespace {

TEST(CanonicalId, OnlyPlainDigitsWithoutALeadingZeroWithin64Bits) {
  struct Case {
    const char* text;
    bool canonical;
  };
  const Case cases[] = {
      {"1", true},       {"0", true},        {"4711", true},  {"9223372036854775807", true},
      {"", false},       {"012", false},     {"00", false},   {"+12", false},
      {"-1", false},     {"12.0", false},    {"1e3", false},  {" 12", false},
      {"12 ", false},    {"0x1A", false},    {"１２", false}, {"9223372036854775808", false},
      {"99999999999999999999", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsCanonicalId(c.text), c.canonical) << "'" << c.text << "'";
}

}  // namespace
}  // namespace tarvenix

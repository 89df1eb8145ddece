// The 16-hex MD5: standard vectors for one-byte texts, the site's own rule
// for Chinese characters, and the page procedure around it.
#include <gtest/gtest.h>

#include <ostream>

#include "includes/md5.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

struct Md5Case {
  const char* name;
  std::string text;
  const char* digest;
  friend void PrintTo(const Md5Case& c, std::ostream* os) { *os << c.name; }
};

class Md5Hex16Vectors : public ::testing::TestWithParam<Md5Case> {};

TEST_P(Md5Hex16Vectors, MatchesTheReference) { EXPECT_EQ(Md5Hex16(GetParam().text), GetParam().digest); }

// One-byte texts: digits 9 to 24 of the standard MD5. Chinese texts: computed
// by an independent implementation of the character-code rule.
INSTANTIATE_TEST_SUITE_P(
    Vectors, Md5Hex16Vectors,
    ::testing::Values(Md5Case{"abc", "abc", "3cd24fb0d6963f7d"}, Md5Case{"empty", "", "8f00b204e9800998"},
                      Md5Case{"admin", "admin", "7a57a5a743894a0e"},
                      Md5Case{"fills_one_block_55", std::string(55, 'a'), "dff9a12235855295"},
                      Md5Case{"needs_two_blocks_56", std::string(56, 'a'), "03f828b04c6c1970"},
                      Md5Case{"whole_block_64", std::string(64, 'b'), "5a82868817fec9a6"},
                      Md5Case{"two_blocks_119", std::string(119, 'x'), "68c8a443cfcddc63"},
                      Md5Case{"one_chinese", "中", "8d5f2b49971dbb43"},
                      Md5Case{"letter_then_chinese", "a中", "33a7b638a06b4216"},
                      Md5Case{"three_chinese", "管理员", "aadfd1a786cdc6bb"},
                      Md5Case{"chinese_then_ascii", "密码abc123", "4b0848464f69d994"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Md5WordArray, ChineseCharactersSetTheBitsAboveThem) {
  // 中 is D6 D0 in code page 936: its signed code sign-extends into the word.
  const auto one = Md5WordArray("中");
  ASSERT_EQ(one.size(), 16u);
  EXPECT_EQ(one[0], 0xFFFFD6D0u);  // the padding byte 80 at byte 1 changes nothing
  for (int i = 1; i < 14; ++i) EXPECT_EQ(one[i], 0u) << i;
  EXPECT_EQ(one[14], 8u);
  EXPECT_EQ(one[15], 0u);

  const auto two = Md5WordArray("a中");
  EXPECT_EQ(two[0], 0xFFD6D061u);
  EXPECT_EQ(two[14], 16u);
}

TEST(Md5WordArray, DiffersFromTheStandardPreparationOfTheGbkBytes) {
  // The standard message of the bytes D6 D0 would have word 0 = 0080D0D6.
  EXPECT_NE(Md5WordArray("中")[0], 0x0080D0D6u);
  EXPECT_NE(Md5Hex16("中"), "e5ffca1823a5cef6");  // middle of the standard MD5 of D6 D0
}

class DigestsQuery : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    Response.Write(fragment::MD5(*this, Request.Form("password")));
    Response.Write("|");
    Response.Write(fragment::MD5(*this, Variant::Null()));
    Response.Write("|end");
  }
};
TARVENIX_PAGE("test_digests", DigestsQuery);

using Md5Procedure = testing::SiteTest;

TEST_F(Md5Procedure, MissingFieldDigestsAsEmptyAndNullFailsTwiceWithAnEmptyResult) {
  EXPECT_EQ(Post("/test_digests.asp").Send().body, "8f00b204e9800998||end");
  const auto entries = ErrorLogEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].rfind("\\test_digests:ConvertToWordArray  ", 0), 0u) << entries[0];
  EXPECT_EQ(entries[1].rfind("\\test_digests:MD5  ", 0), 0u) << entries[1];
}

TEST_F(Md5Procedure, FormValueInGbkDigestsByItsCharacters) {
  EXPECT_EQ(Post("/test_digests.asp").Form("password", "管理员").Send().body.substr(0, 16), "aadfd1a786cdc6bb");
}

TEST_F(Md5Procedure, Md5AsAPageWritesNothing) { EXPECT_EQ(Get("/md5.asp").Send().body, ""); }

}  // namespace
}  // namespace tarvenix

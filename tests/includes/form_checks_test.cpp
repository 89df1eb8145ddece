// The form checks of member data: the member-data set of chkdick (and its
// refusal in a page), the e-mail syntax and the double-byte test.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "includes/errdick.h"
#include "includes/form_checks.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Checks three judgements on member text, each with its own table of these rows, and then chkdick
// inside a running page. The expected value changes its sense between tables: true means
// acceptable for IsValidEmail and nothaveChinese, but for HasMemberDataCharacter it means that a
// refused character was found. The page tests build on the last of these, showing what a visitor
// gets when such a character turns up and that the page stops there.
struct TextCase {
  const char* name;
  const char* text;
  bool expected;
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};
// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within a suite, so a new row needs a name of that kind.
std::string CaseName(const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; }

class ValidEmail : public ::testing::TestWithParam<TextCase> {};
TEST_P(ValidEmail, Judges) { EXPECT_EQ(IsValidEmail(GetParam().text), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidEmail,
    ::testing::Values(TextCase{"plain", "zhang.san@mail.example.cn", true},
                      TextCase{"upper_case", "ZHANG@EXAMPLE.COM", true},
                      TextCase{"digit_in_last_label", "a@b.c1", true},
                      TextCase{"underscore_and_hyphen", "a_b-c@my-host.org", true},
                      TextCase{"empty", "", false},
                      TextCase{"no_at", "zhang.example.com", false},
                      TextCase{"two_at_together", "a@@b.com", false},
                      TextCase{"two_at_apart", "a@b@c.com", false},
                      TextCase{"empty_local", "@b.com", false},
                      TextCase{"empty_domain", "a@", false},
                      TextCase{"domain_without_dot", "a@localhost", false},
                      TextCase{"last_label_one", "a@b.c", false},
                      TextCase{"last_label_four", "a@b.info", false},
                      TextCase{"local_starts_with_dot", ".a@b.com", false},
                      TextCase{"local_ends_with_dot", "a.@b.com", false},
                      TextCase{"domain_starts_with_dot", "a@.b.com", false},
                      TextCase{"domain_ends_with_dot", "a@b.com.", false},
                      TextCase{"double_dot", "a..b@c.com", false},
                      TextCase{"plus", "a+b@c.com", false},
                      TextCase{"inner_space", "a b@c.com", false},
                      TextCase{"trailing_space", "a@b.com ", false},
                      TextCase{"chinese", "张@b.com", false}),
    CaseName);

class NotChinese : public ::testing::TestWithParam<TextCase> {};
TEST_P(NotChinese, Judges) { EXPECT_EQ(nothaveChinese(GetParam().text), GetParam().expected); }
// What counts is whether a character takes two bytes in the GBK code page, not whether it is
// Chinese. Full-width letters, the curly quote and the ideographic space do, so they give false.
// The emoji has no code there and gives true, although it lies outside ASCII.
INSTANTIATE_TEST_SUITE_P(Cases, NotChinese,
                         ::testing::Values(TextCase{"empty", "", true},
                                           TextCase{"ascii", "abc_123-!?#@.~", true},
                                           TextCase{"one_chinese", "abc张def", false},
                                           TextCase{"full_width_letters", "ａｂｃ", false},
                                           TextCase{"left_single_quote", "o‘brien", false},
                                           TextCase{"ideographic_space", "a　b", false},
                                           TextCase{"not_in_code_page", "a😀b", true}),
                         CaseName);

class MemberDataSet : public ::testing::TestWithParam<TextCase> {};
TEST_P(MemberDataSet, Finds) { EXPECT_EQ(HasMemberDataCharacter(GetParam().text), GetParam().expected); }
// Only the ASCII blank is in the set: "张 三" is caught, while the same name with a full-width space
// passes, and so does a tab. Slashes, brackets and the hash sign are not in the set either.
INSTANTIATE_TEST_SUITE_P(Cases, MemberDataSet,
                         ::testing::Values(TextCase{"empty", "", false},
                                           TextCase{"letters_digits_punctuation", "Ab_9-.#/\\()\t", false},
                                           TextCase{"chinese_with_full_width_space", "张　三", false},
                                           TextCase{"chinese_with_space", "张 三", true},
                                           TextCase{"apostrophe", "o'k", true},
                                           TextCase{"bar", "a|", true},
                                           TextCase{"less_than", "<", true},
                                           TextCase{"greater_than", "a>b", true},
                                           TextCase{"ampersand", "a&b", true},
                                           TextCase{"double_quote", "\"", true},
                                           TextCase{"percent", "100%", true},
                                           TextCase{"semicolon", "a;", true},
                                           TextCase{"dollar", "$a", true}),
                         CaseName);

// chkdick as a page runs it: the message and the end, or nothing at all.
class ChecksName : public Page {
 public:
  using Page::Page;
  // The "own" key selects between the two forms of chkdick: with a handler that shows the message,
  // or without one, where the errdick message appears. The text at the end is written only if
  // chkdick returns, so its absence proves that the page was ended.
  void AspClassInit() override {
    const std::string text = Request.QueryString("t");
    if (Request.QueryString("own") == "1") {
      fragment::chkdick(*this, text, [this](int64_t id) { Response.Write("own message " + std::to_string(id)); });
    } else {
      fragment::chkdick(*this, text);
    }
    Response.Write("|went on");
  }
};
TARVENIX_PAGE("test_checks_name", ChecksName);

using Chkdick = testing::SiteTest;

TEST_F(Chkdick, RefusesWithMessageTwoAndEndsThePage) {
  // The query is sent raw so that %24 is decoded on the way in: chkdick sees "a$b", and the dollar
  // sign is in the set.
  const auto refused = Get("/test_checks_name.asp").RawQuery("t=a%24b").Send();
  // The expected text is looked up by its id, so rewording message 2 does not break this test.
  EXPECT_NE(refused.body.find(std::string(ErrdickMessage(2))), std::string::npos);
  EXPECT_EQ(refused.body.find("|went on"), std::string::npos);

  EXPECT_EQ(Get("/test_checks_name.asp").Query("t", "zhang_3").Send().body, "|went on");
  // An empty value passes, so chkdick does not enforce that a field is filled in; a page needs a
  // check of its own for that.
  EXPECT_EQ(Get("/test_checks_name.asp").Query("t", "").Send().body, "|went on");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Chkdick, ARefusalCanUseThePagesOwnMessagePage) {
  // The plus sign decodes to a blank, so the value is "a b" and is refused.
  const auto refused = Get("/test_checks_name.asp").RawQuery("own=1&t=a+b").Send();
  // The handler only writes its text and does not end the page, yet "|went on" is missing: chkdick
  // itself ends the page after the handler returns.
  EXPECT_EQ(refused.body, "own message 2");
}

}  // namespace
}  // namespace tarvenix

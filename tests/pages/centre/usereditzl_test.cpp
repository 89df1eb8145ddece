// The profile form: the member's stored data in its fields, the sex marked
// by value, nothing of the password.
#include <gtest/gtest.h>

#include <string>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using ProfileForm = testing::SiteTest;

bool Has(const std::string& body, std::string_view text) { return body.find(text) != std::string::npos; }

TEST_F(ProfileForm, FieldsHoldTheStoredValuesWholeAndEscaped) {
  // 60 characters plus the 12 of "@example.com" make 72, more than the field's maxlength of 50.
  // That limit restrains typing, not the value attribute, so the stored address must come out
  // uncut.
  const std::string long_email = std::string(60, 'x') + "@example.com";
  const int64_t id = InsertMember("zhang", "secret1",
                                  {{"name", "张\"三\" <b>&"}, {"email", long_email}, {"idcard", "110101199001011234"},
                                   {"Sex", 1}, {"dianhua", "010-1234"}, {"youbian", "010020"}, {"dizhi", "北京 东城"}});
  const testing::PageResult r = Get("/usereditzl.asp").MemberLogin("zhang", std::to_string(id)).Send();
  ASSERT_EQ(r.status, 200);
  const std::string& b = r.body;
  EXPECT_TRUE(Has(b, "<title>修改资料</title>"));
  EXPECT_TRUE(Has(b, "<form name=\"thisForm\" method=\"POST\" action=\"usereditzlchk.asp\">"));
  EXPECT_TRUE(Has(b, "　修改用户资料："));
  // The stored name holds a quote, both angle brackets and an ampersand. An unescaped quote would
  // end the value attribute early and lose the rest of the name.
  EXPECT_TRUE(Has(b, "name=\"name\" size=\"24\" maxlength=\"12\" value=\"张&quot;三&quot; &lt;b&gt;&amp;\""));
  EXPECT_TRUE(Has(b, "name=\"email\" size=\"24\" maxlength=\"50\" value=\"" + long_email + "\""));
  EXPECT_TRUE(Has(b, "name=\"idcard\" size=\"24\" maxlength=\"20\" value=\"110101199001011234\""));
  EXPECT_TRUE(Has(b, "name=\"dianhua\" size=\"24\" maxlength=\"30\" value=\"010-1234\""));
  EXPECT_TRUE(Has(b, "name=\"youbian\" size=\"12\" maxlength=\"6\" value=\"010020\""));
  EXPECT_TRUE(Has(b, "name=\"dizhi\" size=\"58\" maxlength=\"50\" value=\"北京 东城\""));
  EXPECT_TRUE(Has(b, "name=\"I4\"") && Has(b, "提交修改") && Has(b, "name=\"I5\" id=\"I5\""));
  EXPECT_TRUE(Has(b, "请填写正确的邮件地址，否则你的邮件将<span class=\"style2\">无法达到</span>！"));
  EXPECT_FALSE(Has(b, "argon2id"));
  // The form carries no hidden field, so no row id or account name travels through the browser for
  // the update page to rely on.
  EXPECT_FALSE(Has(b, "type=\"hidden\""));
  EXPECT_TRUE(Has(b, "</body>\n</html>\n"));
  EXPECT_EQ(ErrorLog(), "");
}

// One stored value of Sex and which of the two options it should mark. The Variant lets a case
// hold NULL as well as a number.
struct SexCase {
  const char* name;
  Variant stored;
  bool male_marked, female_marked;
};

// 1 marks the male option and 0 the female one; 2 and NULL mark neither. The NULL case matters
// because treating NULL as 0 would mark the female option.
TEST_F(ProfileForm, SexMarksTheOptionOfItsValueOnly) {
  const SexCase cases[] = {
      {"male", 1, true, false},
      {"female", 0, false, true},
      {"null", Variant::Null(), false, false},
      {"two", 2, false, false},
  };
  for (const SexCase& c : cases) {
    // All cases run against one database within a single test, so each gets a member of its own.
    const std::string user = std::string("m_") + c.name;
    const int64_t id = InsertMember(user, "secret1", {{"Sex", c.stored}});
    const std::string b = Get("/usereditzl.asp").MemberLogin(user, std::to_string(id)).Send().body;
    EXPECT_TRUE(Has(b, "<select name=\"Sex\" id=\"ctlSex\">")) << c.name;
    // Comparing with the expected flag checks both ways: the marked option must be there when
    // wanted and absent when not.
    EXPECT_EQ(Has(b, "<option value=\"1\" selected>男</option>"), c.male_marked) << c.name;
    EXPECT_EQ(Has(b, "<option value=\"0\" selected>女</option>"), c.female_marked) << c.name;
  }
}

// Only the email is given at insertion. The columns left unset must give value="" and no log
// entry, while the email next to them still appears.
TEST_F(ProfileForm, NullColumnsGiveEmptyFields) {
  const int64_t id = InsertMember("wang", "secret1", {{"email", "w@example.com"}});
  const std::string b = Get("/usereditzl.asp").MemberLogin("wang", std::to_string(id)).Send().body;
  EXPECT_TRUE(Has(b, "name=\"email\" size=\"24\" maxlength=\"50\" value=\"w@example.com\""));
  EXPECT_TRUE(Has(b, "name=\"name\" size=\"24\" maxlength=\"12\" value=\"\""));
  EXPECT_TRUE(Has(b, "name=\"dizhi\" size=\"58\" maxlength=\"50\" value=\"\""));
  EXPECT_EQ(ErrorLog(), "");
}

// Without a login there is no row to fill the fields from, so the answer is a redirect instead of
// an empty form.
TEST_F(ProfileForm, VisitorWithoutLoginIsSentToLogin) {
  const testing::PageResult r = Get("/usereditzl.asp").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
}

// The login state names a member who was never inserted, which must be handled like no login and
// leave the log empty.
TEST_F(ProfileForm, RemovedMemberIsSentToLogin) {
  const testing::PageResult r = Get("/usereditzl.asp").MemberLogin("ghost", "42").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix

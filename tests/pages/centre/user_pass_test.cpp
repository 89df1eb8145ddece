// The password form: three empty masked fields posted to user_passchk.
#include <gtest/gtest.h>

#include <string>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using PasswordForm = testing::SiteTest;

bool Has(const std::string& body, std::string_view text) { return body.find(text) != std::string::npos; }

// The expected pieces are matched byte for byte, so attribute order, quotes and full-width spaces
// in the page count as part of the check.
TEST_F(PasswordForm, MemberGetsTheFormWithThreeEmptyMaskedFields) {
  const int64_t id = InsertMember("zhang", "secret1");
  const testing::PageResult r = Get("/user_pass.asp").MemberLogin("zhang", std::to_string(id)).Send();
  ASSERT_EQ(r.status, 200);
  const std::string& b = r.body;
  EXPECT_TRUE(Has(b, "<title>修改资料</title>"));
  EXPECT_TRUE(Has(b, "<form method=\"POST\" action=\"user_passchk.asp\">"));
  EXPECT_TRUE(Has(b, "　用户密码修改："));
  // Matching the whole tag up to its closing bracket also proves that the field carries no value
  // attribute.
  for (const char* field : {"pass1", "pass2", "pass3"})
    EXPECT_TRUE(Has(b, "<input type=\"password\" name=\"" + std::string(field) + "\" size=\"20\" class=\"inputa\">"))
        << field;
  EXPECT_TRUE(Has(b, "输入原密码：") && Has(b, "输入新密码：") && Has(b, "确认新密码："));
  EXPECT_TRUE(Has(b, "name=\"B1\" class=\"inputb\"") && Has(b, "name=\"B2\" id=\"B2\" class=\"inputb\""));
  EXPECT_TRUE(Has(b, "请填写正确的旧密码，否则你的密码将<span class=\"style1\">无法修改</span>！"));
  EXPECT_TRUE(Has(b, "邮件地址输入之后请不要随便更改，否则<span class=\"style1\">无法发送</span>正确的邮件！"));
  // Stored hashes begin with $argon2id$, so this would catch the member's hash slipping into the
  // page.
  EXPECT_FALSE(Has(b, "argon2id"));
  EXPECT_TRUE(Has(b, "</body>\n</html>\n"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PasswordForm, VisitorWithoutLoginIsSentToLogin) {
  EXPECT_EQ(Get("/user_pass.asp").Send().location, "login.asp");
  // The member exists and the id is right, so the third argument, naming another site, is what
  // makes this login state count as none.
  const int64_t id = InsertMember("zhang", "secret1");
  EXPECT_EQ(Get("/user_pass.asp").MemberLogin("zhang", std::to_string(id), "other.example").Send().location,
            "login.asp");
}

// No member is inserted, so the login state names a row that does not exist. That must end in a
// redirect, not in a logged error.
TEST_F(PasswordForm, RemovedMemberIsSentToLogin) {
  const testing::PageResult r = Get("/user_pass.asp").MemberLogin("ghost", "42").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix

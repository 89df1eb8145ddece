// Registration step 1: the checks of the name and password, each with its
// own message, and the step-2 form carrying both on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::PageResult;

// Posts names and passwords to /regchk.asp and tells the two possible answers apart by what
// follows the shared title line: the error page, or the step-two form named thisForm. The
// parameterized suite starts with one stored member, so a row count of one afterwards shows that a
// refusal added nothing. The plain suite inserts no member and expects zero rows even after
// acceptance. Its last test opens /reg1.asp on its own, where no posted values exist to fill in.
constexpr std::string_view kTitleLine = "\r\n\r\n<title>会员注册</title>\r\n";

struct StepOneCase {
  const char* name;
  const char* username;
  const char* password;
  const char* message;  // the error page's line
  // googletest finds this by argument-dependent lookup and prints the case name in failure output,
  // not the raw bytes of the struct.
  friend void PrintTo(const StepOneCase& c, std::ostream* os) { *os << c.name; }
};

class RegistrationStepOne : public testing::SiteTest, public ::testing::WithParamInterface<StepOneCase> {
 protected:
  // The row for "taken" goes in after the base setup. The duplicate-name cases need it, and the
  // row count in the test body counts on exactly this one member.
  void SetUp() override {
    SiteTest::SetUp();
    InsertMember("taken", "pw");
  }
};

TEST_P(RegistrationStepOne, RefusesWithItsMessage) {
  const StepOneCase& c = GetParam();
  const PageResult r = Post("/regchk.asp").Form("username", c.username).Form("password", c.password)
                           .Form("password1", c.password).Form("I2", "下一步").Send();
  EXPECT_EQ(r.status, 200);
  // Position 0 means the answer has to begin with the title line, not merely contain it.
  EXPECT_EQ(r.body.find(kTitleLine), 0u);
  EXPECT_NE(r.body.find("<title>用户注册-错误页面</title>"), std::string::npos);
  EXPECT_NE(r.body.find("　<span class=\"greenfont style2\" style=\"text-align: left\"><b>" + std::string(c.message) +
                        "</b></span>"),
            std::string::npos);
  EXPECT_EQ(r.body.find("thisForm"), std::string::npos);
  // The one row is the member from SetUp.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user]"), 1);
  EXPECT_EQ(ErrorLog(), "");
}

// Some cases break two rules at once and so fix the order of the checks. A blank password with the
// name "taken" expects the blank-field message, so that check beats the duplicate check. The name
// "张;" holds a Chinese and a forbidden character and expects the forbidden-character message.
// "TAKEN" shows that names are compared without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationStepOne,
    ::testing::Values(
        StepOneCase{"empty_name", "", "secret", "非法提交！"},
        StepOneCase{"blank_name", "   ", "secret", "非法提交！"},
        StepOneCase{"no_password", "newman", "", "非法提交！"},
        StepOneCase{"blank_password_taken_name", "taken", "     ", "非法提交！"},
        StepOneCase{"inner_blank", "new man", "secret", "非法字符,请重新输入！"},
        StepOneCase{"apostrophe", "o'neil", "secret", "非法字符,请重新输入！"},
        StepOneCase{"double_quote", "a\"b", "secret", "非法字符,请重新输入！"},
        StepOneCase{"dollar", "a$", "secret", "非法字符,请重新输入！"},
        StepOneCase{"set_character_before_chinese", "张;", "secret", "非法字符,请重新输入！"},
        StepOneCase{"chinese", "张三", "secret", "不能使用中文用户名！"},
        StepOneCase{"full_width_letter", "ａbc", "secret", "不能使用中文用户名！"},
        StepOneCase{"taken", "taken", "secret", "帐号已存在　请换帐号注册"},
        StepOneCase{"taken_other_case", "TAKEN", "secret", "帐号已存在　请换帐号注册"}),
    [](const auto& info) { return std::string(info.param.name); });

using RegistrationStepOneForm = testing::SiteTest;

// The quote and apostrophe that are refused in a name are accepted in a password. The apostrophe
// comes back bare because the attribute is enclosed in double quotes.
TEST_F(RegistrationStepOneForm, AcceptedNameAndPasswordTravelOnInTheStepTwoForm) {
  // Trimmed, and the password's markup characters kept intact in the masked field.
  const PageResult r = Post("/regchk.asp").Form("username", "  newman  ").Form("password", " p\"<&'x ").Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body.find(std::string(kTitleLine) + "<html>"), 0u);
  EXPECT_NE(r.body.find("<title>用户注册-第二步</title>"), std::string::npos);
  EXPECT_NE(r.body.find("<form name=\"thisForm\" method=\"post\" action=\"regchk_2.asp\">"), std::string::npos);
  EXPECT_NE(r.body.find("<input type=\"text\" name=\"username\" maxlength=\"12\" size=\"24\" value=\"newman\""),
            std::string::npos);
  EXPECT_NE(r.body.find("<input type=\"password\" name=\"password\" maxlength=\"40\" size=\"24\" "
                        "value=\"p&quot;&lt;&amp;'x\""),
            std::string::npos);
  EXPECT_EQ(r.body.find("p\"<&'x"), std::string::npos);  // nowhere as text
  EXPECT_EQ(r.Header("Cache-Control"), "no-store");
  EXPECT_EQ(r.Cookie("dick"), nullptr);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user]"), 0);  // nothing stored
  EXPECT_EQ(ErrorLog(), "");
}

// The name has 21 characters, past the form's maxlength of 12, and still comes back uncut.
TEST_F(RegistrationStepOneForm, LengthsAreTheFormsBusinessOnly) {
  const PageResult r = Post("/regchk.asp").Form("username", "averyveryverylongname").Form("password", "1").Send();
  EXPECT_NE(r.body.find("value=\"averyveryverylongname\""), std::string::npos);
}

TEST_F(RegistrationStepOneForm, StepTwoPageAloneHasEmptyFields) {
  const PageResult r = Get("/reg1.asp").Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body.find("<html>"), 0u);
  EXPECT_EQ(r.body.find("value="), r.body.find("value=\"1\" selected"));  // only the options carry values
  EXPECT_NE(r.body.find("<select name=\"Sex\" id=\"ctlSex\">"), std::string::npos);
  EXPECT_NE(r.body.find("alert(\"QQ号码没有填写,如果没有请用0代替!\")"), std::string::npos);
}

}  // namespace
}  // namespace tarvenix

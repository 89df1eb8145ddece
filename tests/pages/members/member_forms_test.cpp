// The member forms: the framed login page, the registration form and the
// password recovery form, with the files they name.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::PageResult;

// Fetches the forms as a visitor gets them and looks for the text, targets and scripts they must
// carry. The checks rest on plain text searches: CountOf for how often a part occurs, find
// positions for the order of parts. ExpectNamedFilesExist goes one step further and requests the
// pictures and style sheets that a page names. Rows in SqlIn tell whether a query was recorded by
// the guard.
int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class MemberForms : public testing::SiteTest {
 protected:
  // Every picture and style sheet the page names is served by the site.
  void ExpectNamedFilesExist(const std::string& body) {
    // Quotes, # and : are barred inside the name, so an address with a scheme such as http: is
    // passed over and the site's own files are left. A link to login.asp fails on the extension.
    static const std::regex named(R"re((?:src|href)="([^"#:]+\.(?:gif|jpg|css))")re", std::regex::icase);
    std::set<std::string> files;
    // Group 1 is the name without its attribute, and the set drops repeats so that a file is
    // fetched once.
    for (std::sregex_iterator it(body.begin(), body.end(), named), end; it != end; ++it) files.insert((*it)[1]);
    // Without this a page that names nothing would pass with no file checked.
    EXPECT_FALSE(files.empty());
    for (const std::string& file : files) {
      EXPECT_EQ(Get("/" + file).Send().status, 200) << file;
    }
  }
};

TEST_F(MemberForms, LoginPageCarriesItsFormBetweenHeaderAndFooter) {
  Db().Execute("UPDATE config SET title = 'A&B信息网'");
  const PageResult r = Get("/login.asp").Send();
  ASSERT_EQ(r.status, 200);
  // The header's login box and the page's own form both post to the check.
  EXPECT_EQ(CountOf(r.body, "action=\"loginchk.asp\""), 2);
  EXPECT_NE(r.body.find("<title>A&amp;B信息网-用户登陆</title>"), std::string::npos);
  const std::size_t own = r.body.find("<form name=\"thisForm\" id=\"f1\" method=\"post\" action=\"loginchk.asp\">");
  ASSERT_NE(own, std::string::npos);
  // The header's login box stands ahead of the page's own form, which is told from it by the id
  // f1.
  EXPECT_LT(r.body.find("name=\"userLogin\""), own);
  EXPECT_LT(own, r.body.find("法律声明"));  // the footer comes last
  EXPECT_NE(r.body.find("<input name=\"password\" type=\"password\" maxlength=\"40\" size=\"15\">"),
            std::string::npos);
  EXPECT_NE(r.body.find("alert(\"用户名不能为空!\")"), std::string::npos);
  EXPECT_NE(r.body.find("MM_openBrWindow('GetPWD.asp','Sample',"), std::string::npos);
  EXPECT_NE(r.body.find("MM_openBrWindow('help.asp','Sample',"), std::string::npos);
  EXPECT_NE(r.body.find("可点此找回密码"), std::string::npos);
  EXPECT_EQ(r.Cookie("dick"), nullptr);
  // The page's own part (the header's and footer's files are the frame's).
  const std::size_t own_head = r.body.find("-用户登陆</title>");
  ExpectNamedFilesExist(r.body.substr(own_head, r.body.find("MM_openBrWindow(theURL", own_head) - own_head));
  EXPECT_EQ(Get("/help.asp").Send().status, 200);
  EXPECT_EQ(ErrorLog(), "");
}

// A member's header offers the logout in place of its login box, so one form is left of the two.
TEST_F(MemberForms, LoginPageOfAMemberDiffersOnlyInTheHeader) {
  const PageResult r = Get("/login.asp").MemberLogin("zhang", "7").Send();
  EXPECT_EQ(CountOf(r.body, "action=\"loginchk.asp\""), 1);
  EXPECT_NE(r.body.find("userout.asp"), std::string::npos);
  EXPECT_NE(r.body.find("<form name=\"thisForm\" id=\"f1\""), std::string::npos);
}

// %27 is an apostrophe: the query is recorded as one row in SqlIn, and nothing of the page goes
// out ahead of the refusal.
TEST_F(MemberForms, GuardRefusesAQueryBeforeAnyOfTheLoginPage) {
  const PageResult r = Get("/login.asp").RawQuery("x=%27").Send();
  EXPECT_EQ(r.body.find("用户登陆"), std::string::npos);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn"), 1);
}

TEST_F(MemberForms, RegistrationFormIsTheSameForEveryone) {
  const PageResult r = Get("/reg.asp").Send();
  ASSERT_EQ(r.status, 200);
  // The kind of query that login.asp refuses changes nothing here, and neither does a login state:
  // the body stays the same byte for byte.
  EXPECT_EQ(Get("/reg.asp").RawQuery("a=%27").MemberLogin("zhang", "7").Send().body, r.body);
  EXPECT_NE(r.body.find("<title>用户注册-第一步</title>"), std::string::npos);
  EXPECT_NE(r.body.find("<form name=\"thisForm\" method=\"post\" action=\"regchk.asp\">"), std::string::npos);
  EXPECT_NE(r.body.find("name=\"username\" type=\"text\" class=\"inputa\" maxlength=\"12\""), std::string::npos);
  EXPECT_NE(r.body.find("name=\"password1\" type=\"password\""), std::string::npos);
  EXPECT_NE(r.body.find("alert(\"密码不能小于5位!\")"), std::string::npos);
  EXPECT_NE(r.body.find("说明：1)帐号不能包含下面的字符：&quot;'%#&amp;&lt;&gt;、中文以及空格等！"), std::string::npos);
  EXPECT_EQ(r.Cookie("dick"), nullptr);
  // The added text makes the pattern match img/bg01.gif as well, whether or not the page names it
  // in a src or href.
  ExpectNamedFilesExist(r.body + "src=\"img/bg01.gif\"");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn"), 0);
}

TEST_F(MemberForms, RecoveryFormPostsTheFourFactsToTheCheck) {
  const PageResult r = Get("/GetPWD.asp").Send();
  ASSERT_EQ(r.status, 200);
  EXPECT_NE(r.body.find("<title>取回密码</title>"), std::string::npos);
  EXPECT_NE(r.body.find("action=\"getpwd2.asp\" onsubmit=\"return form1_onsubmit()\""), std::string::npos);
  for (const char* field : {"username", "email", "idcard", "name"})
    EXPECT_NE(r.body.find("name=\"" + std::string(field) + "\""), std::string::npos) << field;
  // The script's message for a missing user name stands ahead of the one for a missing personal
  // name.
  EXPECT_LT(r.body.find("用户名都没有"), r.body.find("姓名都没有"));
  EXPECT_NE(r.body.find("oncontextmenu=\"return false\""), std::string::npos);
  ExpectNamedFilesExist(r.body);

  const PageResult refused = Get("/getpwd.asp").RawQuery("id=1%20and%201").Send();
  EXPECT_EQ(refused.body.find("取回密码"), std::string::npos);
}

TEST_F(MemberForms, RegistrationErrorPageNamesItsPictures) {
  ExpectNamedFilesExist(Post("/regchk.asp").Send().body);
}

}  // namespace
}  // namespace tarvenix

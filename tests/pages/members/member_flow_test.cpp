// A visitor's whole road over real HTTP: the two registration steps, the
// welcome mail, the login, a member page, the logout.
#include <gtest/gtest.h>

#include <string>

#include "support/site_fixture.h"
#include "support/smtp_listener.h"

namespace tarvenix {
namespace {

using MemberFlow = testing::SiteTest;

// Walks one new member through registration, welcome mail, login, member page and logout over a
// LiveServer. The steps depend on their order: the mail row points at the listener before step 2
// sends, and the one Browser carries the login cookie from the check to the pages after it. An
// ASSERT stops the road at a step that the later ones need.
TEST_F(MemberFlow, RegisterLogInAndOutOverHttp) {
  testing::SmtpListener smtp;
  Db().Execute("UPDATE mail SET mailsmtp = ?", {smtp.Server()});
  testing::LiveServer server(host());
  testing::Browser browser = NewBrowser();

  const testing::PageResult step_one = browser.Post("/regchk.asp").Form("username", "liu").Form("password", "pw&\"1")
                                           .Form("password1", "pw&\"1").SendOverHttp(server);
  // The password holds & and a quote on purpose: step 1 puts it into a value attribute, where an
  // unescaped quote would cut it to pw&.
  ASSERT_NE(step_one.body.find("value=\"pw&amp;&quot;1\""), std::string::npos);
  EXPECT_EQ(step_one.Header("Cache-Control"), "no-store");

  // The browser posts the step-2 form with the values it was given.
  const testing::PageResult step_two = browser.Post("/regchk_2.asp")
      .Form("username", "liu").Form("password", "pw&\"1").Form("name", "刘一").Form("idcard", "110101199001011234")
      .Form("Sex", "1").Form("dianhua", "13800000000").Form("youbian", "310000").Form("email", "liu@example.com")
      .Form("qq", "0").Form("dizhi", "澄岭市").SendOverHttp(server);
  ASSERT_NE(step_two.body.find("注册成功了！"), std::string::npos);
  ASSERT_TRUE(smtp.WaitForMessages(1));
  EXPECT_EQ(smtp.Messages()[0].data.find("pw&"), std::string::npos);

  const testing::PageResult login =
      browser.Post("/loginchk.asp").Form("username", "LIU").Form("password", "pw&\"1").SendOverHttp(server);
  EXPECT_EQ(login.status, 302);
  EXPECT_EQ(login.location, "index.asp");
  EXPECT_EQ(browser.CookieKey("dick", "username"), "liu");
  EXPECT_EQ(browser.Get("/usercookies.asp").SendOverHttp(server).status, 200);

  EXPECT_EQ(browser.Get("/userout.asp").SendOverHttp(server).status, 302);
  // The page that answered 200 after the login redirects once the logout has ended the state.
  EXPECT_EQ(browser.Get("/usercookies.asp").SendOverHttp(server).status, 302);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix

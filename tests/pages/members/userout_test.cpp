// Logout: the whole member cookie emptied, then the home page.
#include <gtest/gtest.h>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using Logout = testing::SiteTest;

// Follows the member cookie through /userout.asp. The member page /usercookies.asp answers 200
// before the logout, which proves that the login counted, and 302 after it. In between, the answer
// has to redirect home and empty the cookie on the root path. A visitor without a login gets the
// same redirect and emptied cookie.
TEST_F(Logout, EmptiesTheWholeCookieAndGoesHome) {
  Db().Execute("INSERT INTO [user] (id, username, password) VALUES (7, 'zhang', 'p')");
  testing::Browser browser = NewBrowser();
  testing::KeyValues state = MemberLoginKeys("zhang", "7");
  // Two keys beyond the login keys, so that a logout clearing just the login would fail the check
  // for empty keys.
  state.emplace_back("errs", "3");
  state.emplace_back("reg1", "2024-01-01 10:00:00");
  browser.SetCookieKeys("dick", state);
  ASSERT_EQ(browser.Get("/usercookies.asp").Send().status, 200);

  const testing::PageResult r = browser.Get("/userout.asp").RawQuery("x=1").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "index.asp");
  const testing::SetCookie* dick = r.Cookie("dick");
  ASSERT_NE(dick, nullptr);
  EXPECT_EQ(dick->value, "");
  EXPECT_TRUE(dick->keys.empty());
  EXPECT_TRUE(dick->HasAttribute("Path=/"));

  EXPECT_EQ(browser.CookieValue("dick"), "");
  EXPECT_EQ(browser.Get("/usercookies.asp").Send().status, 302);
}

TEST_F(Logout, AVisitorWhoIsNotLoggedInGetsTheSameAnswer) {
  const testing::PageResult r = Get("/userout.asp").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "index.asp");
  ASSERT_NE(r.Cookie("dick"), nullptr);
  EXPECT_EQ(r.Cookie("dick")->value, "");
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix

// The frame, the menu and the welcome pane, and the login check in front of
// every page of the administration frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::Browser;
using testing::PageResult;

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa". An empty part would give the text's length plus one.
int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class AdminPagesGuarded : public testing::SiteTest, public ::testing::WithParamInterface<const char*> {};

// The request comes from a browser that has not logged in, with form fields for a title and an
// account. Every page gets the same fields, so the checks below cover the settings, the accounts
// and the script file whichever page is asked.
TEST_P(AdminPagesGuarded, SendAVisitorToTheLoginAndChangeNothing) {
  // Both columns are joined into one value, so a change to either one shows in the later
  // comparison.
  const std::string before = Scalar("SELECT title || paykey FROM config").Text();
  const PageResult r = Post(GetParam())
                           .Form("title", "x")
                           .Form("username", "intruder")
                           .Form("password", "pw")
                           .Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_EQ(r.body, "");
  EXPECT_EQ(Scalar("SELECT title || paykey FROM config").Text(), before);
  // One account exists at the start: a deletion would give 0 and an added intruder 2.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM admin"), 1);
  // indexjs.asp writes this file when it runs for an administrator, so its absence shows that the
  // page stopped at the login check.
  EXPECT_FALSE(std::filesystem::exists(SiteRoot() / "indexjs.js"));
}

INSTANTIATE_TEST_SUITE_P(Pages, AdminPagesGuarded,
                         ::testing::Values("/admin/index.asp", "/admin/right.asp", "/admin/left.asp",
                                           "/admin/admintitle.asp?id=1&ok=1", "/admin/adminmail.asp?id=1&ok=1",
                                           "/admin/admin_add.asp?dick=del&id=1", "/admin/admin_addchk.asp",
                                           "/admin/indexjs.asp", "/admin/out.asp"));

class AdminFrame : public testing::SiteTest {
 protected:
  // The title holds a quote, a less-than sign, an ampersand and a Chinese character, and the
  // address an ampersand and angle brackets, so a page that leaves out the escaping shows it. The
  // login comes last, and each test starts with browser_ logged in.
  void SetUp() override {
    SiteTest::SetUp();
    Db().Execute("UPDATE config SET title = ?, web = ?", {"A\"<&站", "http://x.example/?a=1&b=<2>"});
    ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(browser_));
  }
  Browser browser_ = NewBrowser();
};

TEST_F(AdminFrame, ShowsTheSiteNameEscapedInFrameMenuAndPane) {
  const PageResult index = browser_.Get("/admin/index.asp").Send();
  EXPECT_NE(index.body.find("<title>A&quot;&lt;&amp;站--后台管理系统</title>"), std::string::npos);
  EXPECT_NE(index.body.find("src=\"left.asp\""), std::string::npos);
  EXPECT_NE(index.body.find("name=\"main\" src=\"right.asp\""), std::string::npos);

  const PageResult right = browser_.Get("/admin/right.asp").Send();
  EXPECT_NE(right.body.find("&nbsp;A&quot;&lt;&amp;站管理说明"), std::string::npos);
  EXPECT_NE(right.body.find("href=\"admin_add.asp\">管理帐号设置</a>"), std::string::npos);

  const PageResult left = browser_.Get("/admin/left.asp").Send();
  EXPECT_NE(left.body.find("copy：A&quot;&lt;&amp;站<br>&nbsp;web：http://x.example/?a=1&amp;b=&lt;2&gt;"),
            std::string::npos);
  // Finding the escaped form once does not rule out a raw copy elsewhere, so each page is also
  // searched for the unescaped start of the title.
  for (const PageResult* r : {&index, &right, &left}) {
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body.find("A\"<"), std::string::npos);
  }
}

TEST_F(AdminFrame, MenuHoldsEveryEntryInTheWorkFrame) {
  const PageResult left = browser_.Get("/admin/left.asp?x=1").Send();
  // These totals are tied to the menu's markup: adding or removing an entry means changing them as
  // well.
  EXPECT_EQ(CountOf(left.body, "\" target=\"main\">"), 28);
  EXPECT_EQ(CountOf(left.body, "images/bullet.gif"), 26);
  // The three are the first three links in the list below, so no other entry carries a query.
  EXPECT_EQ(CountOf(left.body, ".asp?"), 3);
  for (const char* link : {"href=\"admintitle.asp?id=1\"", "href=\"adminmail.asp?id=1\"",
                           "href=\"../ads/list.asp?action=stop\"", "href=\"out.asp\"", "href=\"sqladmin.asp\""})
    EXPECT_NE(left.body.find(link), std::string::npos) << link;
  // The single hit is the web address stored by SetUp, which the menu prints as text.
  EXPECT_EQ(CountOf(left.body, "://"), 1) << "no outside links; the one address is the site's";
}

// The row is deleted after SetUp has logged in, so the request gets past the login check and fails
// on the settings. The visitor sees status 200 with an empty body, and the reason goes to the log.
TEST_F(AdminFrame, WithoutASettingsRowAnswersEmptyAndLogs) {
  Db().Execute("DELETE FROM config");
  const PageResult r = browser_.Get("/admin/index.asp").Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "");
  const auto log = ErrorLogEntries();
  ASSERT_EQ(log.size(), 1u);
  // Searching backwards from position 0 can match just at the start, so this tests the entry's
  // prefix and leaves the rest of the message open.
  EXPECT_EQ(log[0].rfind("\\admin\\index: AspClassInit   ", 0), 0u) << log[0];
}

}  // namespace
}  // namespace tarvenix

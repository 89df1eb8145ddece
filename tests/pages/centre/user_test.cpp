// The member status page: its figures from the member's row and notices.
#include <gtest/gtest.h>

#include <string>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Fixture for the status page. Notices are written straight into the table, and Show() requests
// the page with the given login state.
class MemberStatusPage : public testing::SiteTest {
 protected:
  // A notice of `owner`; `yz` and `dqsj` vary so that unapproved and expired
  // ones are among them.
  void InsertNotice(std::string_view owner, int yz, std::string_view dqsj) {
    Db().Execute(
        "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
        "dianhua, yz, fbsj, dqsj) VALUES (?, 1, 1, 'title', 1, 0, 's', 's', 'memo', 'n', 'e', 'd', ?, "
        "'2024-01-01 08:00:00', ?)",
        {std::string(owner), yz, std::string(dqsj)});
  }

  // The id is passed as text, the form in which the login state carries it.
  testing::PageResult Show(std::string_view username, std::string_view id) {
    return Get("/user.asp").MemberLogin(username, id).Send();
  }
};

bool Has(const std::string& body, std::string_view text) { return body.find(text) != std::string::npos; }

// Each figure sits in a different column and has its own value, so a page that mixed up two
// columns would fail.
TEST_F(MemberStatusPage, ShowsTheFiguresOfTheMembersRowAndEveryNoticeOfHis) {
  const int64_t id = InsertMember("zhang", "secret1",
                                  {{"email", "a&b<c>@example.com"}, {"dlcs", 5}, {"hb", 120}, {"jf", 33},
                                   {"zcdata", "2024-03-05 09:07:02"}, {"a", 1}, {"b", 3}, {"c", 0}, {"d", 7}});
  // A second member with 99 logins and one notice shows up any figure taken from the wrong row or
  // counted over all members.
  InsertMember("li", "secret2", {{"dlcs", 99}});
  InsertNotice("zhang", 1, "2030-01-01 00:00:00");
  InsertNotice("ZHANG", 0, "2030-01-01 00:00:00");  // waiting for approval, name in other case
  InsertNotice("zhang", 1, "2020-01-01 00:00:00");  // expired
  InsertNotice("li", 1, "2030-01-01 00:00:00");

  const testing::PageResult r = Show("zhang", std::to_string(id));
  ASSERT_EQ(r.status, 200);
  const std::string& b = r.body;
  EXPECT_TRUE(Has(b, "<title>用户管理</title>"));
  EXPECT_TRUE(Has(b, "　信息统计："));
  // The line break and indent between label and cell are part of the match. They tie the number to
  // its label, so a 5 elsewhere on the page cannot satisfy the check.
  EXPECT_TRUE(Has(b, "登陆次数：</td>\n        <td colspan=\"2\" align=\"center\" nowrap>5次</td>")) << b;
  EXPECT_TRUE(Has(b, "虚拟货币：</td>\n        <td align=\"center\" nowrap>120元</td>"));
  // The address is stored raw and has to be escaped on output: a&b<c> becomes a&amp;b&lt;c&gt;.
  EXPECT_TRUE(Has(b, "邮件地址：</td>\n        <td align=\"left\">a&amp;b&lt;c&gt;@example.com</td>"));
  // Three of the four notices count: the approved one, the unapproved one under ZHANG and the
  // expired one. The name is matched without regard to case, neither approval nor expiry matters,
  // and the notice of li stays out.
  EXPECT_TRUE(Has(b, "发布信息：</td>\n        <td colspan=\"2\" align=\"center\" nowrap>3条</td>"));
  EXPECT_TRUE(Has(b, "积分总数：</td>\n        <td align=\"center\" nowrap>33分</td>"));
  EXPECT_TRUE(Has(b, "登陆时间：</td>\n        <td align=\"left\">2024-03-05 09:07:02</td>"));

  // Labels and counts on one line each.
  const std::string stock = "</font>道具：</td>\n        <td colspan=\"2\" align=\"center\" nowrap>";
  EXPECT_TRUE(Has(b, "变色" + stock + "1&nbsp;个</td>"));
  EXPECT_TRUE(Has(b, "置顶" + stock + "3&nbsp;个</td>"));
  EXPECT_TRUE(Has(b, "贴图" + stock + "0&nbsp;个</td>"));
  EXPECT_TRUE(Has(b, "验证" + stock + "7&nbsp;个</td>"));
  EXPECT_TRUE(Has(b, "使用越多你的信息将在首页（分类页）最前面显示，但有效期只有一天！"));

  EXPECT_TRUE(Has(b, "<a href=\"gmhb.asp\"><img src=\"img/alipaybutton.gif\""));
  EXPECT_TRUE(Has(b, "<span class=\"style3\">工商银行</span>"));
  EXPECT_TRUE(Has(b, "请尽快更改你的个人资料！"));
  EXPECT_TRUE(Has(b, "</body>\n</html>\n"));
  EXPECT_EQ(ErrorLog(), "");
}

// The member is inserted with no columns beyond name and password. The counts then read 0, the
// address and time cells stay empty, and nothing is logged.
TEST_F(MemberStatusPage, RowMadeByTheAdministratorsShowsUnitsAloneWhereColumnsAreNull) {
  const int64_t id = InsertMember("wang", "secret3");
  const std::string b = Show("wang", std::to_string(id)).body;
  EXPECT_TRUE(Has(b, "登陆次数：</td>\n        <td colspan=\"2\" align=\"center\" nowrap>0次</td>"));
  EXPECT_TRUE(Has(b, "发布信息：</td>\n        <td colspan=\"2\" align=\"center\" nowrap>0条</td>"));
  EXPECT_TRUE(Has(b, "邮件地址：</td>\n        <td align=\"left\"></td>"));
  EXPECT_TRUE(Has(b, "登陆时间：</td>\n        <td align=\"left\"></td>"));
  EXPECT_EQ(ErrorLog(), "");
}

// Neither a request without a login state nor one whose state names another site gets the page.
TEST_F(MemberStatusPage, VisitorWithoutLoginIsSentToLogin) {
  const testing::PageResult r = Get("/user.asp").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  const testing::PageResult other = Get("/user.asp").MemberLogin("zhang", "1", "other.example").Send();
  EXPECT_EQ(other.location, "login.asp");
}

// The login state is made for a name and id that were never inserted, so the page finds no row and
// has to redirect without logging an error.
TEST_F(MemberStatusPage, RemovedMemberIsSentToLogin) {
  const testing::PageResult r = Get("/user.asp").MemberLogin("ghost", "42").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix

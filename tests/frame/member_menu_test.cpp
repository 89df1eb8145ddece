// The member menu column userleft: its own member check (signature
// included), the member's row it leaves to the host page, its menu and its
// tools box.
#include <gtest/gtest.h>

#include <ostream>

#include "frame/fragments.h"
#include "frame/frame_test_support.h"
#include "includes/connection_fragments.h"
#include "includes/login_state.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using frame_testing::Between;
using frame_testing::Occurrences;

// A member page that leaves the member check to the column, then shows
// what the column left in its variables.
class CarriesMemberMenu : public Page {
 public:
  using Page::Page;
  // The order matters: conn opens the connection the others read through, and userleft leaves
  // username, sql and an open Rs that the marker prints before end writes the footer.
  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    fragment::userleft(*this);
    // Fields are read just when Rs is open; otherwise the marker says "closed" in their place.
    // With a member logged in it reads [host: cookie name|query|row name|jf].
    Response.Write("[host: " + username + "|" + sql + "|" + (Rs.IsOpen() ? Rs("username").Text() + "|" +
                                                                                Rs("jf").Text()
                                                                          : std::string("closed")) +
                   "]");
    fragment::end(*this);
  }
};
TARVENIX_PAGE("test_frame_member_menu", CarriesMemberMenu);

// One cookie that the column must refuse. The name also becomes the suffix of the test's name, so
// it keeps to letters, digits and underscores, as GoogleTest requires.
struct RefusedCase {
  const char* name;
  testing::KeyValues keys;  // none: no cookie
  // Without this GoogleTest would print the parameter as raw bytes in its messages.
  friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class MemberMenuRefuses : public testing::SiteTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(MemberMenuRefuses, RedirectsToLoginAndWritesNothing) {
  // The member exists, so a refusal comes from the cookie and not from a name without a row.
  InsertMember("zhang", "secret1");
  auto call = Get("/test_frame_member_menu.asp");
  // An empty key list sends no cookie at all, which is not the same request as a cookie without
  // keys.
  if (!GetParam().keys.empty()) call.CookieKeys("dick", GetParam().keys);
  const auto r = call.Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  // This text stands in the menu's title and in its first entry, so its absence shows that no menu
  // was written.
  EXPECT_EQ(r.body.find("我的状态"), std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}

// Signs exactly the values given, so a case can put a genuine signature beside different cookie
// values, or sign values that must be refused for another reason.
std::string Signed(std::string_view username, std::string_view id, std::string_view domain) {
  return SignMemberLoginState({std::string(username), std::string(id), std::string(domain)},
                              testing::kTestSecret);
}

// The last two cases are signed over the very values they carry, so the signature cannot be what
// refuses them: the domain and the empty id must be checked on their own. In
// name_changed_under_another_signature the signature is genuine but made for "li", while the
// cookie says "zhang".
INSTANTIATE_TEST_SUITE_P(
    States, MemberMenuRefuses,
    ::testing::Values(
        RefusedCase{"no_cookie", {}},
        RefusedCase{"unsigned", {{"username", "zhang"}, {"id", "1"}, {"domain", "localhost"}}},
        RefusedCase{"name_changed_under_another_signature",
                    {{"username", "zhang"}, {"id", "1"}, {"domain", "localhost"}, {"sig", Signed("li", "1", "localhost")}}},
        RefusedCase{"forged_signature",
                    {{"username", "zhang"}, {"id", "1"}, {"domain", "localhost"}, {"sig", std::string(64, 'a')}}},
        RefusedCase{"other_host_name",
                    {{"username", "zhang"}, {"id", "1"}, {"domain", "example.com"}, {"sig", Signed("zhang", "1", "example.com")}}},
        RefusedCase{"empty_id", {{"username", "zhang"}, {"id", ""}, {"domain", "localhost"}, {"sig", Signed("zhang", "", "localhost")}}}),
    [](const auto& info) { return std::string(info.param.name); });

using MemberMenu = testing::SiteTest;

TEST_F(MemberMenu, AMemberWhoseRowIsGoneHasNoLoginState) {
  const int64_t id = InsertMember("zhang", "secret1");
  // The login below still carries the id and name of the deleted row, so the check has to look the
  // member up in the table as well as read the cookie.
  Db().Execute("DELETE FROM [user] WHERE id = ?", {id});
  const auto r = Get("/test_frame_member_menu.asp").MemberLogin("zhang", std::to_string(id)).Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  // TOP1 runs before the column, yet nothing of it reaches the answer, and neither does the host's
  // marker: the redirect drops what was written and ends the page.
  EXPECT_EQ(r.body, "");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MemberMenu, LeavesTheMembersNameQueryAndOpenRowToTheHostPage) {
  // The cookie's name finds the row whatever its letter case; the row's own
  // spelling is the one the shop link carries.
  const int64_t id = InsertMember("张三abc", "secret1", {{"jf", 42}});
  const auto r = Get("/test_frame_member_menu.asp").MemberLogin("张三ABC", std::to_string(id)).Send();
  ASSERT_EQ(r.status, 200);
  // The first field is the cookie's spelling, ABC, and the third is the row's, abc. The query
  // keeps its placeholder, so the name is bound and not written into the SQL.
  EXPECT_NE(r.body.find("[host: 张三ABC|select * from [user] where username = ?|张三abc|42]"), std::string::npos);
  // The name is encoded from its GB2312 bytes, two for a Chinese character: %D5%C5 is 张 and %C8%FD
  // is 三. UTF-8 would give three bytes for each of them.
  EXPECT_NE(r.body.find("<a href=\"sdindex.asp?username=%D5%C5%C8%FDabc\" target=\"_blank\">浏览商铺</a>]"),
            std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MemberMenu, WritesItsOwnDocumentWithTheSiteTitle) {
  // The title holds a sign of each kind that must be escaped inside the title element.
  Db().Execute("UPDATE config SET title = 'A&B<站>'");
  const int64_t id = InsertMember("zhang", "secret1");
  const std::string body = Get("/test_frame_member_menu.asp").MemberLogin("zhang", std::to_string(id)).Send().body;
  // TOP1 has written its header before this point. Cutting from the menu's own document start to
  // the host's marker keeps the header's text from satisfying the checks below.
  const auto start = body.find("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Language\" content=\"zh-cn\">");
  ASSERT_NE(start, std::string::npos);
  const std::string menu = body.substr(start, body.find("[host:") - start);
  EXPECT_NE(menu.find("<title>A&amp;B&lt;站&gt;-我的状态</title>"), std::string::npos);
  EXPECT_NE(menu.find("<img src=\"image/hui.gif\""), std::string::npos);
  EXPECT_NE(menu.find("<img src=\"image/min.gif\""), std::string::npos);
  EXPECT_NE(menu.find("class=\"font_10_e_black\""), std::string::npos);
  // 18 is the length of the expected ending: two tags of seven characters and two line breaks of
  // two.
  EXPECT_EQ(menu.substr(menu.size() - 18), "</body>\r\n</html>\r\n");

  // The entries in their order, paired in brackets.
  const char* entries[] = {
      "<b>个人资料管理：</b>",
      "[<a href=\"user.asp\">我的状态</a>",       "<a href=\"addxinxi.asp\">发布信息</a>]",
      "[<a href=\"user_sc.asp\">我的收藏</a>",    "<a href=\"user_xxgl.asp\">信息管理</a>]",
      "[<a href=\"usereditzl.asp\">修改资料</a>", "<a href=\"user_pass.asp\">修改密码</a>]",
      "<b>虚拟货币管理：</b>",
      "[<a href=\"usergmdj.asp\">购买道具</a>",   "<a href=\"gmhb.asp\">购买货币</a>]",
      "[<a href=\"user_qr.asp\">支付确认</a>",    "<a href=\"djzh.asp\">道具转换</a>]",
      "[<a href=\"usersdeditzl.asp\">管理商铺</a>", "<a href=\"sdindex.asp?username=zhang\" target=\"_blank\">浏览商铺</a>]",
      "[<a href=\"gbook.asp?ts=1\">我要投诉</a>", "<a href=\"userout.asp\">安全退出</a>]",
  };
  // The search for an entry starts where the one before it was found, so an entry that stands too
  // early is reported as missing. A plain find from the start would accept the entries in whatever
  // order.
  std::size_t at = 0;
  for (const char* entry : entries) {
    const auto found = menu.find(entry, at);
    // Has to stop the test: with npos as the next starting point, the entries after this one would
    // fail as well and hide the first wrong one.
    ASSERT_NE(found, std::string::npos) << entry;
    at = found;
  }
}

TEST_F(MemberMenu, ToolsBoxHasSixteenLinksAndSendsBankingToTheSitesPage) {
  const int64_t id = InsertMember("zhang", "secret1");
  const std::string body = Get("/test_frame_member_menu.asp").MemberLogin("zhang", std::to_string(id)).Send().body;
  const std::string box = Between(body, "<img src=\"image/min.gif\"", "</table>");
  EXPECT_EQ(Occurrences(box, "target=\"_blank\""), 16u);
  // Sixteen links less these fifteen leaves one with an address of its own, 网络银行, which points to
  // bank.htm even though nothing is configured.
  EXPECT_EQ(Occurrences(box, "<a href=\"#\" target=\"_blank\">"), 15u);  // no address configured
  EXPECT_NE(box.find("[<a href=\"#\" target=\"_blank\">列车时刻</a></td>\r\n          <td>"
                     "<a href=\"bank.htm\" target=\"_blank\">网络银行</a>]"),
            std::string::npos);
  EXPECT_NE(box.find("<a href=\"#\" target=\"_blank\">星座运程</a>]"), std::string::npos);

  // Entries are parted by commas, and name and address by a bar. The spaces around the first name
  // and address must be trimmed, and the & and the quotation mark must be escaped in the href.
  SetInstallation("EverydayTools", "日历 | http://cal.example/?d=1&m=2 ,地图|http://map.example/\"");
  const std::string configured =
      Between(Get("/test_frame_member_menu.asp").MemberLogin("zhang", std::to_string(id)).Send().body,
              "<img src=\"image/min.gif\"", "</table>");
  // Two tools share a pair of brackets: the first opens it and the second closes it, across the
  // cell border.
  EXPECT_NE(configured.find("[<a href=\"http://cal.example/?d=1&amp;m=2\" target=\"_blank\">日历</a></td>\r\n"
                            "          <td><a href=\"http://map.example/&quot;\" target=\"_blank\">地图</a>]"),
            std::string::npos);
}

TEST_F(MemberMenu, AMemberPageOverRealHttpCarriesHeaderMenuAndFooterInGb2312) {
  const int64_t id = InsertMember("张三", "secret1");
  testing::LiveServer server(host());
  // Goes through a real server, so the encoding and the Content-Type header are tested along with
  // the page. body is compared as decoded text, raw_body as the bytes that were sent.
  const auto r = Get("/test_frame_member_menu.asp").MemberLogin("张三", std::to_string(id)).SendOverHttp(server);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.Header("Content-Type"), "text/html; charset=gb2312");
  // The menu's own link to userout.asp reads 安全退出, so this text can come from the header alone.
  const auto header = r.body.find("<a href=\"userout.asp\">退出登陆</a>");
  const auto menu = r.body.find("sdindex.asp?username=%D5%C5%C8%FD");
  const auto footer = r.body.find("法律声明：");
  ASSERT_NE(header, std::string::npos);
  ASSERT_NE(menu, std::string::npos);
  ASSERT_NE(footer, std::string::npos);
  EXPECT_LT(header, menu);
  EXPECT_LT(menu, footer);
  EXPECT_NE(r.raw_body.find("\xcd\xcb\xb3\xf6\xb5\xc7\xc2\xbd"), std::string::npos);  // 退出登陆 in GBK
}

TEST_F(MemberMenu, AtItsOwnAddressTheReadFailsAfterTheCheck) {
  const int64_t id = InsertMember("zhang", "secret1");
  // Without a login the answer is the redirect, so the check comes before the read that needs the
  // connection.
  EXPECT_EQ(Get("/userleft.asp").Send().location, "login.asp");
  const auto r = Get("/userleft.asp").MemberLogin("zhang", std::to_string(id)).Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "");
  const auto entries = ErrorLogEntries();
  // One entry for the two requests: the redirect logs nothing, and the failed read logs once.
  ASSERT_EQ(entries.size(), 1u);
  // rfind with position 0 can match at the start alone, so this tests the prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(entries[0].rfind("\\userleft: AspClassInit   ", 0), 0u) << entries[0];
}

}  // namespace
}  // namespace tarvenix

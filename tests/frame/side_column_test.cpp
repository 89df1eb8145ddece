// The side column gg inside a page: its login box, its three lists of at
// most eight, the partner box, the counts with the newest member, and the
// advertisement slots on the site's public address.
#include <gtest/gtest.h>

#include "frame/fragments.h"
#include "frame/frame_test_support.h"
#include "includes/connection_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using frame_testing::Between;
using frame_testing::InsertNotice;
using frame_testing::InsertPlainMember;
using frame_testing::Occurrences;

class CarriesSideColumn : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    // gg reads its lists and counts through this connection, so conn must run before it. The host
    // adds no text of its own, so the answer ends with the column's last line.
    fragment::conn(*this);
    fragment::gg(*this);
  }
};
TARVENIX_PAGE("test_frame_side_column", CarriesSideColumn);

// The list under the banner `picture`.
std::string ListUnder(const std::string& body, std::string_view picture) {
  // The start marker reaches down to the opening of the content cell, and the first cell end
  // followed by a row end closes it. The counts and the tools have the same frame, so they are
  // read with this as well.
  return Between(body, "image/" + std::string(picture) + "\" width=\"186\" height=\"52\"></td>\r\n  </tr>\r\n  <tr>\r\n    <td>",
                 "</td>\r\n  </tr>");
}

// Both text and after go in unescaped: text has to be cut and escaped by the caller, and after
// carries ready markup such as the icon of a shop.
std::string Item(std::string_view href, std::string_view text, std::string_view after = "") {
  return "<li><a href=\"" + std::string(href) + "\" target=\"_blank\">" + std::string(text) + "</a>" +
         std::string(after) + "</li>\r\n";
}

using SideColumn = testing::SiteTest;

TEST_F(SideColumn, LoginBoxOrMemberLinksByTheNameAlone) {
  const std::string visitor = Get("/test_frame_side_column.asp").Send().body;
  EXPECT_NE(visitor.find("<form name=\"userLogin\" method=\"post\" action=\"loginchk.asp\""), std::string::npos);
  EXPECT_NE(visitor.find("登陆帐号：<input name=\"username\" type=\"text\" class=\"inputa\" maxlength=\"20\" size=\"11\">"),
            std::string::npos);
  EXPECT_NE(visitor.find("登陆密码：<input name=\"password\" type=\"password\" class=\"inputa\" maxlength=\"40\" size=\"11\">"),
            std::string::npos);
  EXPECT_NE(visitor.find("<input type=\"submit\" name=\"I3\" value=\"用户登陆\""), std::string::npos);
  // Here the password popup is as tall as the others.
  EXPECT_NE(visitor.find("value=\"密码找回\" onClick=\"MM_openBrWindow('GetPWD.asp','Sample','toolbar=no,location=no,"
                         "directories=no,status=no,menubar=no,scrollbars=yes,resizable=yes,copyhistory=no,width=520,"
                         "height=328,left=300,top=100')\">"),
            std::string::npos);
  EXPECT_EQ(visitor.find("userout.asp"), std::string::npos);

  // The cookie has a username and no id, domain or signature, and this test inserts no such
  // member. The links still appear, because the column goes by the name alone; the check that
  // userleft makes plays no part here.
  const std::string member =
      Get("/test_frame_side_column.asp").CookieKeys("dick", {{"username", "anyone"}}).Send().body;
  EXPECT_EQ(member.find("name=\"userLogin\""), std::string::npos);
  EXPECT_NE(member.find("<a href=\"user.asp\">用户中心</a> ┋ <a href=\"userout.asp\">退出登陆</a>"), std::string::npos);
  EXPECT_NE(member.find("[<a href=\"user.asp\">我的状态</a>] [<a href=\"addxinxi.asp\">发布信息</a>]"), std::string::npos);
  EXPECT_NE(member.find("[<a href=\"user_sc.asp\">我的收藏</a>] [<a href=\"user_xxgl.asp\">信息管理</a>]"),
            std::string::npos);
  EXPECT_NE(member.find("[<a href=\"usereditzl.asp\">修改资料</a>] [<a href=\"user_pass.asp\">修改密码</a>]"),
            std::string::npos);
}

TEST_F(SideColumn, ShopListShowsTheEightNewestShopsCutAndMarked) {
  // Neither this member nor the next has a shop name, one by the helper's default and one by NULL,
  // and both must stay out of the list.
  InsertPlainMember(Db(), "noshop");
  Db().Execute("INSERT INTO [user] (username, password) VALUES ('nullshop', 'x')");  // sdname NULL
  // With the two shops below that makes ten, two more than fit, so old1 and old2 drop out.
  for (int i = 1; i <= 8; ++i) InsertPlainMember(Db(), "old" + std::to_string(i), "旧店" + std::to_string(i));
  // Shop names are cut to eleven characters and then escaped: the ten numerals and the "<" remain,
  // and the "<" is written as "&lt;". vip 1 brings the icon.
  InsertPlainMember(Db(), "张三", "一二三四五六七八九十<&>", 1);  // 13 characters
  InsertPlainMember(Db(), "li", "李记", 2);                      // vip other than 1: no icon
  const std::string list = ListUnder(Get("/test_frame_side_column.asp").Send().body, "dianpu.gif");
  std::string expected = Item("sdindex.asp?username=li", "李记") +
                         Item("sdindex.asp?username=%D5%C5%C8%FD", "一二三四五六七八九十&lt;",
                              " <img src=\"img/dian.gif\" width=\"16\" height=\"16\" alt=\"当前状态为贵宾会员\" "
                              "title=\"当前状态为贵宾会员\">");
  // Two rows are taken by the newer shops, so six are left for old8 down to old3.
  for (int i = 8; i >= 3; --i) {
    expected += Item("sdindex.asp?username=old" + std::to_string(i), "旧店" + std::to_string(i));
  }
  EXPECT_EQ(list, expected);
}

TEST_F(SideColumn, RecommendedAndReplyListsStopAtEight) {
  std::vector<int64_t> ids;
  // Nine for a list of eight, so the oldest, ids[0], must drop out. At thirteen characters the
  // titles are also one too long.
  for (int i = 1; i <= 9; ++i) ids.push_back(InsertNotice(Db(), "推荐标题第" + std::to_string(i) + "条很长很长很长", "tui", 1, 1));
  InsertNotice(Db(), "图片推荐", "ttui");
  // The oldest reply, to a notice that is not there. The eight replies inserted below push it out
  // of the list.
  Db().Execute("INSERT INTO hf (xxid, username, neirong) VALUES ('999', 'u', '回复已删除的信息')");
  for (int i = 1; i <= 8; ++i) {
    Db().Execute("INSERT INTO hf (xxid, username, neirong) VALUES (?, 'u', ?)",
                 {std::to_string(ids[0]), "第" + std::to_string(i) + "条回复<内容>很长很长很长"});
  }
  const std::string body = Get("/test_frame_side_column.asp").Send().body;

  const std::string recommended = ListUnder(body, "lei.gif");
  EXPECT_EQ(Occurrences(recommended, "<li>"), 8u);
  // The newest comes first, cut to twelve characters, so the last 长 is gone.
  EXPECT_EQ(recommended.rfind(Item("xinfo.asp?dick=" + std::to_string(ids[8]), "推荐标题第9条很长很长很"), 0), 0u);
  EXPECT_EQ(recommended.find("推荐标题第1条"), std::string::npos);
  EXPECT_EQ(recommended.find("图片推荐"), std::string::npos);

  const std::string replies = ListUnder(body, "pinglun.gif");
  EXPECT_EQ(Occurrences(replies, "<li>"), 8u);
  // The reply is cut before it is escaped: 第8条回复 is five characters, <内容> four, and 很长很 fills the
  // twelve. The link carries the notice's id from xxid, not the reply's own.
  EXPECT_EQ(replies.rfind(Item("xinfo.asp?dick=" + std::to_string(ids[0]), "第8条回复&lt;内容&gt;很长很"), 0), 0u);
  EXPECT_EQ(replies.find("dick=999"), std::string::npos);  // the ninth newest
}

TEST_F(SideColumn, CountsEveryNoticeAndMemberAndNamesTheNewestMember) {
  // Types 1, 1, 2 and 9, none of them approved (the last argument is 0): the counts include
  // pending notices, unlike the recommended list of ggg.
  for (int type : {1, 1, 2, 9}) InsertNotice(Db(), "t", "", type, 0);
  InsertPlainMember(Db(), "first");
  InsertPlainMember(Db(), "newest<member>");
  const std::string stats = ListUnder(Get("/test_frame_side_column.asp").Send().body, "tongji.gif");
  // Types without a notice are still written, with 0. The newest member's name is cut to eight
  // characters and then escaped: "newest", "<" and "m".
  EXPECT_EQ(stats,
            "□ 总计出售信息数：2<br>\r\n□ 总计求购信息数：1<br>\r\n□ 总计出租信息数：0<br>\r\n"
            "□ 总计求租信息数：0<br>\r\n□ 总计求职信息数：0<br>\r\n□ 总计招聘信息数：0<br>\r\n"
            "□ 总计交友信息数：0<br>\r\n□ 总计婚介信息数：0<br>\r\n□ 总计其它信息数：1<br>\r\n"
            "□ 站内总计信息数：4<br>\r\n□ 站内总计会员数：2<br>\r\n"
            "□ 今日新进的会员：newest&lt;m");
}

TEST_F(SideColumn, ASiteWithoutMembersIsWrittenWhole) {
  const std::string body = Get("/test_frame_side_column.asp").Send().body;
  // The name is empty and the cell closes right after the label, so the missing row is not read as
  // an error.
  EXPECT_NE(body.find("□ 今日新进的会员：</td>"), std::string::npos);
  EXPECT_NE(body.find("<a href=\"gbook.asp?ts=0\"><img src=\"image/ju.gif\" width=\"178\" height=\"103\""),
            std::string::npos);
  EXPECT_TRUE(frame_testing::EndsWith(body, "</table>\r\n</body>\r\n</html>\r\n"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(SideColumn, PartnerBoxAndToolsComeFromTheSettings) {
  // The number is written into a script string, so the value tries to end both the string and the
  // script block.
  SetInstallation("PartnerQQ", "12345\"</script>");
  SetInstallation("PartnerEmail", "coop@example.cn<");
  const std::string body = Get("/test_frame_side_column.asp").Send().body;
  const std::string partner = Between(body, "image/ji.gif", "image/min.gif");
  EXPECT_NE(partner.find("<font color=\"#DB0000\">二手信息诚征合作机构：</font><br>\r\n      1、岑南省内<br>\r\n"
                         "      2、服务行业相关<br>\r\n      3、各区市的二手机构<br>"),
            std::string::npos);
  // Decoding the literal must give back the setting as it was, behind its label.
  const auto message = frame_testing::ScriptStrings(Between(partner, "var message=", ";\r\n"));
  ASSERT_EQ(message.size(), 1u);
  EXPECT_EQ(message[0], "联系QQ：12345\"</script>");
  // The block's own end is the single one; the one from the setting must be written in another
  // form.
  EXPECT_EQ(Occurrences(partner, "</script>"), 1u);
  // The e-mail address stands in plain HTML, so it is escaped for HTML and not for a script.
  EXPECT_NE(partner.find("EMAIL：coop@example.cn&lt;</td>"), std::string::npos);

  const std::string tools = ListUnder(body, "min.gif");
  // Sixteen here against fifteen in the member menu: this box gives 网络银行 no page of its own, so
  // without settings its links are alike.
  EXPECT_EQ(Occurrences(tools, "<a href=\"#\" target=\"_blank\">"), 16u);
  EXPECT_NE(tools.find("[<a href=\"#\" target=\"_blank\">万年历</a>] [<a href=\"#\" target=\"_blank\">澄岭地图</a>]"),
            std::string::npos);
}

TEST_F(SideColumn, AdvertisementSlotsLoadFromTheSitesPublicAddress) {
  // Without a public address the column writes no slot at all, rather than a relative link as ggg
  // does.
  EXPECT_EQ(Get("/test_frame_side_column.asp").Send().body.find("ads/ad.asp"), std::string::npos);
  // The setting ends in a slash, and the address expected below has a single one before "ads".
  SetInstallation("SitePublicAddress", "http://www.example.cn/");
  const std::string body = Get("/test_frame_side_column.asp").Send().body;
  const std::string slots = Between(body, "image/ju.gif", "</table>");
  std::size_t at = 0;
  for (const char* adid : {"gg01", "gg02", "gg03"}) {
    // Searching on from the slot before proves the order gg01, gg02, gg03 as well as their
    // presence.
    const auto found = slots.find("<script language=\"JavaScript\" src=\"http://www.example.cn/ads/ad.asp?adid=" +
                                      std::string(adid) + "\"></script>",
                                  at);
    ASSERT_NE(found, std::string::npos) << adid;
    at = found;
  }
}

}  // namespace
}  // namespace tarvenix

// The member's own notice list: rows and their marks, the tool rows, the
// paging and its foot, and what odd page numbers give.
#include <gtest/gtest.h>

#include <string>

#include "pages/manage/manage_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;

// Requests zhang's notice list and looks for exact pieces of its HTML, so a changed blank or
// attribute in the page breaks these tests. Each row has one checkbox named selectedid, and
// counting those counts the rows shown. Titles made by InsertNotices carry their place in the
// list, which shows which rows landed on which page. Rows of li are added where the list must
// prove that it leaves them out.
size_t Occurrences(const std::string& text, std::string_view part) {
  size_t n = 0;
  // The search goes on behind each match, so overlapping matches count once. `part` must not be
  // empty, since the position would then never advance.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The pager when there is nowhere to go: all four entries are grey text and none is a link.
const std::string kGreyPager =
    "<font color=\"#686868\">首页</font>&nbsp;<font color=\"#686868\">上一页</font>&nbsp;"
    "<font color=\"#686868\">下一页</font>&nbsp;<font color=\"#686868\">尾页</font>&nbsp;";

// Sends the list request as zhang and fills the list with notices in a known order.
class OwnNoticeList : public testing::ManageTest {
 protected:
  testing::PageResult List(std::string_view page = {}) {
    testing::PageCall call = Get("/user_xxgl.asp").MemberLogin("zhang", zhang_id);
    // An empty `page` leaves the parameter out, so List("") sends the same request as List().
    if (!page.empty()) call.Query("page", page);
    return call.Send();
  }
  // `n` notices of zhang, published a minute apart, the first one newest.
  void InsertNotices(int n) {
    // Notice 1 gets 10:59 and notice 21 gets 10:39, so the list's newest-first order is the order
    // of the numbers. More than 60 notices would need a negative minute.
    for (int k = 0; k < n; ++k) {
      char fbsj[32];
      std::snprintf(fbsj, sizeof fbsj, "2024-03-05 10:%02d:00", 59 - k);
      InsertNotice("zhang", {{"biaoti", "第" + std::to_string(k + 1) + "条"}, {"fbsj", fbsj}});
    }
  }
};

TEST_F(OwnNoticeList, AMemberWithoutNoticesSeesNoRecordAndEmptyTotals) {
  // Li's notice keeps the table from being empty, so the empty list comes from the filter on the
  // member.
  InsertNotice("li");
  const auto r = List();
  ASSERT_EQ(r.status, 200);
  EXPECT_TRUE(Has(r.body, "<title>信息管理</title>"));
  EXPECT_TRUE(Has(r.body, "<tr><td></td><td><li>没有记录</td></tr>"));
  // With no rows the totals stay blank between their two spaces; they are not written as 0.
  EXPECT_TRUE(Has(r.body, "<td>共有  条记录</td>"));
  EXPECT_TRUE(Has(r.body, "<td>共  页</td>"));
  EXPECT_TRUE(Has(r.body, "<td>现在是第 1 页</td>"));
  EXPECT_TRUE(Has(r.body, kGreyPager));
  EXPECT_EQ(Occurrences(r.body, "name=\"selectedid\""), 0u);
  EXPECT_TRUE(Has(r.body, "<form name=\"thisForm\" method=\"post\" action=\"xinxi_del.asp\">"));
  EXPECT_TRUE(Has(r.body, "法律声明"));  // the footer
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(OwnNoticeList, PagesOfTwentyNumberedFromOneOnEveryPage) {
  // One more than a full page of twenty, which makes the smallest second page.
  InsertNotices(21);
  InsertNotice("li", {{"biaoti", "别人的"}});
  auto r = List();
  EXPECT_EQ(Occurrences(r.body, "name=\"selectedid\""), 20u);
  EXPECT_TRUE(Has(r.body, "<td>共有 21 条记录</td>"));
  EXPECT_TRUE(Has(r.body, "<td>共 2 页</td>"));
  EXPECT_TRUE(Has(r.body, "<font color=\"#686868\">首页</font>&nbsp;<font color=\"#686868\">上一页</font>&nbsp;"
                          "<a href=?page=2>下一页</a>&nbsp;<a href=?page=2>尾页</a>&nbsp;"));
  EXPECT_TRUE(Has(r.body, ">第1条</a>"));
  // Element ids count from 0, so the twentieth row has the number 19.
  EXPECT_TRUE(Has(r.body, "id=\"followImg19\""));
  EXPECT_FALSE(Has(r.body, "第21条"));
  EXPECT_FALSE(Has(r.body, "别人的"));

  r = List("2");
  EXPECT_EQ(Occurrences(r.body, "name=\"selectedid\""), 1u);
  // Both the visible number, from 1, and the element ids, from 0, start again on each page: notice
  // 21 is row 1 with followImg0.
  EXPECT_TRUE(Has(r.body, "<td height=\"22\" align=\"center\">1</td>\r\n    <td><a href=\"xinfo.asp?dick="));
  EXPECT_TRUE(Has(r.body, ">第21条</a>"));
  EXPECT_TRUE(Has(r.body, "<span id=\"followImg0\" style=\"cursor:pointer\" onclick=\"loadThreadFollow(0,5)\">"));
  EXPECT_TRUE(Has(r.body, "<tr id=\"follow0\" style=\"display:none\">"));
  EXPECT_TRUE(Has(r.body, "<td>现在是第 2 页</td>"));
  EXPECT_TRUE(Has(r.body, "<a href=?page=1>首页</a>&nbsp;<a href=?page=1>上一页</a>&nbsp;"
                          "<font color=\"#686868\">下一页</font>&nbsp;<font color=\"#686868\">尾页</font>&nbsp;"));
}

TEST_F(OwnNoticeList, TwentyNoticesAreOnePage) {
  // An exact multiple of the page size must not produce an empty second page, so neither next nor
  // last is a link.
  InsertNotices(20);
  const auto r = List();
  EXPECT_EQ(Occurrences(r.body, "name=\"selectedid\""), 20u);
  EXPECT_TRUE(Has(r.body, kGreyPager));
}

TEST_F(OwnNoticeList, PageNumbersBelowOneShowTheFirstPage) {
  InsertNotices(3);
  for (const char* page : {"0", "-1", "", "1"}) {
    SCOPED_TRACE(page);
    const auto r = List(page);
    EXPECT_EQ(Occurrences(r.body, "name=\"selectedid\""), 3u);
    EXPECT_TRUE(Has(r.body, "<td>现在是第 1 页</td>"));
  }
}

TEST_F(OwnNoticeList, APageBeyondTheLastShowsNoRowsAndLeadsBack) {
  InsertNotices(21);
  // Only two pages exist. Previous is simply 5 - 1 = 4, itself beyond the end, while the
  // first-page link leads back to rows.
  const auto r = List("5");
  EXPECT_EQ(Occurrences(r.body, "name=\"selectedid\""), 0u);
  // The message for no records depends on the total, not on this page being empty.
  EXPECT_FALSE(Has(r.body, "没有记录"));
  EXPECT_TRUE(Has(r.body, "<td>共有 21 条记录</td>"));
  EXPECT_TRUE(Has(r.body, "<td>现在是第 5 页</td>"));
  EXPECT_TRUE(Has(r.body, "<a href=?page=1>首页</a>&nbsp;<a href=?page=4>上一页</a>&nbsp;"
                          "<font color=\"#686868\">下一页</font>&nbsp;<font color=\"#686868\">尾页</font>&nbsp;"));
}

TEST_F(OwnNoticeList, APageThatIsNoNumberEndsTheAnswerAndIsLogged) {
  // Without notices the foot is written up to the page number.
  auto r = List("abc<x>");
  EXPECT_TRUE(Has(r.body, "<td>现在是第 abc&lt;x&gt; 页</td>\r\n        <td>"));
  EXPECT_FALSE(Has(r.body, "首页</font>"));
  EXPECT_FALSE(Has(r.body, "法律声明"));
  // With notices the answer ends after the column headings.
  InsertNotices(1);
  // Once there are rows the number is needed earlier, to find the first row, so the answer breaks
  // off before any row and the foot is not reached.
  r = List("abc");
  EXPECT_TRUE(Has(r.body, "浏览/回复"));
  EXPECT_FALSE(Has(r.body, "第1条"));
  EXPECT_FALSE(Has(r.body, "现在是第"));
  const auto log = ErrorLogEntries();
  // Two requests, one entry each; the text after the prefix is the type mismatch message.
  ASSERT_EQ(log.size(), 2u);
  for (const auto& line : log) EXPECT_EQ(line, "\\user_xxgl: AspClassInit   类型不匹配");
}

TEST_F(OwnNoticeList, RowsShowTheirMarks) {
  // The title contains markup, an ampersand and a quotation mark, so the expected link below shows
  // each of them escaped. With b = 0 the status follows the link directly, without digit pictures.
  const std::string plain = std::to_string(InsertNotice(
      "zhang", {{"biaoti", "<b>标题&\"</b>"}, {"b", 0}, {"zt", 0}, {"yz", 0}, {"llcs", 7}, {"hfcs", 2}}));
  // The value b = 12 is drawn digit by digit: jsq.gif, then 1.gif and 2.gif. The colour is stored
  // without the # that the page puts before it.
  const std::string marked = std::to_string(InsertNotice(
      "zhang", {{"biaoti", "彩色"}, {"a", "FF0000"}, {"b", 12}, {"zt", 1}, {"yz", 1}, {"fbsj", "2023-12-01 08:00:00"}}));
  InsertNotice("zhang", {{"biaoti", "其它状态"}, {"zt", 5}, {"fbsj", "2023-01-01 08:00:00"}});
  const auto r = List();
  const std::string& b = r.body;

  EXPECT_TRUE(Has(b, "<a href=\"xinfo.asp?dick=" + plain + "\" target=\"_blank\">&lt;b&gt;标题&amp;&quot;&lt;/b&gt;</a>"
                                                           "[<font color=\"#005DEA\">未完</font>]</td>"));
  // Views and replies come as llcs/hfcs, here 7/2, and the date loses its zero padding: 2024-03-05
  // becomes 2024-3-5.
  EXPECT_TRUE(Has(b, "<td align=\"center\">7/2</td>\r\n    <td align=\"center\">2024-3-5</td>"));
  EXPECT_TRUE(Has(b, "<a href=\"xinfo.asp?dick=" + marked + "\" target=\"_blank\"><font color=\"#FF0000\">彩色</font></a>"
                                                            "<img src=\"images/num/jsq.gif\"><img src=\"images/num/1.gif\">"
                                                            "<img src=\"images/num/2.gif\">[<font color=\"#d30000\">完成</font>]"));
  // Only zt 0 and 1 have a label; for any other value, here 5, the brackets stay empty.
  EXPECT_TRUE(Has(b, ">其它状态</a>[]</td>"));

  // Approval: the mark and the last tool.
  EXPECT_EQ(Occurrences(b, "<font color=\"#007A00\">√</font>"), 1u);
  // Two crosses for three rows: the plain one, and the third, which sets no yz and so has the
  // column's default.
  EXPECT_EQ(Occurrences(b, "<font color=\"#D30000\">ⅹ</font>"), 2u);
  // On a row with yz = 1 this text takes the place of the link to edit_xinxi_d.asp, so that link
  // must be missing for the marked row.
  EXPECT_EQ(Occurrences(b, "<font color=\"#CC0000\">已验证</font>"), 1u);
  EXPECT_TRUE(Has(b, "MM_openBrWindow('edit_xinxi_d.asp?id=" + plain + "','Sample','toolbar=no,location=no,"
                     "directories=no,status=no,menubar=no,scrollbars=yes,resizable=yes,copyhistory=no,width=210,"
                     "height=150,left=300,top=100')\">使用验证道具</a>"));
  EXPECT_FALSE(Has(b, "edit_xinxi_d.asp?id=" + marked));

  // The other tools of a row.
  EXPECT_TRUE(Has(b, "<a href=\"xinxi_del.asp?selectedid=" + plain + "\"><font color=\"#D30000\">删除</font></a>"));
  EXPECT_TRUE(Has(b, "<a href=\"edit_xinxi.asp?id=" + plain + "\">修改</a>"));
  EXPECT_TRUE(Has(b, "'edit_xinxi_a.asp?id=" + plain + "','Sample','toolbar=no,location=no,directories=no,status=no,"
                     "menubar=no,scrollbars=yes,resizable=yes,copyhistory=no,width=200,height=150"));
  EXPECT_TRUE(Has(b, "'edit_xinxi_b.asp?id=" + plain + "','Sample'"));
  EXPECT_TRUE(Has(b, "'edit_xinxi_c.asp?id=" + plain + "','Sample'"));
  // The checkbox and the delete link above both send the id as selectedid, the one parameter
  // xinxi_del.asp reads from either a form or a query.
  EXPECT_TRUE(Has(b, "<input type=\"checkbox\" name=\"selectedid\" value=\"" + plain + "\">"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(OwnNoticeList, NewestFirstAndFewerPinDaysFirstAtTheSameTime) {
  InsertNotice("zhang", {{"biaoti", "旧的"}, {"fbsj", "2024-01-01 08:00:00"}});
  // Both pinned notices take the fixture's default time, so fbsj cannot order them and b decides:
  // 1 comes before 5.
  InsertNotice("zhang", {{"biaoti", "置顶多"}, {"b", 5}});
  InsertNotice("zhang", {{"biaoti", "置顶少"}, {"b", 1}});
  const std::string b = List().body;
  // The positions in the HTML stand for the order of the rows; the smaller one is higher on the
  // page.
  EXPECT_LT(b.find("置顶少"), b.find("置顶多"));
  EXPECT_LT(b.find("置顶多"), b.find("旧的"));
}

TEST_F(OwnNoticeList, WithoutTheMemberStateTheVisitorGoesToLogin) {
  const auto r = Get("/user_xxgl.asp").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
}

}  // namespace
}  // namespace tarvenix

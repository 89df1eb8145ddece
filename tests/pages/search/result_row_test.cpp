// The result row: its cells from the stored notice, what it shows when a
// category or city row is gone, and values a member typed written as text.
#include "search_fixture.h"

namespace tarvenix {
namespace {

using search_testing::ListedIds;
using search_testing::Notice;
using search_testing::ResultRows;

// Tests describe a notice by the fields that matter to them; the remaining ones come from the
// defaults of Notice, such as the name 张三 and the date 2024-3-5 expected below.
class ResultRow : public search_testing::SearchTest {
 protected:
  // The one row the keyword search lists for a notice of its own.
  std::string RowOf(const Notice& notice) {
    AddNotice(notice);
    // Searches by the notice's full title and takes the first row listed. A test that calls this
    // repeatedly needs titles that do not contain one another, or rows that are alike in what it
    // checks.
    const testing::PageResult r = Post("/search1.asp").Form("key", notice.biaoti).Send();
    const std::string rows = ResultRows(r.body);
    const auto start = rows.find("<tr bgcolor=\"f5f5f5\">");
    // Gives an empty string when no row is listed, so a comparison with the expected text fails
    // instead of substr throwing.
    if (start == std::string::npos) return {};
    // The 5 is the length of "</tr>", so the returned row includes its closing tag.
    return rows.substr(start, rows.find("</tr>", start) + 5 - start);
  }
  // The text of the row's cell `n` (1 to 6), tags included.
  static std::string Cell(const std::string& row, int n) {
    std::size_t at = 0;
    // Searching from at + 1 steps past the cell found before. The row opens with "<tr", so
    // starting at 1 cannot miss the first cell.
    for (int i = 0; i < n; ++i) at = row.find("<td", at + 1);
    const auto open_end = row.find('>', at) + 1;
    return row.substr(open_end, row.find("</td>", open_end) - open_end);
  }
};

TEST_F(ResultRow, WritesTheSixCellsOfTheNotice) {
  // A second notice with another title shows that the search picks by keyword and does not just
  // list what is there.
  AddNotice({.biaoti = "别的"});
  const std::string row = RowOf({.biaoti = "二手电脑", .class2 = 2, .shi = "246", .jiage = 150});
  // Read after RowOf, whose insert is the latest one, to get the id that the row's link must
  // carry.
  const std::string id = std::to_string(Db().LastInsertId());
  EXPECT_EQ(row,
            "<tr bgcolor=\"f5f5f5\">\r\n"
            "<td bgcolor=\"#FFFFFF\" align=\"left\" height=\"27\" background=\"image/22.gif\">"
            "[<a href=\"info.asp?class1=1&class2=2&dick=2\"><font color=\"#DB0000\">笔记本电脑</font></a>]→"
            "<a target=\"_blank\" href=xinfo.asp?dick=" + id + " title=\"张三发布于3月5日\">二手电脑</a></td>\r\n"
            "<td width=\"8%\" bgcolor=\"#FAFAFA\" height=\"27\" background=\"image/22.gif\">"
            "<div align=\"center\">150</div></td>\r\n"
            "<td width=\"8%\" bgcolor=\"#FFFFFF\" height=\"27\" background=\"image/22.gif\">"
            "<div align=\"center\"><font color=\"#353535\">榆坪市</font></div></td>\r\n"
            "<td width=\"16%\" align=\"center\" bgcolor=\"#FAFAFA\" height=\"27\" background=\"image/22.gif\">"
            "<font color=\"#353535\"><font color=\"#353535\">2024-3-5</font></font></td>\r\n"
            "<td width=\"6%\" align=\"center\" bgcolor=\"#ffffff\" height=\"27\" background=\"image/22.gif\">"
            "<font color=\"#0066FF\">未完</font></td>\r\n"
            "<td width=\"9%\" align=\"center\" bgcolor=\"#FAFAFA\" height=\"27\" background=\"image/22.gif\">"
            "<font color=\"#414141\">无限期</font></td>\r\n"
            "</tr>");
}

TEST_F(ResultRow, PriceTitleDealAndValidityCells) {
  // Each case names the cell it looks at. Validity is counted in whole calendar days: a notice
  // expiring today is already shown as expired, 1 to 90 days show the days left, and from 91 the
  // cell reads 无限期. For the state, 1 is completed and 2 leaves the cell empty. A price of 0
  // becomes 面 议, while -5 is written as stored.
  struct {
    std::string name;
    Notice notice;
    int cell;
    std::string expected;
  } cases[] = {
      {"price to be agreed", {.biaoti = "价一", .jiage = 0}, 2, "<div align=\"center\">面 议</div>"},
      {"negative price as stored", {.biaoti = "价二", .jiage = -5}, 2, "<div align=\"center\">-5</div>"},
      {"fractional price", {.biaoti = "价三", .jiage = 12.5}, 2, "<div align=\"center\">12.5</div>"},
      {"completed", {.biaoti = "状一", .zt = 1}, 5, "<font color=\"#db0000\">完成</font>"},
      {"other state", {.biaoti = "状二", .zt = 2}, 5, ""},
      {"expires later today", {.biaoti = "期一", .dqsj = LocalTime("+0 seconds")}, 6,
       "<font color=\"#414141\">已失效</font>"},
      {"expired", {.biaoti = "期二", .dqsj = LocalTime("-3 days")}, 6, "<font color=\"#414141\">已失效</font>"},
      {"expires tomorrow", {.biaoti = "期三", .dqsj = LocalTime("+1 day")}, 6, "<font color=\"#414141\">剩1</b>天</font>"},
      {"90 days", {.biaoti = "期四", .dqsj = LocalTime("+90 days")}, 6, "<font color=\"#414141\">剩90</b>天</font>"},
      {"91 days", {.biaoti = "期五", .dqsj = LocalTime("+91 days")}, 6, "<font color=\"#414141\">无限期</font>"},
      {"published today", {.biaoti = "今一", .fbsj = LocalTime("+0 seconds")}, 4,
       "<font color=\"#353535\"><font color=\"#DB0000\">今天</font><img src=\"images/new.gif\" border=\"0\"></font>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows from earlier cases stay in the table; the differing titles keep them out of this case's
    // search.
    EXPECT_EQ(Cell(RowOf(c.notice), c.cell), c.expected);
  }
}

TEST_F(ResultRow, TitlesShowTheirFirstSeventeenCharacters) {
  // The limit counts characters and not bytes: seventeen of these take 51 bytes in UTF-8, three
  // each.
  const std::string thirty = "一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉";
  const std::string seventeen = "一二三四五六七八九十甲乙丙丁戊己庚";
  // The closing tag directly after the seventeenth character shows that no ellipsis or other mark
  // is added to a shortened title.
  EXPECT_NE(RowOf({.biaoti = thirty}).find(">" + seventeen + "</a></td>"), std::string::npos);
  // The short title is the beginning of the long one, so with both stored a search for it would
  // match two notices.
  Db().Execute("DELETE FROM xinxi");
  EXPECT_NE(RowOf({.biaoti = seventeen}).find(">" + seventeen + "</a></td>"), std::string::npos);
}

TEST_F(ResultRow, WhatAMemberTypedIsWrittenAsText) {
  const std::string row = RowOf({.biaoti = "<b>x</b>&amp;", .name = "王\"五> x='1'"});
  // The title already holds "&amp;", which must become "&amp;amp;" so that the reader sees what
  // was typed. The double quote is escaped because the name stands in a double-quoted attribute;
  // the apostrophes can stay as they are there.
  EXPECT_NE(row.find("title=\"王&quot;五&gt; x='1'发布于3月5日\">&lt;b&gt;x&lt;/b&gt;&amp;amp;</a>"),
            std::string::npos)
      << row;
  EXPECT_EQ(row.find("<b>"), std::string::npos);
}

TEST_F(ResultRow, RowsOfGoneCategoriesAndCitiesStayWholeAndPointAtTheNoticesCategory) {
  // Four notices, each pointing at something that is absent: an unknown city, an empty city, an
  // unknown sub-category and an unknown top category.
  const int64_t no_city = AddNotice({.biaoti = "城没了", .shi = "999"});
  const int64_t empty_city = AddNotice({.biaoti = "城空", .shi = ""});
  const int64_t no_sub = AddNotice({.biaoti = "子类没了", .class1 = 5, .class2 = 99});
  const int64_t no_top = AddNotice({.biaoti = "大类没了", .class1 = 77, .class2 = 3});  // newest: the first row
  const testing::PageResult r = Get("/search1.asp").Send();
  // Newest first, with all four present: a missing category or city must not drop a notice from
  // the list.
  EXPECT_EQ(ListedIds(r.body), (std::vector<int64_t>{no_top, no_sub, empty_city, no_city}));
  const std::string rows = ResultRows(r.body);
  // The link keeps the notice's own class1 of 77 although no such category exists, and the name
  // comes from sub-category 3, which does.
  EXPECT_NE(rows.find("[<a href=\"info.asp?class1=77&class2=3&dick=2\"><font color=\"#DB0000\">大家电</font></a>]→"),
            std::string::npos);
  // Without its sub-category the link has an empty class2 and no name, but class1 is still the
  // notice's 5.
  EXPECT_NE(rows.find("[<a href=\"info.asp?class1=5&class2=&dick=2\"><font color=\"#DB0000\"></font></a>]→"),
            std::string::npos);
  // The unknown city 999 and the empty one both give an empty city cell, hence two.
  EXPECT_EQ(search_testing::Occurrences(rows, "<div align=\"center\"><font color=\"#353535\"></font></div>"), 2u);
  EXPECT_NE(r.body.find("</BODY></HTML>"), std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}

// The sub-categories and cities are kept between pages: a renamed or
// removed one shows on the very next search.
TEST_F(ResultRow, ASubCategoryOrCityRenamedOrRemovedShowsOnTheNextSearch) {
  // Each call adds another notice with the same title, category and city, so the cells checked are
  // alike whichever of them is listed first.
  const auto row = [&] { return RowOf({.biaoti = "改名", .class2 = 2, .shi = "246"}); };
  std::string shown = row();
  EXPECT_NE(Cell(shown, 1).find(">笔记本电脑</font>"), std::string::npos);
  EXPECT_NE(Cell(shown, 3).find(">榆坪市</font>"), std::string::npos);
  // Changed by plain SQL, with no page involved that could drop the kept names. The next search
  // has to notice the change by itself.
  Db().Execute("UPDATE class2 SET class2 = '上网本' WHERE id = 2");
  Db().Execute("UPDATE shi SET shi = '新榆坪' WHERE id = 246");
  shown = row();
  EXPECT_NE(Cell(shown, 1).find("class2=2&dick=2\"><font color=\"#DB0000\">上网本</font>"), std::string::npos);
  EXPECT_NE(Cell(shown, 3).find(">新榆坪</font>"), std::string::npos);
  Db().Execute("DELETE FROM class2 WHERE id = 2");
  Db().Execute("DELETE FROM shi WHERE id = 246");
  shown = row();
  // A removed sub-category looks the same as one that never existed: empty in the link and in the
  // name. A stale copy would still show 上网本.
  EXPECT_NE(Cell(shown, 1).find("class2=&dick=2\"><font color=\"#DB0000\"></font>"), std::string::npos);
  EXPECT_NE(Cell(shown, 3).find("<font color=\"#353535\"></font>"), std::string::npos);
}

TEST_F(ResultRow, TheSameNoticeGivesTheSameRowOnEveryPage) {
  AddNotice({.biaoti = "同一行", .leixing = 6, .zt = 1});
  std::vector<std::string> rows;
  // Reaches the same notice by keyword, by type and by region, through three pages and both
  // request methods.
  for (testing::PageCall call : {Post("/search1.asp").Form("key", "同一行"), Get("/search.asp").Query("leixing", "6"),
                                 Get("/dusearch.asp").Query("sheng", "19").Query("shi", "245")}) {
    rows.push_back(ResultRows(call.Send().body));
  }
  // Three empty results would also be equal, so the first is checked for content before the
  // comparisons mean anything.
  EXPECT_FALSE(rows[0].empty());
  EXPECT_EQ(rows[1], rows[0]);
  EXPECT_EQ(rows[2], rows[0]);
}

}  // namespace
}  // namespace tarvenix

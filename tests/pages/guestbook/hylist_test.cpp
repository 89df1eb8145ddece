// The announcement and news list: 25 to a page, newest first, the page
// number rounded and bounded, the kind labels, the cut and highlighted
// titles, and the answers that end early.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Requests hylist.asp over rows inserted by each test and looks for exact pieces of the returned
// HTML. NewsList supplies the inserts and the request, and NewsListPage runs them over a table of
// page values. Two texts mark how far an answer got: the column title comes before the rows and
// the footer link after them, so a test can tell a complete answer from one that stopped early.
constexpr std::string_view kFooterLink = "客户留言";
constexpr std::string_view kColumnTitle = "发布日期</span>";

bool Has(const std::string& body, std::string_view part) { return body.find(part) != std::string::npos; }

// Counts matches that do not overlap, since each search resumes behind the last match: "aa" occurs
// twice in "aaaa". The part must not be empty, or the search would stay at one position and never
// end.
std::size_t Occurrences(const std::string& body, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = body.find(part); at != std::string::npos; at = body.find(part, at + part.size())) ++n;
  return n;
}

// Builds the pager line the page must contain, with its three numbers in red. Pager(60, 3, 1)
// stands for 60 records on 3 pages with the first one shown.
std::string Pager(int records, int pages, int page) {
  auto red = [](int n) { return "<font color=\"#db0000\">" + std::to_string(n) + "</font>"; };
  return "共有" + red(records) + "条记录 分" + red(pages) + "页显示/当前第" + red(page) + "页";
}

class NewsList : public testing::SiteTest {
 protected:
  void AddItem(std::string_view biaoti, int leixing = 0, int te = 0) {
    Db().Execute(
        "INSERT INTO gonggao (biaoti, neirong, te, data, leixing) VALUES (?, '内容', ?, '2024-05-01 08:00:00', ?)",
        {std::string(biaoti), te, leixing});
  }
  // Items "条目1" (oldest) to "条目<n>".
  void AddItems(int n) {
    // Inserting in ascending order makes the highest number the newest item, so page 1 of 60 items
    // starts with 60.
    for (int k = 1; k <= n; ++k) AddItem("条目" + std::to_string(k) + "号");
  }
  // The value goes into the query string as given. An empty page still sends "page=", unlike a
  // request without any query, and the page treats the two differently.
  std::string List(std::string_view page) {
    return Get("/hylist.asp").RawQuery("page=" + std::string(page)).Send().body;
  }
};

struct PageCase {
  const char* name;
  const char* page;
  // The page number the pager must report after rounding and bounding, not the one asked for.
  int shown;
  int newest_item;  // the first row's item
  friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
};

class NewsListPage : public NewsList, public ::testing::WithParamInterface<PageCase> {};

TEST_P(NewsListPage, RoundsAndBoundsThePageNumber) {
  const PageCase& c = GetParam();
  AddItems(60);
  const std::string body = List(c.page);
  EXPECT_TRUE(Has(body, Pager(60, 3, c.shown))) << c.page;
  // Sixty items fill two pages of 25 and leave 10 for the third.
  const int rows = c.shown == 3 ? 10 : 25;
  EXPECT_EQ(Occurrences(body, "]→<a"), static_cast<std::size_t>(rows));
  EXPECT_TRUE(Has(body, ">条目" + std::to_string(c.newest_item) + "号</a>"));
  // The next newer item must be missing, which pins the page's upper edge: page 2 starts at 60 -
  // 25 = 35, so item 36 belongs to page 1.
  EXPECT_FALSE(Has(body, ">条目" + std::to_string(c.newest_item + 1) + "号</a>"));
  EXPECT_TRUE(Has(body, kFooterLink));
  EXPECT_EQ(ErrorLog(), "");
}

// Halves go to the even neighbour: 2.5 becomes 2, where rounding up would give 3. 3.5 becomes 4,
// which lies past the end and is brought back to 3. Zero and negative numbers show page 1 and log
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, NewsListPage,
                         ::testing::Values(PageCase{"first", "1", 1, 60}, PageCase{"third", "3", 3, 10},
                                           PageCase{"beyond", "99", 3, 10}, PageCase{"zero", "0", 1, 60},
                                           PageCase{"negative", "-2", 1, 60},
                                           PageCase{"half_to_even_down", "2.5", 2, 35},
                                           PageCase{"half_to_even_up", "3.5", 3, 10}),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST_F(NewsList, PagerLinksGoEitherSideOfTheCurrentPage) {
  AddItems(60);
  const std::string body = List("3");
  EXPECT_TRUE(Has(body, "<a href=\"hylist.asp\">首页</a>"));
  EXPECT_TRUE(Has(body, "<a href=\"hylist.asp?page=2\">上一页</a>"));
  // The next link is the current page plus one even on the last page; following it shows page 3
  // again, because numbers past the end are bounded.
  EXPECT_TRUE(Has(body, "<a href=\"hylist.asp?page=4\">下一页</a>"));
  EXPECT_TRUE(Has(body, "<a href=\"hylist.asp?page=3\">尾页</a>"));
}

TEST_F(NewsList, LabelsKindsAndCutsAndHighlightsTitles) {
  // Thirty-one characters of three UTF-8 bytes each, one more than the list shows. Dropping the
  // last three bytes below therefore removes exactly the final 末 and leaves 30 whole characters.
  const std::string long_title = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十末";
  AddItem("公告<b>甲</b>", 0, 0);
  AddItem(long_title, 1, 1);
  // The te value decides how a title appears: 0 plain, 1 wrapped in the STYLE7 span, and with 2
  // the title must not appear at all.
  AddItem("无字标题", 1, 2);
  const std::string body = Get("/hylist.asp").Send().body;
  EXPECT_TRUE(Has(body, "[<font color=\"#0000FF\">本站公告</font>]→"));
  EXPECT_TRUE(Has(body, ">公告&lt;b&gt;甲&lt;/b&gt;</a>"));
  EXPECT_TRUE(Has(body, "[<font color=\"#db0000\">行业信息</font>]→"));
  EXPECT_TRUE(Has(body, "<span class=\"STYLE7\">" + long_title.substr(0, long_title.size() - 3) + "</span></a>"));
  EXPECT_FALSE(Has(body, "十末"));
  EXPECT_FALSE(Has(body, "无字标题"));
  EXPECT_TRUE(Has(body, "'offer','width=450,height=250"));
  EXPECT_LT(body.find("STYLE7\">一二"), body.find("公告&lt;"));  // newest first, both kinds mixed
}

TEST_F(NewsList, EmptyTableSaysSoAndCountsNothing) {
  const std::string body = Get("/hylist.asp").Send().body;
  EXPECT_TRUE(Has(body, "该类别中暂无任何信息！"));
  // No records means zero pages, not one empty page, and the answer still runs on to the footer.
  EXPECT_TRUE(Has(body, "共有<font color=\"#db0000\">0</font>条记录 分<font color=\"#db0000\">0</font>页"));
  EXPECT_TRUE(Has(body, kFooterLink));
}

TEST_F(NewsList, LettersEndTheAnswerAfterTheColumnTitles) {
  AddItems(3);
  // An empty value ends the answer just as letters do, whereas "0" and "-2" are numbers and get
  // bounded instead.
  for (const char* page : {"abc", ""}) {
    const std::string body = List(page);
    EXPECT_TRUE(Has(body, kColumnTitle)) << page;
    EXPECT_FALSE(Has(body, "条目")) << page;
    EXPECT_FALSE(Has(body, kFooterLink)) << page;
  }
  // One entry for each of the two requests.
  EXPECT_EQ(ErrorLogEntries().size(), 2u);
}

TEST_F(NewsList, NoProvinceEndsTheAnswerInsideTheSearchBand) {
  AddItems(3);
  Db().Execute("DELETE FROM sheng");
  const std::string body = Get("/hylist.asp").Send().body;
  // Without rows in sheng the answer stops with this message before the column titles. That is a
  // regular outcome, so the error log stays empty although three items exist.
  EXPECT_TRUE(Has(body, "请先添加栏目。"));
  EXPECT_FALSE(Has(body, kColumnTitle));
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix

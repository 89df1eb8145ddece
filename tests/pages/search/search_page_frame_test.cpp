// The frame of the three search pages: their own head and its small
// differences, the header, left column and footer around the results, what
// a failing step leaves, the request guard in front, and one answer over
// real HTTP.
#include <regex>
#include <set>

#include "search_fixture.h"

namespace tarvenix {
namespace {

using search_testing::ListedIds;

using SearchFrame = search_testing::SearchTest;

// Checks what surrounds the search results and what remains of a page when something goes wrong.
// The tests look for known pieces of markup in the body, compare their positions to prove the
// order, and read the error log or the SqlIn table for the side effects. One group removes the
// settings or the database to see where the output stops; the last two tests fetch the files that
// a page names and repeat a search over a live server.
TEST_F(SearchFrame, EachPageWritesItsOwnHeadThenTheFrameAroundTheResults) {
  // body_rule says whether the head has a style rule for the body margins. search.asp has none and
  // sets the margins in its body tag; it also starts without a line break.
  struct {
    std::string path;
    std::string start;
    std::string body_tag;
    bool body_rule;
    std::string left_cell;
  } cases[] = {
      {"/search1.asp", "\r\n<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<HTML><HEAD><TITLE>",
       "</HEAD>\r\n<BODY>\r\n", true, "<td width=\"214\" valign=\"top\" background=\"img/gggbg.jpg\">"},
      {"/search.asp", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<HTML><HEAD><title>",
       "</HEAD>\r\n<BODY leftMargin=0 topMargin=0>\r\n", false,
       "<td width=\"214\" height=\"62\" valign=\"top\" background=\"img/gggbg.jpg\">"},
      {"/dusearch.asp", "\r\n<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<HTML><HEAD><TITLE>",
       "</HEAD>\r\n<BODY>\r\n", true, "<td width=\"214\" valign=\"top\" background=\"img/gggbg.jpg\">"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const testing::PageResult r = Get(c.path).Send();
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.body.starts_with(c.start));
    EXPECT_NE(r.body.find("澄岭信息网-信息搜索/分类-澄岭二手信息,澄岭分类信息,榆坪二手信息,苇汀二手信息,枫垣二手信息,"
                          "桐渚二手信息,征婚,交友,求租,出租,二手房"),
              std::string::npos);
    const std::size_t own_body = r.body.find(c.body_tag);
    ASSERT_NE(own_body, std::string::npos);
    // One comparison covers both outcomes: a missing rule gives npos, which is never less than
    // own_body, so the result is false just as for a rule that comes too late.
    EXPECT_EQ(r.body.find("body {\r\n\tmargin-left: 0px;") < own_body, c.body_rule);
    EXPECT_NE(r.body.find("charset=gb2312"), std::string::npos);

    // In order: the own head, the header's document, the wrapper with the
    // left column, the band, the results, the footer.
    const std::size_t header = r.body.find("<b><font color=\"#ccff00\">性质搜索：</font></b>");
    const std::size_t left = r.body.find(c.left_cell);
    const std::size_t recommended = r.body.find("ads/ad.asp?adid=ggg02");
    const std::size_t band = r.body.find("<form name=\"myform\"");
    const std::size_t results = r.body.find("<span class=\"style1\">信息标题</span>");
    const std::size_t footer = r.body.find("法律声明：");
    EXPECT_LT(own_body, header);
    EXPECT_LT(header, left);
    EXPECT_LT(left, recommended);
    EXPECT_LT(recommended, band);
    EXPECT_LT(band, results);
    EXPECT_LT(results, footer);
    // npos is the largest value, so a missing footer would pass the comparison above. A missing
    // earlier piece already fails, as nothing is greater than npos.
    EXPECT_NE(footer, std::string::npos);
    EXPECT_TRUE(r.body.ends_with("<td width=\"769\"></td>\r\n</tr>\r\n</tbody>\r\n</table>\r\n</BODY></HTML>\r\n"));
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(SearchFrame, AKeywordWithMarkupComesBackAsText) {
  AddNotice({.biaoti = "卖<script>"});
  const testing::PageResult r = Post("/search1.asp").Form("key", "<script>alert(\"x\")</script>").Send();
  EXPECT_EQ(r.body.find("<script>alert"), std::string::npos);
  // The link holds the keyword percent-encoded, so its quotes and angle brackets cannot end the
  // href.
  EXPECT_NE(search_testing::ReadPagerLinks(r.body).first.find("&key=%3Cscript%3Ealert%28%22x%22%29%3C%2Fscript%3E"),
            std::string::npos);
  const testing::PageResult found = Post("/search1.asp").Form("key", "<script>").Send();
  EXPECT_EQ(ListedIds(found.body).size(), 1u);
  // The keyword is matched as typed against the stored title, and the escaping happens when the
  // title is written.
  EXPECT_NE(found.body.find(">卖&lt;script&gt;</a>"), std::string::npos);
}

TEST_F(SearchFrame, AKeywordHoldingAGuardWordIsSearchedWhenPostedAndInThePagerLink) {
  // The parentheses are guard words anywhere but in the keyword, which the
  // pager carries as the form posted it.
  const int64_t phone = AddNotice({.biaoti = "iPhone(港版)电脑"});
  // One notice fits on one page, yet the pager still writes a "下一页" link, which the next steps
  // rely on.
  const testing::PageResult posted = Post("/search1.asp").Form("key", "iPhone(港版)").Send();
  EXPECT_EQ(ListedIds(posted.body), std::vector<int64_t>{phone});
  const std::string next = search_testing::ReadPagerLinks(posted.body).next;
  // On an empty link find returns npos, and npos + 1 wraps to 0, so the test would go on with an
  // empty query.
  ASSERT_FALSE(next.empty());
  const testing::PageResult followed = Get("/search1.asp").RawQuery(next.substr(next.find('?') + 1)).Send();
  EXPECT_NE(followed.body.find("<!DOCTYPE"), std::string::npos);
  EXPECT_EQ(followed.body.find("SQL防注入"), std::string::npos);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn"), 0);
  // The pager's other keys are still guarded.
  const testing::PageResult guarded = Get("/search1.asp").RawQuery("page=2&class1=1)&key=iPhone").Send();
  EXPECT_EQ(guarded.body.find("<!DOCTYPE"), std::string::npos);
  // A refused request leaves one row that names the offending key in SqlIn_CS, and nothing of the
  // page is written. A refusal is not an error, so the log stays empty.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn WHERE SqlIn_CS = 'class1'"), 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(SearchFrame, WithoutSettingsThePageEndsAfterItsOwnHeadWithOneLogLine) {
  // The page's own head does not need the settings, so it is still written; the header that
  // follows it is the first piece missing.
  Db().Execute("DELETE FROM config");
  const testing::PageResult r = Get("/search.asp").Query("leixing", "1").Send();
  EXPECT_TRUE(r.body.ends_with("</HEAD>\r\n<BODY leftMargin=0 topMargin=0>\r\n"));
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  EXPECT_EQ(ErrorLogEntries()[0].rfind("\\search: AspClassInit   ", 0), 0u);
}

TEST_F(SearchFrame, WithoutTheDatabaseNothingOfThePageIsWritten) {
  std::filesystem::remove(DatabaseFile());
  const testing::PageResult r = Get("/dusearch.asp").Query("sheng", "19").Query("shi", "245").Send();
  // Unlike the case without settings, not even the page's own head appears.
  EXPECT_EQ(r.body.find("<!DOCTYPE"), std::string::npos);
  EXPECT_EQ(r.body.find("共有"), std::string::npos);
}

TEST_F(SearchFrame, EveryPictureAndStyleSheetItNamesIsServed) {
  // The default fbsj is a fixed past date, which would leave images/new.gif out of the page.
  AddNotice({.fbsj = LocalTime("+0 seconds")});  // today's notices carry the new-notice picture
  const std::string body = Get("/search1.asp").Send().body;
  // Matches quoted relative paths with these endings; a full address does not fit because ":" is
  // outside the character set, and links to .asp pages are passed over.
  const std::regex reference(R"re((?:src|background|href)="([A-Za-z0-9_/]+\.(?:gif|jpg|css|CSS))")re");
  std::set<std::string> files;
  for (std::sregex_iterator it(body.begin(), body.end(), reference), end; it != end; ++it) files.insert((*it)[1]);
  // Without these names the loop below would pass on an empty set, for instance if the pattern
  // stopped matching.
  for (const char* own : {"image/style.css", "1.CSS", "img/gggbg.jpg", "images/line2.jpg", "image/22.gif",
                          "images/new.gif"}) {
    EXPECT_EQ(files.count(own), 1u) << own;
  }
  for (const std::string& file : files) EXPECT_EQ(Get("/" + file).Send().status, 200) << file;
}

TEST_F(SearchFrame, AnswersOverHttpInGbk) {
  const int64_t id = AddNotice({.biaoti = "出售旧电脑", .shi = "248"});
  testing::LiveServer server(host());
  const testing::PageResult r =
      Get("/dusearch.asp").Query("sheng", "19").Query("shi", "248").Query("key", "旧电脑").SendOverHttp(server);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(ListedIds(r.body), std::vector<int64_t>{id});
  // The test looks at the raw bytes because body compares equal to the literals of this source. In
  // UTF-8 出售 would be E5 87 BA E5 94 AE, and this search would fail.
  EXPECT_NE(r.raw_body.find("\xB3\xF6\xCA\xDB"), std::string::npos);  // 出售 in GBK
  EXPECT_EQ(search_testing::ReadFooter(r.body).records, 1);
}

}  // namespace
}  // namespace tarvenix

// The notice list: its modes, 25 notices a page newest first, the pager,
// the rows, and the daily end of past pins.
#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "includes/view_flusher.h"
#include "pages/browse/browse_fixture.h"

namespace tarvenix::testing {
namespace {

// Drives the notice list through whole requests and reads the returned HTML. Tests insert notices,
// ask for a list by mode and page, then compare the row ids found by Listed and the pager text
// built by Grey, Link and Figures. Those builders copy the markup exactly, so joining their
// results also checks the order of neighbouring items. Further tests cover bad input, the search
// form, a full row and a list asked for again after a view. Several plant a pinned notice from
// yesterday, because its column b tells whether the page ran to its end.
constexpr std::string_view kHeadingEnd = "<span class=\"style1\">有效期</span></td>\r\n</tr>\r\n<tr>\r\n";
constexpr std::string_view kNothingListed = "还没有添加信息！";

std::string Grey(std::string_view label) { return "<font color=\"#767676\">" + std::string(label) + "</font>&nbsp;"; }
// The tag closes straight after the query, so a match proves that no further key follows.
std::string Link(std::string_view query, std::string_view label) {
  return "<a href=?" + std::string(query) + ">" + std::string(label) + "</a>&nbsp;";
}
// The page is text of its own and is not derived from the page count, since a request past the end
// shows the number asked for.
std::string Figures(int64_t records, int64_t pages, std::string_view page) {
  return "<b>共有&nbsp;<font color=\"#C95100\">" + std::to_string(records) + "</font>&nbsp;条记录</b></td>\r\n" +
         "<td width=\"126\" align=\"center\"><b>共 <font color=\"#C95100\">" + std::to_string(pages) +
         "</font> 页</b></td>\r\n" + "<td width=\"118\" align=\"center\"><b>现在是第 <font color=\"#C95100\">" +
         std::string(page) + "</font> 页</b>";
}

class NoticeList : public BrowseTest {
 protected:
  // Notice ids of the rows, in the order written.
  static std::vector<int64_t> Listed(const std::string& body) {
    std::vector<int64_t> ids;
    // The space after the digits belongs to the match: in a row's title link the id is followed by
    // a space and the title attribute. Static, so the pattern is compiled once.
    static const std::regex link("href=xinfo\\.asp\\?dick=(\\d+) ");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), link); it != std::sregex_iterator(); ++it)
      ids.push_back(std::stoll((*it)[1]));
    return ids;
  }
  // `count` approved notices of category 1 / sub-category 1, oldest first.
  std::vector<int64_t> InsertNotices(int count, Columns columns = {}) {
    // The ids come back oldest first, the reverse of the list's order, so the last element is
    // expected at the top of page one.
    std::vector<int64_t> ids;
    for (int i = 0; i < count; ++i) ids.push_back(InsertNotice(columns));
    return ids;
  }
  PageResult List(std::initializer_list<std::pair<std::string_view, std::string_view>> query) {
    PageCall call = Get("/info.asp");
    for (const auto& [key, value] : query) call.Query(key, value);
    return call.Send();
  }
};

TEST_F(NoticeList, PagesThroughACategoryNewestFirstTwentyFiveAPage) {
  const std::vector<int64_t> ids = InsertNotices(60);
  // Neither these three unapproved notices nor the two of category 5 may reach the total. 60
  // records at 25 a page make 3 pages: ids 59 to 35, 34 to 10, and 9 to 0.
  InsertNotices(3, {{"yz", 0}});
  InsertNotices(2, {{"class1", 5}, {"class2", 3}});

  const PageResult first = List({{"class1", "1"}, {"dick", "1"}});
  const std::vector<int64_t> shown = Listed(first.body);
  ASSERT_EQ(shown.size(), 25u);
  EXPECT_EQ(shown.front(), ids[59]);
  EXPECT_EQ(shown.back(), ids[35]);
  EXPECT_TRUE(Has(first.body, Figures(60, 3, "1")));
  // On the first page the two backward items are plain grey text and the forward ones are links.
  // The unused class2 is still carried, with an empty value.
  EXPECT_TRUE(Has(first.body, Grey("首页") + Grey("上一页") + Link("page=2&class1=1&class2=&dick=1", "下一页") +
                                  Link("page=3&class1=1&class2=&dick=1", "尾页")));

  const PageResult second = List({{"class1", "1"}, {"dick", "1"}, {"page", "2"}});
  EXPECT_EQ(Listed(second.body).front(), ids[34]);
  EXPECT_TRUE(Has(second.body, Link("page=1&class1=1&class2=&dick=1", "首页") +
                                   Link("page=1&class1=1&class2=&dick=1", "上一页") +
                                   Link("page=3&class1=1&class2=&dick=1", "下一页")));

  const PageResult last = List({{"class1", "1"}, {"dick", "1"}, {"page", "3"}});
  const std::vector<int64_t> rest = Listed(last.body);
  ASSERT_EQ(rest.size(), 10u);
  EXPECT_EQ(rest.back(), ids[0]);
  EXPECT_TRUE(Has(last.body, Figures(60, 3, "3")));
  EXPECT_TRUE(Has(last.body, Link("page=1&class1=1&class2=&dick=1", "首页") +
                                 Link("page=2&class1=1&class2=&dick=1", "上一页") + Grey("下一页") + Grey("尾页")));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(NoticeList, TwentyFiveNoticesAreOnePageAndTheTwentySixthStartsTheSecond) {
  // Exactly 25 must not open an empty second page. One more notice pushes the oldest, ids[0], onto
  // page 2.
  const std::vector<int64_t> ids = InsertNotices(25);
  PageResult r = List({{"class1", "1"}, {"dick", "1"}});
  EXPECT_EQ(Listed(r.body).size(), 25u);
  EXPECT_TRUE(Has(r.body, Figures(25, 1, "1")));
  EXPECT_TRUE(Has(r.body, Grey("首页") + Grey("上一页") + Grey("下一页") + Grey("尾页")));

  InsertNotice();
  r = List({{"class1", "1"}, {"dick", "1"}, {"page", "2"}});
  EXPECT_EQ(Listed(r.body), std::vector<int64_t>{ids[0]});
  EXPECT_TRUE(Has(r.body, Figures(26, 2, "2")));
}

TEST_F(NoticeList, ModesSelectTheirNotices) {
  const int64_t desktop = InsertNotice();
  const int64_t laptop = InsertNotice({{"class2", 2}});
  const int64_t fridge = InsertNotice({{"class1", 5}, {"class2", 3}, {"leixing", 2}});
  InsertNotice({{"yz", 0}});
  // It has the type that mode 3 asks for below, so its absence there shows that approval is
  // checked in that mode too.
  InsertNotice({{"yz", 2}, {"leixing", 2}});

  struct ModeCase {
    std::string name;
    std::vector<std::pair<std::string_view, std::string_view>> query;
    std::vector<int64_t> listed;
  };
  // Blanks around a mode or key are ignored, but the mode is compared as text: 01 is not 1 and
  // falls back to the full list, even with class1=5 given. The sub-category must belong to the
  // category asked for, so 1 with 3 lists nothing.
  const std::vector<ModeCase> cases = {
      {"category", {{"class1", "1"}, {"dick", "1"}}, {laptop, desktop}},
      {"category, mode with blanks", {{"class1", " 1 "}, {"dick", " 1 "}}, {laptop, desktop}},
      {"sub-category", {{"class1", "1"}, {"class2", "2"}, {"dick", "2"}}, {laptop}},
      {"sub-category of another category", {{"class1", "1"}, {"class2", "3"}, {"dick", "2"}}, {}},
      {"type", {{"leixing", "2"}, {"dick", "3"}}, {fridge}},
      {"no mode", {{"class1", "1"}}, {fridge, laptop, desktop}},
      {"mode 01 is no mode", {{"class1", "5"}, {"dick", "01"}}, {fridge, laptop, desktop}},
  };
  for (const ModeCase& c : cases) {
    PageCall call = Get("/info.asp");
    for (const auto& [key, value] : c.query) call.Query(key, value);
    EXPECT_EQ(Listed(call.Send().body), c.listed) << c.name;
  }
}

TEST_F(NoticeList, PagerLinksRepeatTheRequestsValuesUrlEncoded) {
  InsertNotices(30);
  // The mode is unknown, so the full list is shown and the non-numeric class1 and class2 do no
  // harm. Chinese characters are encoded from their two-byte GB2312 codes, a space becomes + and &
  // becomes %26, which keeps it from splitting the query.
  const PageResult r = List({{"class1", "电脑&x=1 y"}, {"class2", "#"}, {"dick", "全部"}});
  EXPECT_TRUE(Has(r.body, Link("page=2&class1=%B5%E7%C4%D4%26x%3D1+y&class2=%23&dick=%C8%AB%B2%BF", "下一页")))
      << r.body;

  // The type key comes after the three fixed keys, which stay in place even when empty.
  const PageResult type = List({{"leixing", "1"}, {"dick", "3"}});
  EXPECT_TRUE(Has(type.body, Link("page=2&class1=&class2=&dick=3&leixing=1", "尾页")));
}

TEST_F(NoticeList, AMembersLoginCookieIsNeverRepeatedInThePager) {
  InsertNotices(30);
  const int64_t member = InsertMember("zhang", "secret1");
  const PageResult r = Get("/info.asp").MemberLogin("zhang", std::to_string(member)).Send();
  // All three keys are empty here because the request sent none of them, although it did carry the
  // login cookie.
  EXPECT_TRUE(Has(r.body, Link("page=2&class1=&class2=&dick=", "下一页")));
  EXPECT_FALSE(Has(r.body, "sig"));
  // Keys posted in a form are the visitor's own and are carried.
  const PageResult posted = Post("/info.asp").Form("class1", "1").Form("dick", "1").Send();
  EXPECT_TRUE(Has(posted.body, Link("page=2&class1=1&class2=&dick=1", "下一页")));
}

TEST_F(NoticeList, PageNumbersBelowOneAndPastTheEnd) {
  InsertNotices(30);
  // An empty page and numbers below one are read as page 1, unlike text such as "two", which ends
  // the list with an error.
  for (std::string_view page : {"", "0", "-3"}) {
    const PageResult r = List({{"page", page}});
    EXPECT_EQ(Listed(r.body).size(), 25u) << page;
    EXPECT_TRUE(Has(r.body, Figures(30, 2, "1"))) << page;
  }
  // A page past the end is kept as asked, not pulled back to 2. The previous link is simply one
  // less, 4, which is itself past the end.
  const PageResult past = List({{"page", "5"}});
  EXPECT_TRUE(Has(past.body, std::string(kNothingListed) + "</table>"));
  EXPECT_TRUE(Has(past.body, Figures(30, 2, "5")));
  EXPECT_TRUE(Has(past.body, Link("page=1&class1=&class2=&dick=", "首页") +
                                 Link("page=4&class1=&class2=&dick=", "上一页") + Grey("下一页") + Grey("尾页")));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(NoticeList, AnEmptyListSaysSoWithEveryItemGrey) {
  InsertNotice({{"yz", 0}});
  // An approved notice of category 9 doesn't exist, so the totals are 0 records and 0 pages, while
  // the current page still reads 1.
  const PageResult r = List({{"class1", "9"}, {"dick", "1"}});
  EXPECT_TRUE(Has(r.body, std::string(kHeadingEnd)));
  EXPECT_TRUE(Has(r.body, kNothingListed));
  EXPECT_TRUE(Has(r.body, Figures(0, 0, "1")));
  EXPECT_TRUE(Has(r.body, Grey("首页") + Grey("上一页") + Grey("下一页") + Grey("尾页")));
}

TEST_F(NoticeList, AKeyOrPageThatIsNoNumberIsLoggedAndEndsTheListAtItsHeading) {
  InsertNotice();
  // Flagged, pinned and published yesterday: just what a complete view would reset. That it keeps
  // its 4 shows that the page stopped early.
  const int64_t pinned = InsertNotice({{"rz", 1}, {"b", 4}, {"fbsj", DayText(-1)}});
  // Three ways to fail: an empty category in mode 1, a sub-category that is no number, and a page
  // that is no number. An empty class1 is an error here, though it is harmless without a mode.
  for (const auto& query : std::vector<std::vector<std::pair<std::string_view, std::string_view>>>{
           {{"class1", ""}, {"dick", "1"}},
           {{"class1", "1"}, {"class2", "x"}, {"dick", "2"}},
           {{"page", "two"}}}) {
    PageCall call = Get("/info.asp");
    for (const auto& [key, value] : query) call.Query(key, value);
    const std::string body = call.Send().body;
    // The body must end with the thin rule under the heading, so no rows, no message and no pager
    // come after the error. On failure the last 300 bytes are printed.
    EXPECT_TRUE(body.ends_with(std::string(kHeadingEnd) +
                               "<td height=\"1\" bgcolor=\"#CCCCCC\"></td><td bgcolor=\"#CCCCCC\"></td>"
                               "<td bgcolor=\"#CCCCCC\"></td><td bgcolor=\"#CCCCCC\"></td><td bgcolor=\"#CCCCCC\">"
                               "</td><td bgcolor=\"#CCCCCC\"></td><td bgcolor=\"#CCCCCC\"></td>\r\n</tr>\r\n"))
        << body.substr(body.size() > 300 ? body.size() - 300 : 0);
  }
  const auto entries = ErrorLogEntries();
  ASSERT_EQ(entries.size(), 3u);
  // The three requests leave one entry apiece, all under the page's own AspClassInit.
  for (const std::string& entry : entries) EXPECT_EQ(entry.rfind("\\info: AspClassInit   ", 0), 0u) << entry;
  // An ended page does not reach the pin reset.
  EXPECT_EQ(Scalar("SELECT b FROM xinxi WHERE id = ?", {pinned}).Integer(), 4);
}

TEST_F(NoticeList, ACompleteViewEndsThePinsOfFlaggedNoticesOfEarlierDays) {
  // The two flagged notices lie on either side of midnight, so the reset must go by calendar day
  // and not by age in hours. The third is older still, but its rz is 0 and its pin stays.
  const int64_t yesterday = InsertNotice({{"rz", 1}, {"b", 5}, {"fbsj", DayText(-1, "23:59:59")}});
  const int64_t today = InsertNotice({{"rz", 1}, {"b", 5}, {"fbsj", DayText(0, "00:00:00")}});
  const int64_t unflagged = InsertNotice({{"rz", 0}, {"b", 5}, {"fbsj", DayText(-3)}});
  List({{"class1", "9"}, {"dick", "1"}});  // an empty list is a complete view too
  const auto pin = [&](int64_t id) { return Scalar("SELECT b FROM xinxi WHERE id = ?", {id}).Integer(); };
  EXPECT_EQ(pin(yesterday), 0);
  EXPECT_EQ(pin(today), 5);
  EXPECT_EQ(pin(unflagged), 5);
}

TEST_F(NoticeList, NoCategoriesEndsTheAnswerAtTheSearchForm) {
  const int64_t pinned = InsertNotice({{"rz", 1}, {"b", 4}, {"fbsj", DayText(-1)}});
  Db().Execute("DELETE FROM class1");
  const PageResult r = List({});
  EXPECT_TRUE(r.body.ends_with("请先添加栏目。"));
  EXPECT_EQ(ErrorLog(), "");
  // The early end at the search form leaves yesterday's pin alone as well.
  EXPECT_EQ(Scalar("SELECT b FROM xinxi WHERE id = ?", {pinned}).Integer(), 4);
}

TEST_F(NoticeList, SearchFormCarriesCategoriesSubCategoriesAndTypes) {
  // In the script array the outer blanks are trimmed and the quotes become \x22, since a bare
  // quote would end the JavaScript string.
  Db().Execute("UPDATE class2 SET class2 = '  台式 \"电脑\" ' WHERE id = 1");
  // The sub-category given 99 is expected at index 0, so the script array follows paixu, unlike
  // the category overview. An entry holds the name, then the category id, then its own id.
  Db().Execute("UPDATE class2 SET paixu = 99 WHERE id = 23");
  const std::string body = List({}).body;
  EXPECT_TRUE(Has(body, "<form name=\"myform\" method=\"post\" action=\"search1.asp\">"));
  EXPECT_TRUE(Has(body, "subcat[0] = new Array(\"其他物品\",\"20\",\"23\");"));
  EXPECT_TRUE(Has(body, "new Array(\"台式 \\x22电脑\\x22\",\"1\",\"1\");"));
  EXPECT_TRUE(Has(body, "onecount=23;"));
  // The placeholder has value 0 and is selected, and the categories follow it directly.
  EXPECT_TRUE(Has(body, "<option value=\"0\" selected>选择大类</option>\r\n<option value=\"1\">电脑产品</option>\r\n"
                        "<option value=\"5\">家用电器</option>"));
  EXPECT_TRUE(Has(body, "<option value=\"0\" selected>二级分类</option>"));
  EXPECT_TRUE(Has(body, "<option value=\"1\">出售</option>"));
  EXPECT_TRUE(Has(body, "<option value=\"9\">其它</option>"));
}

TEST_F(NoticeList, EachNoticeIsOneRowOfSevenCells) {
  // The values are picked for their special forms: a price of 0 reads as negotiable, 12 in column
  // b becomes the digit pictures 1 and 2, and 35 views with 2 replies become 35/2. The fixed dates
  // of 2024 give a plain publish date and an expired notice, whenever the test runs.
  const int64_t id = InsertNotice({{"biaoti", "旧书<便宜>"},
                                   {"leixing", 3},
                                   {"tupian", "20240503101010.jpg"},
                                   {"a", "0"},
                                   {"b", 12},
                                   {"jiage", 0.0},
                                   {"llcs", 35},
                                   {"hfcs", 2},
                                   {"zt", 1},
                                   {"fbsj", "2024-05-03 09:07:02"},
                                   {"dqsj", "2024-05-10 09:07:02"}});
  // The shared end of the opening tags. The text before it stops inside the bgcolor value, so the
  // quote that starts this string closes that attribute.
  const std::string cell = "\" background=\"image/22.gif\">";
  const std::string row =
      "<tr>\r\n<td width=\"8%\" align=\"center\" bgcolor=\"#FBFBFB" + cell +
      "<font color=\"#008000\">[出租]</font></td>\r\n"
      "<td width=\"46%\" align=\"left\" bgcolor=\"#FFFFFF" + cell +
      "<img src=\"images/num/pic.gif\" border=\"0\"><a target=\"_blank\" href=xinfo.asp?dick=" + std::to_string(id) +
      " title=\"张先生发布于5月3日\"><font color=\"#0\">旧书&lt;便宜&gt;</font></a>"
      "<img src=\"images/num/jsq.gif\" border=\"0\"><img src=\"images/num/1.gif\" border=\"0\">"
      "<img src=\"images/num/2.gif\" border=\"0\"></td>\r\n"
      "<td width=\"8%\" align=\"center\" bgcolor=\"#FBFBFB" + cell + "面 议</td>\r\n"
      "<td width=\"7%\" align=\"center\" bgcolor=\"#FFFFFF" + cell + "35/2</td>\r\n"
      "<td width=\"16%\" align=\"center\" bgcolor=\"#FBFBFB" + cell + "<font color=\"#353535\">2024-5-3</font></td>\r\n"
      "<td width=\"6%\" align=\"center\" bgcolor=\"#FFFFFF" + cell + "<font color=\"#db0000\">完成</font></td>\r\n"
      "<td width=\"9%\" align=\"center\" bgcolor=\"#FBFBFB" + cell + "<font color=\"#414141\">已失效</font></td></tr>\r\n";
  const std::string body = List({}).body;
  EXPECT_TRUE(Has(body, row)) << body;
}

// Lists are kept between visits while nothing changes, each by what was
// asked; a view stored meanwhile shows at the next visit.
TEST_F(NoticeList, AViewCountedSinceTheLastVisitShowsInTheList) {
  const int64_t id = InsertNotices(1, {{"llcs", 7}, {"hfcs", 2}}).front();
  const PageResult before = List({{"class1", "1"}, {"dick", "1"}});
  EXPECT_TRUE(Has(before.body, ">7/2<"));
  // Asking again with nothing changed must give the same bytes.
  EXPECT_EQ(List({{"class1", "1"}, {"dick", "1"}}).body, before.body);
  // Asking for page 2 of the same category must not bring back the page 1 text: the answer shows 2
  // as the current page, though there is just one.
  EXPECT_TRUE(Has(List({{"class1", "1"}, {"dick", "1"}, {"page", "2"}}).body, Figures(1, 1, "2")));

  ASSERT_EQ(Get("/xinfo.asp").Query("dick", std::to_string(id)).Send().status, 200);
  // Viewing a notice leaves the count pending, and this writes it to the database at once. Without
  // it the next list might still show 7, depending on when the flusher runs.
  StorePendingViews();
  const PageResult after = List({{"class1", "1"}, {"dick", "1"}});
  // One visit raises the views from 7 to 8 and leaves the 2 replies as they were, so the list kept
  // from before is no longer used.
  EXPECT_TRUE(Has(after.body, ">8/2<"));
  EXPECT_TRUE(Has(after.body, Figures(1, 1, "1")));
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix::testing

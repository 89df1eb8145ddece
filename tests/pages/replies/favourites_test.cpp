// Favourites: adding one from the popup xinxi_sc, the member's list user_sc
// and the removal user_scchk.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "pages/manage/manage_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;

// Ends the answers after which the popup closes itself in two seconds. It has to stay above the
// strings built from it, because constants at namespace scope in one file are initialised in the
// order they are defined.
const std::string kClose = "<body onLoad=\"setTimeout(window.close, 2000)\">\r\n";
const std::string kAdded = "<br><li>收藏成功！" + kClose;
const std::string kAlready = "<br><li>你已经收藏过了！" + kClose;
const std::string kBadId = "<li>参数错误！" + kClose;
const std::string kNotLoggedIn = "<br><li>你还没有登陆！" + kClose;
// A visitor is offered the login page in the site's 12 px text, as the reply
// and mail popups offer it; the popup stays open until the visitor chooses.
const std::string kLoginOffer =
    "<br><li style=\"font-size: 12px\">你还没有登陆！<a href=\"login.asp\" target=\"_blank\" "
    "onclick=\"if (window.opener &amp;&amp; !window.opener.closed) { window.opener.location.href = 'login.asp'; "
    "window.opener.focus(); window.close(); return false; }\">请先登陆</a></li>\r\n";
// Unlike the popup answers, the removal's answers are scripts: a refusal goes back to the page
// before, and a success loads the list again.
const std::string kNothingSelected = "<script language=JavaScript>\ralert('没有选择记录！');history.back()</script>";
const std::string kRemoved =
    "<script language=JavaScript>\ralert('删除收藏成功！');window.location='user_sc.asp'</script>";
// The pager when there is neither an earlier nor a later page: all four entries are grey text
// without a link.
const std::string kGreyPager =
    "<font color=\"#767676\">首页</font>&nbsp;<font color=\"#767676\">上一页</font>&nbsp;"
    "<font color=\"#767676\">下一页</font>&nbsp;<font color=\"#767676\">尾页</font>&nbsp;";

// Counts matches that do not overlap. The part must not be empty, since an empty one is found
// again at the same place and the loop would not end.
size_t Occurrences(const std::string& text, std::string_view part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The helpers go two ways: Add, List and Remove send requests to the pages, while Keep and Kept
// work on the shoucang table directly. A test can therefore set up rows the add page would refuse,
// and check what was stored without relying on the list.
class Favourites : public testing::ManageTest {
 protected:
  // Only zhang and li can be used here: any name other than zhang is sent with li's id.
  PageResult Add(std::string_view id, std::string_view member = "zhang") {
    return Get("/xinxi_sc.asp").Query("id", id).MemberLogin(member, member == "zhang" ? zhang_id : li_id).Send();
  }
  // With no argument the page parameter is left out altogether, which is a different request from
  // one with a bad value.
  PageResult List(std::string_view page = {}) {
    testing::PageCall call = Get("/user_sc.asp").MemberLogin("zhang", zhang_id);
    if (!page.empty()) call.Query("page", page);
    return call.Send();
  }
  // Sends the selection as one field, so the test decides on the commas and blanks between the ids
  // itself.
  PageResult Remove(std::string_view selection) {
    return Post("/user_scchk.asp").MemberLogin("zhang", zhang_id).Form("selectedid", selection).Send();
  }
  // A favourite of `member` kept at `scsj`; returns its row id.
  std::string Keep(std::string_view scid, std::string_view scsj = "2008-03-05 08:00:00",
                   std::string_view member = "zhang") {
    Db().Execute("INSERT INTO shoucang (username, scid, scsj) VALUES (?, ?, ?)",
                 {std::string(member), std::string(scid), std::string(scsj)});
    return std::to_string(Db().LastInsertId());
  }
  // Counts one member's rows, so a test can tell that another member's favourites were left alone.
  int64_t Kept(std::string_view member = "zhang") {
    return Count("SELECT COUNT(*) FROM shoucang WHERE username = ?", {std::string(member)});
  }
};

// ---- Adding ----

TEST_F(Favourites, AddingKeepsOnePairPerMemberAndNotice) {
  const std::string id = std::to_string(InsertNotice("li"));
  // The blanks around the id are dropped before it is stored: the next add, without blanks, finds
  // the pair, and the count on the bare id below is 1.
  EXPECT_EQ(Add(" " + id + " ").body, kAdded);
  EXPECT_EQ(Add(id).body, kAlready);
  EXPECT_EQ(Add(id, "li").body, kAdded);
  EXPECT_EQ(Add("4711").body, kAdded);  // no such notice: kept all the same
  EXPECT_EQ(Count("SELECT COUNT(*) FROM shoucang WHERE username = 'zhang' AND scid = ?", {id}), 1);
  // zhang's two rows are the notice and 4711; the repeated add left none behind.
  EXPECT_EQ(Kept("zhang"), 2);
  EXPECT_EQ(Kept("li"), 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Favourites, AddingRefusesBeforeAnyRowIsWritten) {
  struct Case {
    const char* what;
    const char* id;
    bool logged_in;
    const char* origin;
    std::string answer;
  };
  // Each answer shows which check came first. With neither login nor id the login offer wins over
  // the bad id, and a request from another site is answered as not logged in although it carries a
  // valid login.
  const Case cases[] = {
      {"no login, no id: the login is checked first", "", false, "", kLoginOffer},
      {"no login", "12", false, "", kLoginOffer},
      {"letters", "abc", true, "", kBadId},
      {"leading zero", "012", true, "", kBadId},
      {"fraction", "3.5", true, "", kBadId},
      {"from another site", "12", true, "http://evil.example", kNotLoggedIn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::PageCall call = Get("/xinxi_sc.asp").Query("id", c.id);
    if (c.logged_in) call.MemberLogin("zhang", zhang_id);
    // An empty origin means the header is not sent at all.
    if (*c.origin) call.Header("Origin", c.origin);
    EXPECT_EQ(call.Send().body, c.answer);
  }
  // Checked once after the loop, over all members, so a row written by any of the cases would
  // show.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM shoucang"), 0);
}

// The adds go through a real server over HTTP so that they can overlap. A page that looked for the
// pair and then inserted it in two separate steps could let two requests both find nothing and
// both insert.
TEST_F(Favourites, TwelveAddsAtOnceKeepOneRowAndTellTheOthersSo) {
  const std::string id = std::to_string(InsertNotice("li"));
  testing::LiveServer server(host(), 6);
  // Sized before the threads start, so each thread writes to an element of its own and the vector
  // never reallocates under them.
  std::vector<PageResult> answers(12);
  std::vector<std::thread> clients;
  for (PageResult& answer : answers)
    clients.emplace_back(
        [&] { answer = Get("/xinxi_sc.asp").Query("id", id).MemberLogin("zhang", zhang_id).SendOverHttp(server); });
  for (std::thread& client : clients) client.join();
  int added = 0, already = 0;
  for (const PageResult& answer : answers) {
    added += answer.body == kAdded;
    already += answer.body == kAlready;
  }
  EXPECT_EQ(added, 1);
  // 1 + 11 accounts for all 12 clients, so none of them got an error or some third answer.
  EXPECT_EQ(already, 11);
  EXPECT_EQ(Kept(), 1);
  EXPECT_EQ(ErrorLog(), "");
}

// ---- The list ----

TEST_F(Favourites, AMemberWithoutFavouritesSeesNoRecord) {
  // A favourite of li is present, so the empty list also shows that rows are picked by member.
  Keep("1", "2008-03-05 08:00:00", "li");
  const PageResult r = List();
  ASSERT_EQ(r.status, 200);
  EXPECT_TRUE(Has(r.body, "<title>我的收藏夹</title>"));
  EXPECT_TRUE(Has(r.body, "<tr><td></td><td><li>没有收藏记录</td></tr>"));
  // With no rows the total is left blank between the tags; it is not written as 0.
  EXPECT_TRUE(Has(r.body, "共有<font color=\"#C95100\"></font>条记录"));
  EXPECT_TRUE(Has(r.body, "现在是第<font color=\"#C95100\">1</font>页"));
  EXPECT_TRUE(Has(r.body, kGreyPager));
  EXPECT_TRUE(Has(r.body, "<input type=\"submit\" value=\"删除\" name=\"B1\">"));
  EXPECT_TRUE(Has(r.body, "法律声明"));  // the footer
  EXPECT_EQ(Occurrences(r.body, "name=\"selectedid\""), 0u);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Favourites, RowsShowTheirNoticeEscapedAndAGoneNoticeKeepsItsBox) {
  // The value 12 of b comes out as one image per digit, 1.gif and then 2.gif, after the counter
  // image.
  const std::string marked = std::to_string(
      InsertNotice("li", {{"biaoti", "<b>粗体</b>"}, {"name", "王\"五"}, {"a", "FF0000"}, {"b", 12}}));
  // A value that is no colour leaves the font tag out, so the title follows the link directly and
  // the value appears nowhere in the page.
  const std::string odd_colour = std::to_string(InsertNotice("li", {{"biaoti", "怪色"}, {"a", "red\"x"}}));
  const std::string plain = std::to_string(InsertNotice("li", {{"biaoti", "普通"}}));
  // The notice is inserted and then deleted, which gives an id that did exist but now has no row
  // behind it.
  const std::string gone = std::to_string(InsertNotice("li"));
  Db().Execute("DELETE FROM xinxi WHERE id = ?", {gone});
  Keep(plain, "2008-03-01 08:00:00");
  const std::string gone_row = Keep(gone, "2008-03-02 08:00:00");
  Keep(odd_colour, "2008-03-03 08:00:00");
  Keep(marked, "2008-03-05 08:00:00");
  // A stored scid need not be a number. In the link it is URL-encoded, and with no notice to match
  // it gets an empty title like the deleted one.
  Keep("x\"<y", "2008-02-01 08:00:00");

  const std::string body = List().body;
  EXPECT_TRUE(Has(body, "<a href=\"xinfo.asp?dick=" + marked +
                            "\" target=\"_blank\"><font color=\"#FF0000\">&lt;b&gt;粗体&lt;/b&gt;</font></a>"
                            "<img src=\"images/num/jsq.gif\" border=\"0\"><img src=\"images/num/1.gif\" border=\"0\">"
                            "<img src=\"images/num/2.gif\" border=\"0\"></td>"));
  EXPECT_TRUE(Has(body, ">王&quot;五</td>"));
  EXPECT_TRUE(Has(body, "align=\"center\" nowrap>2008年3月5日</td>"));
  EXPECT_TRUE(Has(body, "target=\"_blank\">怪色</a></td>"));
  EXPECT_TRUE(Has(body, "target=\"_blank\">普通</a></td>"));
  EXPECT_FALSE(Has(body, "red\"x"));
  // The gone notice: its number, an empty link, its date and its box.
  EXPECT_TRUE(Has(body, "<a href=\"xinfo.asp?dick=" + gone + "\" target=\"_blank\"></a></td>"));
  EXPECT_TRUE(Has(body, "value=\"" + gone_row + "\""));
  EXPECT_TRUE(Has(body, "<a href=\"xinfo.asp?dick=x%22%3Cy\" target=\"_blank\"></a>"));
  EXPECT_FALSE(Has(body, "x\"<y"));
  // Newest first, numbered from 1.
  EXPECT_LT(body.find("粗体"), body.find("怪色"));
  EXPECT_LT(body.find("怪色"), body.find("普通"));
  EXPECT_TRUE(Has(body, "align=\"center\">5</td>"));
  EXPECT_EQ(Occurrences(body, "name=\"selectedid\""), 5u);
  EXPECT_TRUE(Has(body, "共有<font color=\"#C95100\">5</font>条记录"));
  EXPECT_TRUE(Has(body, "法律声明"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Favourites, PagesOfTwentyOneAndPageNumbersThatAreNoneArePageOne) {
  for (int k = 0; k < 22; ++k) {
    char scsj[32];
    // The minutes count down from 59, so a higher k is older: 1000 at 10:59 comes first and 1021
    // at 10:38 last. With 21 rows to a page, the 22 rows leave only 1021 for page two.
    std::snprintf(scsj, sizeof scsj, "2024-03-05 10:%02d:00", 59 - k);
    Keep(std::to_string(1000 + k), scsj);
  }
  // This row is newer than all of zhang's, so it would head page one if the list did not filter by
  // member.
  Keep("5000", "2024-03-05 11:00:00", "li");
  PageResult r = List();
  EXPECT_EQ(Occurrences(r.body, "name=\"selectedid\""), 21u);
  EXPECT_TRUE(Has(r.body, "dick=1000\""));
  EXPECT_FALSE(Has(r.body, "dick=1021\""));
  EXPECT_FALSE(Has(r.body, "dick=5000\""));
  EXPECT_TRUE(Has(r.body, "共<font color=\"#C95100\">2</font>页"));
  EXPECT_TRUE(Has(r.body, "<font color=\"#767676\">上一页</font>&nbsp;<a href=\"?page=2\">下一页</a>&nbsp;"
                          "<a href=\"?page=2\">尾页</a>&nbsp;"));

  r = List("2");
  EXPECT_EQ(Occurrences(r.body, "name=\"selectedid\""), 1u);
  EXPECT_TRUE(Has(r.body, "dick=1021\""));
  // The numbering starts again at 1 on each page; it does not go on with 22.
  EXPECT_TRUE(Has(r.body, "align=\"center\">1</td>"));
  EXPECT_TRUE(Has(r.body, "<a href=\"?page=1\">首页</a>&nbsp;<a href=\"?page=1\">上一页</a>&nbsp;"
                          "<font color=\"#767676\">下一页</font>"));

  // A page past the end is not pulled back to the last one: it shows no rows, keeps its number and
  // still links to page 4.
  r = List("5");
  EXPECT_EQ(Occurrences(r.body, "name=\"selectedid\""), 0u);
  EXPECT_TRUE(Has(r.body, "现在是第<font color=\"#C95100\">5</font>页"));
  EXPECT_TRUE(Has(r.body, "<a href=\"?page=4\">上一页</a>"));

  // The last value is too large for a 64-bit integer and is treated like the texts that are no
  // number. None of these values is echoed into the page.
  for (const char* page : {"0", "-3", "abc", "2.5", "<script>x</script>", "99999999999999999999"}) {
    SCOPED_TRACE(page);
    r = List(page);
    EXPECT_EQ(Occurrences(r.body, "name=\"selectedid\""), 21u);
    EXPECT_TRUE(Has(r.body, "现在是第<font color=\"#C95100\">1</font>页"));
    EXPECT_FALSE(Has(r.body, "<script>x"));
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Favourites, TheListNeedsTheMemberLogin) {
  Keep("1");
  EXPECT_EQ(Get("/user_sc.asp").Send().location, "login.asp");
}

// ---- Removal ----

TEST_F(Favourites, RemovalTakesTheMembersTickedRowsOnly) {
  const std::string a = Keep("1"), b = Keep("2"), c = Keep("3");
  // li's row holds the same scid as zhang's first one, so only the member and the row id tell them
  // apart.
  const std::string lis = Keep("1", "2008-03-05 08:00:00", "li");
  EXPECT_EQ(Remove(" ").body, kNothingSelected);
  EXPECT_EQ(Post("/user_scchk.asp").MemberLogin("zhang", zhang_id).Send().body, kNothingSelected);
  EXPECT_EQ(Kept(), 3);
  // The host joins ticked boxes with ", "; another member's row and a row
  // that is not there delete nothing and still say it went well.
  const PageResult r =
      Post("/user_scchk.asp").MemberLogin("zhang", zhang_id).Form("selectedid", a).Form("selectedid", b).Send();
  EXPECT_EQ(r.body, kRemoved);
  // One selection mixes a row of li, a row of zhang named twice and an id with no row. Only c
  // goes, and the answer gives no hint that the others did nothing. The ids are accepted with or
  // without a blank after the comma.
  EXPECT_EQ(Remove(lis + "," + c + "," + c + ", 999").body, kRemoved);
  EXPECT_EQ(Kept(), 0);
  EXPECT_EQ(Kept("li"), 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Favourites, OneBadPieceRemovesNothingOfTheList) {
  const std::string a = Keep("1"), b = Keep("2");
  // Each selection starts with the valid a, so a page that deleted as it read would have removed
  // it before reaching the bad piece. Both rows must survive, which means the whole selection is
  // checked first. An empty piece, a trailing comma and a leading zero all count as bad.
  for (const std::string& selection : {a + ",," + b, a + "," + b + ",", a + ", 1.5", a + ", 0" + b, a + ", x"}) {
    SCOPED_TRACE(selection);
    EXPECT_EQ(Remove(selection).body,
              "<script language=JavaScript>\ralert('选择的记录有误，收藏没有删除！');history.back()</script>");
    EXPECT_EQ(Kept(), 2);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// The two refusals differ: without a login the answer redirects to the login page, while a Referer
// from another site gets an empty body even with a valid login. The row is counted after both.
TEST_F(Favourites, RemovalRefusesAStrangerAndAnotherSitesPage) {
  const std::string a = Keep("1");
  EXPECT_EQ(Post("/user_scchk.asp").Form("selectedid", a).Send().location, "login.asp");
  const PageResult r = Post("/user_scchk.asp").MemberLogin("zhang", zhang_id).Form("selectedid", a)
                           .Referer("http://evil.example/page.html").Send();
  EXPECT_EQ(r.body, "");
  EXPECT_EQ(Kept(), 1);
}

}  // namespace
}  // namespace tarvenix

// The notice page: the notice with its fields and replies, the view count,
// and the answers for a notice that cannot be shown.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "includes/view_flusher.h"
#include "pages/browse/browse_fixture.h"
#include "support/power_cut_vfs.h"

namespace tarvenix::testing {
namespace {

// Requests the notice page against a test database and checks the HTML, the stored view count and
// the error log. A view is first counted in memory and reaches the notice's row when the pending
// views are stored, so a test that reads the row stores them first unless it checks the delay
// itself. Further tests cover where the answer stops when the notice is refused, missing or asked
// for with a bad id. The last ones view notices from several threads and during a held commit.
constexpr std::string_view kNotFound =
    "<script language=JavaScript>\ralert('参数错误、记录已经删除或该信息没有通过管理员认证！');history.back()</script>";
// The end of the script block that precedes the notice. The failure tests use it to show how far
// the answer got.
constexpr std::string_view kCheckScriptEnd = "//-->\r\n</script>\r\n";

class NoticePage : public BrowseTest {
 protected:
  // A successful call counts one view, so each further call on the same notice shows a number one
  // higher.
  PageResult View(int64_t id) { return Get("/xinfo.asp").Query("dick", std::to_string(id)).Send(); }
  // The stored count, once the views counted in memory are stored.
  int64_t Views(int64_t id) {
    // Without this step the query would read the row as it was before the latest views.
    StorePendingViews();
    return Scalar("SELECT llcs FROM xinxi WHERE id = ?", {id}).Integer();
  }
};

TEST_F(NoticePage, ShowsTheNoticeItsFieldsAndCountsTheView) {
  // The title holds markup characters and the memo a blank and a line break, so the same page
  // shows both kinds of encoding.
  const int64_t id = InsertNotice({{"biaoti", "九成新<台式>电脑"}, {"llcs", 41}, {"memo", "配置 见图\r\n可议价"}});
  const PageResult r = View(id);
  EXPECT_EQ(r.status, 200);
  EXPECT_TRUE(Has(r.body, "<title>九成新&lt;台式&gt;电脑-澄岭信息网-http://localhost/-澄岭二手信息,澄岭分类信息,"))
      << r.body;
  EXPECT_TRUE(Has(r.body, "<span class=\"STYLE11\">九成新&lt;台式&gt;电脑 [" + ShortDateText(Now()) + "]</span>"));
  // The first link carries the top category alone with dick=1; the second carries both categories
  // with dick=2.
  EXPECT_TRUE(Has(r.body, "<a href=\"info.asp?class1=1&dick=1\">电脑产品</a> /\r\n"
                          "<a href=\"info.asp?class1=1&class2=1&dick=2\">台式电脑</a>"));
  EXPECT_TRUE(Has(r.body, "<font color=\"#008000\">出售</font>"));
  EXPECT_TRUE(Has(r.body, "<font color=\"#DB0000\">1500元</font>"));
  EXPECT_TRUE(Has(r.body, "<td bgcolor=\"#FFFFFF\"> 岑南 / 澄岭市</td>"));
  EXPECT_TRUE(Has(r.body, "张先生 [<a href=\"sdlx.asp?username=zhang\" target=\"_blank\">查看会员信息</a>]"));
  EXPECT_TRUE(Has(r.body, "name=\"mobile\" size=\"11\" style=\"border:1px solid #FFFFFF\" value=\"13812345678\""));
  EXPECT_TRUE(Has(r.body, "name=\"ip\" size=\"15\" style=\"border:1px solid #FFFFFF\" value=\"10.0.0.8\""));
  EXPECT_TRUE(Has(r.body, ">123456</td>"));
  EXPECT_TRUE(Has(r.body, ">zhang@example.com</td>"));
  EXPECT_TRUE(Has(r.body, ">澄岭市东街1号</td>"));
  // The number includes the view being answered: 41 stored plus this one.
  EXPECT_TRUE(Has(r.body, ">42次浏览 / 0条回复</td>"));
  EXPECT_TRUE(Has(r.body, "<font color=\"#DB0000\">剩余30天</font>&nbsp;[<font color=\"#0066FF\">还未完成交易</font>]"));
  EXPECT_TRUE(Has(r.body, "style=\"word-break:break-all\">配置&nbsp;见图<BR> 可议价</td>"));
  EXPECT_TRUE(Has(r.body, "window.open('xinxi_hf.asp?id=" + std::to_string(id) + "','Sample',"));
  EXPECT_TRUE(Has(r.body, "</table>\r\n</body>\r\n</html>\r\n"));
  EXPECT_EQ(Views(id), 42);
  EXPECT_EQ(ErrorLog(), "");

  EXPECT_TRUE(Has(View(id).body, ">43次浏览 / 0条回复</td>"));
  EXPECT_EQ(Views(id), 43);
}

TEST_F(NoticePage, FirstViewOfANewNoticeShowsOne) {
  const int64_t id = InsertNotice();
  EXPECT_TRUE(Has(View(id).body, ">1次浏览 / 0条回复</td>"));
}

// Views not stored yet are shown all the same; the row has them once stored.
TEST_F(NoticePage, ViewsAreShownBeforeTheyAreStored) {
  // The shown number is the stored count plus the pending views of that notice: 9 + 1 gives 10,
  // then 9 + 2 gives 11. The other notice has its own pending count, so its view does not move
  // this one.
  const int64_t id = InsertNotice({{"llcs", 9}});
  const int64_t other = InsertNotice({{"llcs", 20}});
  EXPECT_TRUE(Has(View(id).body, ">10次浏览 / 0条回复</td>"));
  EXPECT_TRUE(Has(View(other).body, ">21次浏览 / 0条回复</td>"));
  EXPECT_TRUE(Has(View(id).body, ">11次浏览 / 0条回复</td>"));
  // The column is read directly because Views would store the pending views first and hide the
  // delay.
  EXPECT_EQ(Scalar("SELECT llcs FROM xinxi WHERE id = ?", {id}).Integer(), 9);
  EXPECT_EQ(Views(id), 11);
  EXPECT_EQ(Views(other), 21);
  // Stored views must leave the pending count: 11 in the row plus this view is 12. Views counted
  // in both places would show more.
  EXPECT_TRUE(Has(View(id).body, ">12次浏览 / 0条回复</td>"));
}

TEST_F(NoticePage, IdSentAsAFormFieldShowsTheSamePage) {
  const int64_t id = InsertNotice();
  const PageResult r = Post("/xinfo.asp").Form("dick", std::to_string(id)).Send();
  EXPECT_TRUE(Has(r.body, "九成新台式电脑 ["));
  EXPECT_EQ(Views(id), 1);
}

struct DetailCase {
  std::string name;
  BrowseTest::Columns columns;
  std::string shown;
};

TEST_F(NoticePage, TypePriceValidityAndDealHaveTheBlocksOwnWording) {
  // Each case changes one column of the fixture's usual notice. The day cases sit on the limits:
  // 91 days reads as long-term even at 00:00:01, 90 days still shows its number at 23:59:59, and
  // an expiry later today already reads as expired. A deal state other than 0 and 1 leaves the
  // brackets empty.
  const std::vector<DetailCase> cases = {
      {"type 2", {{"leixing", 2}}, "<font color=\"#D000D0\">求购</font>"},
      {"type 5", {{"leixing", 5}}, "<font color=\"#db0000\">求职</font>"},
      {"type 9", {{"leixing", 9}}, "<font color=\"#D000D0\">其它</font>"},
      {"type 0", {{"leixing", 0}}, "<font color=\"#D000D0\">其它</font>"},
      {"price 0", {{"jiage", 0.0}}, "<font color=\"#DB0000\">面议</font>"},
      {"price 250", {{"jiage", 250.0}}, "<font color=\"#DB0000\">250元</font>"},
      {"91 days", {{"dqsj", DayText(91, "00:00:01")}}, "<font color=\"#DB0000\">长期有效</font>"},
      {"90 days", {{"dqsj", DayText(90, "23:59:59")}}, "<font color=\"#DB0000\">剩余90天</font>"},
      {"tomorrow", {{"dqsj", DayText(1, "00:00:00")}}, "<font color=\"#DB0000\">剩余1天</font>"},
      {"later today", {{"dqsj", DayText(0, "23:59:59")}}, "<font color=\"#DB0000\">已经失效</font>"},
      {"yesterday", {{"dqsj", DayText(-1)}}, "<font color=\"#DB0000\">已经失效</font>"},
      {"done", {{"zt", 1}}, "[<font color=\"#db0000\">已经完成交易</font>]"},
      {"state 2", {{"zt", 2}}, "&nbsp;[]</td>"},
  };
  // A fresh notice for each case keeps the columns of one case out of the next.
  for (const DetailCase& c : cases) EXPECT_TRUE(Has(View(InsertNotice(c.columns)).body, c.shown)) << c.name;
}

TEST_F(NoticePage, PictureOnlyWithThePicturePropAndAStoredFile) {
  const std::string picture =
      "<p align=\"center\"><a href=\"uptupian/20240503101010.jpg\" target=\"_blank\" title=\"点击放大&gt;&gt;&gt;\">"
      "<img src=\"uptupian/20240503101010.jpg\" width=\"150\" height=\"120\" border=\"0\" alt=\"点击放大\"></a>"
      "<br>[点击放大]</p>";
  // The picture needs both conditions; the two checks below take away one at a time and look for
  // the folder name, which appears in the link and the image.
  EXPECT_TRUE(Has(View(InsertNotice({{"c", 1}, {"tupian", "20240503101010.jpg"}})).body, picture));
  EXPECT_FALSE(Has(View(InsertNotice({{"c", 1}, {"tupian", "0"}})).body, "uptupian/"));
  EXPECT_FALSE(Has(View(InsertNotice({{"c", 0}, {"tupian", "20240503101010.jpg"}})).body, "uptupian/"));
}

TEST_F(NoticePage, RepliesAreNumberedInStoredOrderAndShownAsTyped) {
  // The counter says 1 although three replies follow, to show that its value does not limit the
  // list.
  const int64_t id = InsertNotice({{"hfcs", 1}});
  InsertReply(id, " li ", "还在吗？");
  InsertReply(id, "wang", "<b>便宜点</b>\r\n行吗");
  InsertReply(id, "zhao", "三楼");
  // This reply belongs to another notice id and must stay out of the page.
  InsertReply(id + 100, "other", "别的信息");
  const PageResult r = View(id);
  // The counter only gates the list: all three replies stand, numbered.
  EXPECT_TRUE(Has(r.body, "<b>1</b></td>\r\n<td width=\"95%\"><b>该信息由<font color=\"#CC0000\">li</font>在"));
  EXPECT_TRUE(Has(r.body, "<b>2</b></td>\r\n<td width=\"95%\"><b>该信息由<font color=\"#CC0000\">wang</font>"));
  EXPECT_TRUE(Has(r.body, "<b>3</b></td>\r\n<td width=\"95%\"><b>该信息由<font color=\"#CC0000\">zhao</font>"));
  EXPECT_TRUE(Has(r.body, "&lt;b&gt;便宜点&lt;/b&gt;<BR> 行吗"));
  EXPECT_FALSE(Has(r.body, "别的信息"));
  EXPECT_EQ(Occurrences(r.body, "该信息由"), 3u);
  // The time is read back from the row, so the test does not depend on when the reply was
  // inserted.
  const std::string stored = Scalar("SELECT hfsj FROM hf WHERE username = 'wang'").Text();
  EXPECT_TRUE(Has(r.body, "<font color=\"#CC0000\">" + stored + "</font>回复"));
}

TEST_F(NoticePage, NoRepliesAreReadWhileTheCounterIsZeroOrTheIdIsSpelledOtherwise) {
  // The reply is in the table, but hfcs is 0 and so it is not shown.
  const int64_t quiet = InsertNotice();
  InsertReply(quiet, "li", "看不到");
  EXPECT_FALSE(Has(View(quiet).body, "该信息由"));

  const int64_t counted = InsertNotice({{"hfcs", 1}});
  InsertReply(counted, "li", "看得到");
  // With a leading zero the id still finds the notice as a number, and the counter shows 1 reply.
  // The replies are matched by the id as it was spelled, so for an id of 5 the text 05 finds none.
  const PageResult spelled = Get("/xinfo.asp").Query("dick", "0" + std::to_string(counted)).Send();
  EXPECT_TRUE(Has(spelled.body, "次浏览 / 1条回复"));
  EXPECT_FALSE(Has(spelled.body, "该信息由"));
}

TEST_F(NoticePage, AWaitingOrMissingNoticeGetsTheAlertAndNothingElse) {
  const int64_t waiting = InsertNotice({{"yz", 0}});
  // A notice with yz 0 gets the same answer as an id that does not exist.
  for (const std::string& dick : {std::to_string(waiting), std::string("99999")}) {
    const PageResult r = Get("/xinfo.asp").Query("dick", dick).Send();
    ASSERT_GE(r.body.size(), kNotFound.size()) << dick;
    EXPECT_EQ(r.body.substr(r.body.size() - kNotFound.size()), kNotFound) << dick;
    // The alert follows the check script directly, so no part of the notice was written in
    // between.
    EXPECT_TRUE(Has(r.body, std::string(kCheckScriptEnd) + std::string(kNotFound))) << dick;
    EXPECT_FALSE(Has(r.body, "<title>")) << dick;
    EXPECT_FALSE(Has(r.body, "信息类别")) << dick;
  }
  EXPECT_EQ(Views(waiting), 0);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(NoticePage, AnIdThatIsNoWholeNumberIsLoggedAndTheAnswerStopsAfterTheCheckScript) {
  const int64_t id = InsertNotice();
  // Letters, an empty id and a fraction all fail; 1.5 is not rounded to a notice. Unlike the
  // missing notice, these give no alert, only a log entry each.
  for (std::string_view dick : {"abc", "", "1.5"}) {
    const PageResult r = Get("/xinfo.asp").Query("dick", dick).Send();
    ASSERT_GE(r.body.size(), kCheckScriptEnd.size()) << dick;
    EXPECT_EQ(r.body.substr(r.body.size() - kCheckScriptEnd.size()), kCheckScriptEnd) << dick;
  }
  const auto entries = ErrorLogEntries();
  ASSERT_EQ(entries.size(), 3u);
  for (const std::string& entry : entries) EXPECT_EQ(entry.rfind("\\xinfo: AspClassInit   ", 0), 0u) << entry;
  // No failed request counted a view, not even for the notice that exists.
  EXPECT_EQ(Views(id), 0);
}

TEST_F(NoticePage, AGuardedWordInTheIdIsRefusedBeforeTheNoticeIsRead) {
  const int64_t id = InsertNotice();
  // A valid id followed by an apostrophe gets the refusal text. The answer ends before the check
  // script, so the notice is not shown and its view count stays 0.
  const PageResult r = Get("/xinfo.asp").Query("dick", std::to_string(id) + "'").Send();
  EXPECT_TRUE(Has(r.body, "请不要在参数中包含非法字符尝试注入！"));
  EXPECT_FALSE(Has(r.body, "checkMobile"));
  EXPECT_EQ(Views(id), 0);
}

TEST_F(NoticePage, NoCategoriesEndTheAnswerInTheHeaderBeforeTheNoticeIsRead) {
  const int64_t id = InsertNotice();
  Db().Execute("DELETE FROM class1");
  // The answer ends with this message and counts no view. It is a normal answer, not a failure, so
  // the error log stays empty.
  EXPECT_TRUE(View(id).body.ends_with("请先添加栏目。"));
  EXPECT_EQ(Views(id), 0);
  EXPECT_EQ(ErrorLog(), "");
}

struct GoneCategoryCase {
  const char* name;
  int64_t class1, class2;
  const char* links;  // the value cell of "信息类别："
  // GoogleTest finds this overload by argument type and prints a failing case by its name instead
  // of its raw bytes.
  friend void PrintTo(const GoneCategoryCase& c, std::ostream* os) { *os << c.name; }
};

class NoticeOfAGoneCategory : public NoticePage, public ::testing::WithParamInterface<GoneCategoryCase> {};

// A top category deleted after the notice was posted shows as an empty name;
// the rest of the block, the replies and the footer follow as usual.
TEST_P(NoticeOfAGoneCategory, ShowsAnEmptyNameAndTheWholePage) {
  const GoneCategoryCase& c = GetParam();
  const int64_t id = InsertNotice({{"class1", c.class1}, {"class2", c.class2}, {"hfcs", 1}});
  // The notice id is bound as text here. The fixed reply shows that the page goes on past the
  // category cell.
  Db().Execute("INSERT INTO hf (xxid, username, neirong, hfsj) VALUES (?, 'li', '还在吗', '2024-03-05 10:00:00')",
               {std::to_string(id)});
  const PageResult r = View(id);
  // The expected text runs from the label to the closing tag, so anything extra in the cell fails
  // the check.
  EXPECT_TRUE(Has(r.body, std::string("信息类别：</td>\r\n<td width=\"256\" bgcolor=\"#FFFFFF\">") + c.links +
                              "</td>\r\n"))
      << r.body;
  EXPECT_TRUE(Has(r.body, "<font color=\"#DB0000\">1500元</font>"));
  EXPECT_TRUE(Has(r.body, "张先生 [<a href=\"sdlx.asp?username=zhang\" target=\"_blank\">查看会员信息</a>]"));
  EXPECT_TRUE(Has(r.body, "style=\"word-break:break-all\">配置见图</td>"));
  EXPECT_TRUE(Has(r.body, "还在吗"));
  EXPECT_TRUE(Has(r.body, "</body>\r\n</html>\r\n"));
  EXPECT_EQ(ErrorLog(), "");
  EXPECT_EQ(Views(id), 1);
}

// A category that is not found leaves both its name and its id in the link empty: class1 77 gives
// class1= and not class1=77. The subcategory is looked up on its own, so in TopGone it keeps its
// name although its parent is gone.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoticeOfAGoneCategory,
    ::testing::Values(
        GoneCategoryCase{"TopGone", 77, 1,
                         "<a href=\"info.asp?class1=&dick=1\"></a> /\r\n"
                         "<a href=\"info.asp?class1=&class2=1&dick=2\">台式电脑</a>"},
        GoneCategoryCase{"TopAndSubGone", 77, 999,
                         "<a href=\"info.asp?class1=&dick=1\"></a> /\r\n<a href=\"info.asp?class1=&class2=&dick=2\"></a>"},
        GoneCategoryCase{"NoneStored", 0, 0,
                         "<a href=\"info.asp?class1=&dick=1\"></a> /\r\n<a href=\"info.asp?class1=&class2=&dick=2\"></a>"}),
    [](const auto& info) { return info.param.name; });

TEST_F(NoticePage, DeletedSubCategoryAndRegionLeaveTheirNamesOut) {
  // None of the three values finds a row. The region cell keeps its slash with nothing on either
  // side, and the log stays empty.
  const int64_t id = InsertNotice({{"class2", 999}, {"sheng", "x"}, {"shi", "888"}});
  const PageResult r = View(id);
  EXPECT_TRUE(Has(r.body, "<a href=\"info.asp?class1=1&class2=&dick=2\"></a>"));
  EXPECT_TRUE(Has(r.body, "<td bgcolor=\"#FFFFFF\">  / </td>"));
  EXPECT_TRUE(Has(r.body, "</body>\r\n</html>\r\n"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(NoticePage, OutsideServicesComeFromTheInstallationAndAreDisabledWithout) {
  const int64_t id = InsertNotice({{"qq", "88 88"}});
  // Taken before any address is set, when both buttons are present but disabled.
  std::string body = View(id).body;
  EXPECT_TRUE(Has(body, "<input type=\"submit\" value=\"查看电话\" disabled>"));
  EXPECT_TRUE(Has(body, "value=\"即时聊天工具\" disabled>"));

  // The address contains an ampersand on purpose: it must arrive as &amp; in the action attribute.
  SetInstallation("MobileLookupAddress", "https://phone.example.com/find?a=1&b=2");
  SetInstallation("QqChatAddress", "https://chat.example.com/talk");
  body = View(id).body;
  EXPECT_TRUE(Has(body, "action=\"https://phone.example.com/find?a=1&amp;b=2\" target=\"mobilewindow\""));
  EXPECT_TRUE(Has(body, "<input type=\"submit\" value=\"查看电话\">"));
  // Inside the script string the ampersands are written as \x26, which JavaScript reads back as &.
  // The blank in 88 88 becomes +, and the site name is sent as percent-encoded GBK bytes.
  EXPECT_TRUE(Has(body, "window.open('https://chat.example.com/talk?V=1\\x26Uin=88+88\\x26Site=%B3%CE%C1%EB%D0%C5"
                        "%CF%A2%CD%F8\\x26Menu=yes','Sample',"));
}

TEST_F(NoticePage, ConcurrentViewsOverHttpEachCountOnce) {
  const int64_t id = InsertNotice();
  LiveServer server(host(), 8);
  constexpr int kClients = 8;
  constexpr int kViewsEach = 6;
  // Raised by several client threads at once, hence atomic; it is compared after the joins.
  std::atomic<int> shown{0};
  std::vector<std::thread> clients;
  for (int t = 0; t < kClients; ++t) {
    clients.emplace_back([&] {
      for (int i = 0; i < kViewsEach; ++i) {
        const PageResult r = Get("/xinfo.asp").Query("dick", std::to_string(id)).SendOverHttp(server);
        if (r.status == 200 && Has(r.body, "次浏览 / 0条回复")) ++shown;
      }
    });
  }
  for (std::thread& client : clients) client.join();
  EXPECT_EQ(shown, kClients * kViewsEach);
  // 8 clients with 6 views each must leave exactly 48 in the row. Two requests that overwrote each
  // other's count would leave fewer.
  EXPECT_EQ(Views(id), kClients * kViewsEach);
  EXPECT_EQ(ErrorLog(), "");
}

// A store whose commit is held open in its writer's turn: the log's last
// frame of the commit waits until the test lets it go.
class NoticePageWhileAStoreCommits : public NoticePage {
 protected:
  void SetUp() override {
    // SQLite ties a connection to its VFS when it is opened, so this one is created before the
    // base set-up.
    vfs_ = std::make_unique<PowerCutVfs>();
    NoticePage::SetUp();
  }
  void TearDown() override {
    // A test that ends early may leave a commit held; it is let go first so that the base's
    // tear-down does not wait for it.
    vfs_->ReleaseCommits();
    NoticePage::TearDown();
  }
  // `count` more notices like `model`, in one statement.
  void CopyNotice(int64_t model, int count) {
    // n counts from 1 to the requested number and is joined with the single model row. Its first
    // row is unconditional, so a count of 0 would still insert one notice. llcs and hfcs are not
    // copied and take their defaults.
    Db().Execute(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?) "
        "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, dianhua, "
        "yz, fbsj, dqsj) SELECT username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
        "dianhua, yz, fbsj, dqsj FROM n, xinxi WHERE xinxi.id = ?",
        {count, model});
  }
  std::unique_ptr<PowerCutVfs> vfs_;
};

TEST_F(NoticePageWhileAStoreCommits, APageIsAnsweredBeforeAStoreOf20000RowsCommits) {
  constexpr int kNotices = 20000;
  const int64_t first = InsertNotice();
  CopyNotice(first, kNotices - 1);
  const int64_t last = Scalar("SELECT max(id) FROM xinxi").Integer();
  // The loop further down walks the ids from first to last, which works only if they have no gaps.
  ASSERT_EQ(last - first + 1, kNotices);
  ASSERT_TRUE(Has(View(first).body, ">1次浏览 / 0条回复</td>"));
  NoticeViews& views = NoticeViewsOf(Db().Path());
  // The one pending notice shows that the page and this test use the same NoticeViews object for
  // the database path.
  ASSERT_EQ(views.PendingNotices(), 1u);  // the page's own
  // Starts after the first notice, which already has its view, so that each of the 20000 has
  // exactly one pending.
  for (int64_t id = first + 1; id <= last; ++id) views.Add(id);

  // Must come before the storing thread starts, or its commit could finish before it is held.
  vfs_->HoldCommits();
  // Store blocks in the held commit, so it needs a thread of its own.
  std::thread storer([&] { EXPECT_TRUE(views.Store()); });
  while (vfs_->HeldCommits() == 0) std::this_thread::yield();  // in its COMMIT, holding the turn
  auto viewing = std::async(std::launch::async, [&] { return std::make_pair(View(first), View(last)); });
  // Only a bound against hanging: a page that waits for the commit never ends.
  const bool answered = viewing.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  // Read before the release: a value of 1 proves that both pages were answered while the commit
  // was still waiting.
  const size_t still_held = vfs_->HeldCommits();
  // Releasing and joining come before the assertion. Returning with the commit held would destroy
  // a joinable thread, which ends the program.
  vfs_->ReleaseCommits();
  storer.join();
  ASSERT_TRUE(answered) << "the page waited for the store's commit";
  EXPECT_EQ(still_held, 1u);
  const auto [of_first, of_last] = viewing.get();
  // The rows still held 0 when the page read them. The 2 is the view in the batch being stored
  // plus the page's own, so a batch must stay visible until its commit is done.
  EXPECT_TRUE(Has(of_first.body, ">2次浏览 / 0条回复</td>"));
  EXPECT_TRUE(Has(of_last.body, ">2次浏览 / 0条回复</td>"));
  // Every view is stored once, those of the pages during the commit too.
  StorePendingViews();
  // All but the first and last notice have a single view, 19998 of them. With two views for each
  // of those two, the sum is 20002.
  EXPECT_EQ(Count("SELECT count(*) FROM xinxi WHERE llcs = 1"), kNotices - 2);
  EXPECT_EQ(Count("SELECT sum(llcs) FROM xinxi"), kNotices + 2);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix::testing

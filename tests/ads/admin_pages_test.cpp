// The module's administration pages: the login they need, the list with
// its stop marks and pages, adding and editing an advertisement, and the
// embed-code help.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "ads/ad_admin_text.h"
#include "platform/text/script.h"
#include "tests/ads/ads_fixture.h"

namespace tarvenix {
namespace {

using testing::AdRow;
using testing::Browser;
using testing::PageResult;

// A plain byte search: text matches only when the page writes the same blanks, entities and line
// breaks, and an empty part would count as found.
bool Has(const std::string& body, std::string_view part) { return body.find(part) != std::string::npos; }

struct VisitorCase {
  const char* page;
  const char* method;
  friend void PrintTo(const VisitorCase& c, std::ostream* os) { *os << c.method << " " << c.page; }
};

// AdsTest brings the site and the empty advertisement table, WithParamInterface the page under
// test, so the same body runs once for each page listed below.
class AdsWithoutLogin : public testing::AdsTest, public ::testing::WithParamInterface<VisitorCase> {};

TEST_P(AdsWithoutLogin, SendsTheVisitorToTheAdministrationLoginAndChangesNothing) {
  const VisitorCase& c = GetParam();
  const int64_t id = InsertAd({});
  const std::string path = std::string("/ads/") + c.page + ".asp";
  auto call = std::string_view(c.method) == "GET" ? Get(path) : Post(path);
  // createjs looks an advertisement up by its ADID, the other pages by the numeric row id. The
  // form is the union of what adding and editing read, so one request serves every case.
  call.Query("id", std::string_view(c.page) == "createjs" ? "ad1" : std::to_string(id))
      .Form("AddAD", "确定添加")
      .Form("ChangeAD", "确定修改")
      .Form("ADID", "new")
      .Form("ADType", "1")
      .Form("ADWidth", "1")
      .Form("ADHeight", "1")
      .Form("ADStopViews", "0")
      .Form("ADStopHits", "0")
      .Form("ADStopDate", "2030-1-1")
      .Form("ADRESET", "YES");
  // A state whose signature is not the site's is no login either.
  call.CookieKeys("ershou", {{"administrator", "admin"}, {"dick", "1"}, {"domain", "localhost"}, {"sig", "00"}});
  const PageResult r = call.Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "../admin/login.asp");
  // The first count shows the row kept its name and its stored view count, the second that nothing
  // was added or deleted.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ad WHERE ADID = 'ad1' AND ADViews = 0"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ad"), 1);
  // SqlIn holds the rows of the request guard. None here means the redirect came from the login
  // check and not from a guard word in the form.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn"), 0);
  EXPECT_EQ(ErrorLog(), "");
}

INSTANTIATE_TEST_SUITE_P(Pages, AdsWithoutLogin,
                         ::testing::Values(VisitorCase{"list", "GET"}, VisitorCase{"add", "POST"},
                                           VisitorCase{"edit", "POST"}, VisitorCase{"del", "GET"},
                                           VisitorCase{"createjs", "GET"}, VisitorCase{"code", "GET"}));

class AdList : public testing::AdsTest {
 protected:
  PageResult List(Browser& b, std::string_view query = "") {
    auto call = b.Get("/ads/list.asp");
    if (!query.empty()) call.RawQuery(query);
    return call.Send();
  }
};

TEST_F(AdList, AnEmptyTableSaysSoInEachList) {
  Browser b = Administrator();
  const std::string all = List(b).body;
  EXPECT_TRUE(Has(all, "暂时没有任何广告！-- <a href=\"add.asp\">立即添加新广告</a>"));
  EXPECT_FALSE(Has(all, "</html>"));
  // With 0 views and hits against limits of 0 and a stop date in 2099, this row is not stopped.
  // The table is no longer empty, yet the stopped list still is.
  InsertAd({});
  EXPECT_TRUE(Has(List(b, "action=stop").body, "暂时没有过期广告！"));
}

TEST_F(AdList, PagesTenNewestFirstAndClampsThePageNumber) {
  // One row more than a page holds: slot11 down to slot2 fill page one, and slot1, the oldest, is
  // left for page two.
  for (int n = 1; n <= 11; ++n) InsertAd({.ADID = "slot" + std::to_string(n)});
  Browser b = Administrator();
  const std::string first = List(b).body;
  // The blank after the name matters: without it a search for slot1 would also match slot10 and
  // slot11.
  EXPECT_TRUE(Has(first, "名称：slot11 "));
  EXPECT_TRUE(Has(first, "名称：slot2 "));
  EXPECT_FALSE(Has(first, "名称：slot1 "));
  EXPECT_TRUE(Has(first, "首页 上一页 <a href=\"?page=2\">下一页</a> <a href=\"?page=2\">尾页</a>&nbsp;"));
  // Page 2 is the last one. 9 and 32767, the largest signed 16-bit number, lie past the end and
  // must show the same rows and the same pager.
  for (const char* query : {"page=2", "page=9", "page=32767"}) {
    SCOPED_TRACE(query);
    const std::string second = List(b, query).body;
    EXPECT_TRUE(Has(second, "名称：slot1 "));
    EXPECT_FALSE(Has(second, "名称：slot2 "));
    EXPECT_TRUE(Has(second, "<a href=\"?page=1\">首页</a> <a href=\"?page=1\">上一页</a> 下一页 尾页&nbsp;"));
  }
  EXPECT_TRUE(Has(List(b, "page=-3").body, "名称：slot11 "));
  // A page number that is no 16-bit number: the head alone and a log line.
  const std::string bad = List(b, "page=abc").body;
  EXPECT_TRUE(Has(bad, "<body>\r\n"));
  EXPECT_FALSE(Has(bad, "广告列表"));
  // One entry in all, so the clamped numbers above, -3 among them, logged nothing.
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
  // log line is left open.
  EXPECT_EQ(ErrorLogEntries()[0].rfind("\\ads\\list: AspClassInit   ", 0), 0u);
}

TEST_F(AdList, MarksAndListsTheStoppedOnesByTheDayRule) {
  const std::string today = Now().Text().substr(0, 10);
  // A limit stops an advertisement only once it is exceeded: 100 views of 100 still run, 101 of
  // 100 do not. The hit limit is tried the same way with 4 against 3.
  InsertAd({.ADID = "viewsAtLimit", .ADViews = 100, .ADStopViews = 100});
  InsertAd({.ADID = "viewsOver", .ADViews = 101, .ADStopViews = 100});
  InsertAd({.ADID = "hitsOver", .ADHits = 4, .ADStopHits = 3});
  // Only the day of the stop date counts. This one is stopped from the start of today although its
  // time is 23:59:59, while a date of tomorrow still runs.
  InsertAd({.ADID = "todayLate", .ADStopDate = today + " 23:59:59"});
  InsertAd({.ADID = "tomorrow", .ADStopDate = DateAdd("d", 1, Today()).Text()});
  Browser b = Administrator();
  const std::string all = List(b).body;
  // The mark begins with a blank of its own and the checks add the one that follows the name, so
  // the page has two blanks between them.
  const std::string mark = " <font color=#B00000>(已过期)";
  for (const char* stopped : {"viewsOver", "hitsOver", "todayLate"}) {
    EXPECT_TRUE(Has(all, std::string("名称：") + stopped + " " + mark)) << stopped;
  }
  for (const char* running : {"viewsAtLimit", "tomorrow"}) {
    EXPECT_FALSE(Has(all, std::string("名称：") + running + " " + mark)) << running;
  }
  const std::string stopped = List(b, "action=stop").body;
  EXPECT_TRUE(Has(stopped, "名称：viewsOver ") && Has(stopped, "名称：hitsOver ") && Has(stopped, "名称：todayLate "));
  EXPECT_FALSE(Has(stopped, "名称：viewsAtLimit ") || Has(stopped, "名称：tomorrow "));
  // The action is compared with its letter case: STOP is not stop and gives the full list, which
  // is why the running row "tomorrow" appears in it.
  EXPECT_FALSE(Has(List(b, "action=STOP").body, "暂时没有") );
  EXPECT_TRUE(Has(List(b, "action=STOP").body, "名称：tomorrow "));
}

TEST_F(AdList, TheStoppedListsPagerStaysOnTheStoppedList) {
  // Eleven stopped rows leave old1 alone on page two of the stopped list. The pager link has to
  // carry action=stop along, or its next page would come from the full list.
  for (int n = 1; n <= 11; ++n) InsertAd({.ADID = "old" + std::to_string(n), .ADStopDate = "2000-01-01 00:00:00"});
  InsertAd({.ADID = "running"});
  Browser b = Administrator();
  EXPECT_TRUE(Has(List(b, "action=stop").body, "<a href=\"?action=stop&amp;page=2\">下一页</a>"));
  const std::string second = List(b, "action=stop&page=2").body;
  EXPECT_TRUE(Has(second, "名称：old1 "));
  EXPECT_FALSE(Has(second, "名称：running "));
}

TEST_F(AdList, WritesEveryStoredValueEscapedAndTheKindText) {
  // Each text field but the address carries markup. The address ends in upper-case .SWF, and the
  // kind text expected below for type 1 is the Flash one, so the ending is matched in any letter
  // case.
  InsertAd({.ADID = "<b>x</b>", .ADType = 1, .ADSrc = "http://a.example/f.SWF", .ADLink = "\"><script>1</script>",
            .ADAlt = "a&b", .ADNote = "<i>n</i>"});
  // Type 6 keeps its own kind text although its address ends in .swf, and the list hides that
  // address. Type 11 below has no kind text and gets the error text instead.
  InsertAd({.ADID = "dlg", .ADType = 6, .ADSrc = "http://a.example/p.swf"});
  InsertAd({.ADID = "bad", .ADType = 11});
  InsertAd({.ADID = "box", .ADType = 7, .ADSrc = "<b>本站</b>"});
  Browser b = Administrator();
  const std::string body = List(b).body;
  for (const char* raw : {"<b>x</b>", "<script>1", "<i>n</i>", "a&b"}) EXPECT_FALSE(Has(body, raw)) << raw;
  EXPECT_TRUE(Has(body, "名称：&lt;b&gt;x&lt;/b&gt; "));
  // Inside a link the id is percent-encoded rather than entity-escaped: "<" becomes %3C, "/"
  // becomes %2F and ">" becomes %3E.
  EXPECT_TRUE(Has(body, "createjs.asp?id=%3Cb%3Ex%3C%2Fb%3E\""));
  EXPECT_TRUE(Has(body, "广告类型：普通FLASH</td>"));
  EXPECT_TRUE(Has(body, "广告类型：网页对话框</td>\r\n<td colspan=\"2\">显示地址：不显示</td>"));
  EXPECT_TRUE(Has(body, "广告类型：<font color=#DB0000><b>错误!将不能正确显示</b></td>"));
  // A dialog box's markup is shown, not linked as if it were an address.
  EXPECT_TRUE(Has(body, "显示地址：<font color=\"#000000\">&lt;b&gt;本站&lt;/b&gt;</font></td>"));
  EXPECT_FALSE(Has(body, "href=\"&lt;b&gt;本站"));
}

// A plain TEST without the site fixture, as the date is passed in and the result depends on
// nothing else.
TEST(AdStopDate, IsOneCalendarMonthAheadWithoutLeadingZeros) {
  EXPECT_EQ(DefaultStopDate({2024, 3, 5}), "2024-4-5");
  EXPECT_EQ(DefaultStopDate({2024, 12, 20}), "2025-1-20");
  // A day the next month lacks falls back to that month's last day: 31 January gives 29 February
  // in the leap year 2024 and 28 February in 2023.
  EXPECT_EQ(DefaultStopDate({2024, 1, 31}), "2024-2-29");
  EXPECT_EQ(DefaultStopDate({2023, 1, 31}), "2023-2-28");
  // A month's last day does not stick to the month's end: 30 November becomes 30 December, not the
  // 31st.
  EXPECT_EQ(DefaultStopDate({2024, 11, 30}), "2024-12-30");
}

using Fields = std::map<std::string, std::string>;

// A form post with `fields`, each of `overrides` taking the place of its key.
testing::PageCall PostFields(Browser& b, std::string path, Fields fields, const Fields& overrides) {
  // The fields arrive by value, so the caller's defaults stay as they were. A key the defaults
  // lack, such as ADRESET, is added rather than ignored.
  for (const auto& [key, value] : overrides) fields[key] = value;
  // The call is returned unsent, so that a test can still add a query value or a header before
  // Send.
  testing::PageCall call = b.Post(path);
  for (const auto& [key, value] : fields) call.Form(key, value);
  return call;
}

class AdAdd : public testing::AdsTest {
 protected:
  // The defaults form a complete post that is accepted as it stands, so a test names only the
  // fields it is about.
  PageResult Add(Browser& b, const Fields& overrides) {
    return PostFields(b, "/ads/add.asp",
                      {{"ADID", "new1"}, {"ADType", "1"}, {"ADSrc", "http://"}, {"ADWidth", "468"}, {"ADHeight", "60"},
                       {"ADLink", ""}, {"ADAlt", ""}, {"ADStopViews", "0"}, {"ADStopHits", "0"},
                       {"ADStopDate", "2030-5-3"}, {"ADNote", ""}, {"AddAD", "确定添加"}},
                      overrides)
        .Send();
  }
};

TEST_F(AdAdd, AVisitShowsTheFormWithItsDefaults) {
  Browser b = Administrator();
  const std::string body = b.Get("/ads/add.asp").Send().body;
  EXPECT_TRUE(Has(body, "<option value=\"1\" selected>普通显示</option>"));
  EXPECT_TRUE(Has(body, "<option value=\"3\">上下浮动显示-右</option>"));
  EXPECT_TRUE(Has(body, "name=\"ADSrc\" type=\"text\" class=\"input1\" value=\"http://\""));
  // The expected date is worked out from today's date by the same function the AdStopDate test
  // pins down with fixed dates.
  EXPECT_TRUE(Has(body, "value=\"" + DefaultStopDate(Today()) + "\""));
  EXPECT_TRUE(Has(body, "</html>"));
}

TEST_F(AdAdd, StoresTheCleanedRowAndSendsTheAdministratorToTheList) {
  Browser b = Administrator();
  // Blanks and line breaks around the id go. A single quote becomes a double quote in the text and
  // the link, but the note keeps its quote and is only trimmed.
  const PageResult r = Add(b, {{"ADID", " new1\r\n"},
                               {"ADAlt", "it's"},
                               {"ADLink", "http://x.example/?q='1'"},
                               {"ADNote", "  it's a note "},
                               {"ADStopDate", "2030-5-3 9:07:02"}});
  EXPECT_TRUE(Has(r.body, "<script language=JavaScript>\ralert('添加广告成功！');window.location='list.asp';</script>"));
  EXPECT_TRUE(Has(r.body, "添加新广告"));
  // In SQL the doubled quote in 'it''s a note' stands for one. The stop date is stored with
  // leading zeros, 2030-5-3 9:07:02 as 2030-05-03 09:07:02, and the address is stored just as
  // posted.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ad WHERE ADID = 'new1' AND ADAlt = 'it\"s' AND ADLink = 'http://x.example/?q=\"1\"' "
                  "AND ADNote = 'it''s a note' AND ADStopDate = '2030-05-03 09:07:02' AND ADViews = 0 AND ADHits = 0 "
                  "AND ADWidth = 468 AND ADSrc = 'http://'"),
            1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AdAdd, ATakenIdInAnyLetterCaseIsRefused) {
  InsertAd({.ADID = "ad1"});
  Browser b = Administrator();
  // The trailing blank is trimmed before the comparison and letter case is ignored, so "AD1 "
  // collides with the stored ad1.
  const PageResult r = Add(b, {{"ADID", "AD1 "}});
  EXPECT_TRUE(Has(r.body, "<script>alert(' 操作错误! \\n\\n 广告ID重复,请使用其他ID !');history.back();</script>"));
  EXPECT_FALSE(Has(r.body, "添加新广告"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ad"), 1);
}

TEST_F(AdAdd, AValueItsColumnCannotHoldStoresNothing) {
  Browser b = Administrator();
  // The first element spells out std::pair and so fixes the list's type; the others are converted
  // to it. Each pass spoils one field of an otherwise valid form.
  for (const auto& [key, value] : {std::pair{"ADStopViews", ""}, {"ADWidth", "4a"}, {"ADStopDate", "明天"},
                                  {"ADStopHits", "1.5"}}) {
    SCOPED_TRACE(key);
    const PageResult r = Add(b, {{key, value}});
    EXPECT_TRUE(Has(r.body, "<body>\r\n"));
    EXPECT_FALSE(Has(r.body, "添加新广告"));
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ad"), 0);
  // One log entry for each of the four refused posts.
  EXPECT_EQ(ErrorLogEntries().size(), 4u);
}

TEST_F(AdAdd, APostFromAnotherSitesPageStoresNothing) {
  // The browser is logged in, so a missing login is not what keeps the row out.
  Browser b = Administrator();
  testing::PageCall call = PostFields(b, "/ads/add.asp",
                                      {{"ADID", "x"}, {"ADType", "1"}, {"ADWidth", "1"}, {"ADHeight", "1"},
                                       {"ADStopViews", "0"}, {"ADStopHits", "0"}, {"ADStopDate", "2030-1-1"},
                                       {"AddAD", "确定添加"}},
                                      {});
  const PageResult r = call.Header("Origin", "http://evil.example").Send();
  EXPECT_FALSE(Has(r.body, "添加广告成功"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ad"), 0);
}

class AdEdit : public testing::AdsTest {
 protected:
  // The query id picks the row, while ADID in the form is the name it gets. Every default but ADID
  // differs from what InsertAd stores, so a changed row cannot be mistaken for an untouched one.
  testing::PageCall Change(Browser& b, int64_t id, const Fields& overrides = {}) {
    testing::PageCall call =
        PostFields(b, "/ads/edit.asp",
                   {{"ChangeAD", "确定修改"}, {"ADID", "ad1"}, {"ADType", "2"}, {"ADSrc", "http://img.example.cn/b.gif"},
                    {"ADWidth", "300"}, {"ADHeight", "100"}, {"ADLink", "http://b.example/"}, {"ADAlt", "新"},
                    {"ADStopViews", "50"}, {"ADStopHits", "5"}, {"ADStopDate", "2031-2-3"}, {"ADNote", "n"}},
                   overrides);
    call.Query("id", std::to_string(id));
    return call;
  }
  // Gives 1 while the row is as inserted. It expects a row made with ADViews 7 and ADHits 3, so a
  // counter reset shows up as well as a changed field.
  int64_t Unchanged() {
    return Count("SELECT COUNT(*) FROM ad WHERE ADID = 'ad1' AND ADType = 1 AND ADWidth = 468 AND ADStopViews = 0 "
                 "AND ADViews = 7 AND ADHits = 3 AND ADStopDate = '2099-01-01 00:00:00'");
  }
};

TEST_F(AdEdit, ShowsTheStoredValuesEscapedInTheForm) {
  const int64_t id = InsertAd({.ADAlt = "say \"hi\" <&>", .ADStopDate = "2030-03-05 00:00:00"});
  const int64_t dialog = InsertAd({.ADID = "dlg", .ADType = 6});
  Browser b = Administrator();
  const std::string body = b.Get("/ads/edit.asp").Query("id", std::to_string(id)).Send().body;
  EXPECT_TRUE(Has(body, "value=\"say &quot;hi&quot; &lt;&amp;&gt;\""));
  EXPECT_TRUE(Has(body, "<option value=\"1\" selected>普通显示</option>"));
  // This form writes blanks around the dash, which the form for adding does not; the two texts are
  // separate.
  EXPECT_TRUE(Has(body, "<option value=\"3\">上下浮动显示 - 右</option>"));
  // The stored midnight time and the leading zeros are dropped for display: 2030-03-05 00:00:00 is
  // shown as 2030-3-5.
  EXPECT_TRUE(Has(body, "name=\"ADStopDate\" type=\"text\" class=\"input1\" value=\"2030-3-5\""));
  EXPECT_TRUE(Has(body, "<Script language=javascript>ChangeType('1')</Script>\r\n</body>\r\n</html>\r\n"));
  EXPECT_FALSE(Has(body, "<textarea name=\"ADSrc\""));
  EXPECT_TRUE(Has(b.Get("/ads/edit.asp").Query("id", std::to_string(dialog)).Send().body, "<textarea name=\"ADSrc\""));
  EXPECT_TRUE(Has(b.Get("/ads/edit.asp").Send().body, "没有指明要编辑的ID。</body>"));
}

TEST_F(AdEdit, StoresEveryFieldAndResetsTheCountersOnlyWhenAsked) {
  const int64_t id = InsertAd({.ADViews = 7, .ADHits = 3});
  Browser b = Administrator();
  const PageResult r = Change(b, id, {{"ADAlt", " it's\r\n"}}).Send();
  EXPECT_TRUE(Has(r.body, "<script language=JavaScript>\ralert('修改广告成功！');window.location='list.asp';</script>"));
  // The form after the change shows the value as stored: blanks and line break gone, the single
  // quote turned into a double one and then escaped.
  EXPECT_TRUE(Has(r.body, "value=\"it&quot;s\""));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ad WHERE ADID = 'ad1' AND ADType = 2 AND ADWidth = 300 AND ADHeight = 100 "
                  "AND ADAlt = 'it\"s' AND ADStopViews = 50 AND ADStopHits = 5 AND ADStopDate = '2031-02-03 00:00:00' "
                  "AND ADViews = 7 AND ADHits = 3"),
            1);
  // A view and a click not stored yet do not land on the reset counters.
  Get("/ads/ad.asp").Query("adid", "ad1").Send();
  Get("/ads/openad.asp").Query("adid", "ad1").Send();
  Change(b, id, {{"ADRESET", "YES"}}).Send();
  // Views first has the pending counts stored, so a view left over from before the reset would
  // show here as 1.
  EXPECT_EQ(Views("ad1"), 0);
  EXPECT_EQ(Hits("ad1"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ad WHERE ADViews = 0 AND ADHits = 0 AND ADType = 2"), 1);
  EXPECT_EQ(ErrorLog(), "");
}

struct RefusedEdit {
  const char* name;
  const char* key;
  const char* value;
  // Prints the case's name in test output in place of the raw bytes of the struct.
  friend void PrintTo(const RefusedEdit& c, std::ostream* os) { *os << c.name; }
};

// Derives from AdEdit to use its Change and Unchanged.
class AdEditRefusal : public AdEdit, public ::testing::WithParamInterface<RefusedEdit> {};

TEST_P(AdEditRefusal, ChangesNothingAndAnswersTheErrorLine) {
  const RefusedEdit& c = GetParam();
  const int64_t id = InsertAd({.ADViews = 7, .ADHits = 3});
  InsertAd({.ADID = "other"});
  Browser b = Administrator();
  // The reset is asked for along with the bad value, so an edit that zeroed the counters before
  // refusing would fail the check on Unchanged.
  const PageResult r = Change(b, id, {{c.key, c.value}, {"ADRESET", "YES"}}).Send();
  const std::string line = "<font color=#DB0000 size=2>错误:";
  ASSERT_TRUE(Has(r.body, line)) << r.body;
  EXPECT_EQ(r.body.find("</html>"), std::string::npos);
  EXPECT_FALSE(Has(r.body, "修改广告成功"));
  // The wording of the database's own errors must not reach the page, whichever check refused the
  // value.
  EXPECT_FALSE(Has(r.body, "STRICT") || Has(r.body, "UNIQUE") || Has(r.body, "constraint"));
  EXPECT_EQ(Unchanged(), 1);
}

// 2031-2-30 has the shape of a date but names no day. OTHER differs from the second row's id only
// in letter case and still counts as taken.
INSTANTIATE_TEST_SUITE_P(Values, AdEditRefusal,
                         ::testing::Values(RefusedEdit{"EmptyWidth", "ADWidth", ""},
                                           RefusedEdit{"LettersInAViewLimit", "ADStopViews", "10x"},
                                           RefusedEdit{"FractionalClickLimit", "ADStopHits", "1.5"},
                                           RefusedEdit{"NoDate", "ADStopDate", "2031-2-30"},
                                           RefusedEdit{"KindNoNumber", "ADType", "two"},
                                           RefusedEdit{"AnotherRowsId", "ADID", "OTHER"}));

TEST_F(AdEdit, AnIdThatIsNoRowIdOrNoRowAnswersTheErrorLine) {
  InsertAd({.ADViews = 7, .ADHits = 3});
  Browser b = Administrator();
  for (const char* bad : {"1x", "1 ", "-1"}) {
    SCOPED_TRACE(bad);
    const std::string body = b.Get("/ads/edit.asp").Query("id", bad).Send().body;
    EXPECT_TRUE(Has(body, "<body>\r\n<font color=#DB0000 size=2>错误:")) << body;
  }
  // A well-formed id without a row is no error on a visit: the form comes up with empty fields.
  // Only posting a change to it gives the error line.
  const std::string missing = b.Get("/ads/edit.asp").Query("id", "99").Send().body;
  EXPECT_TRUE(Has(missing, "name=\"ADID\" type=\"text\" class=\"input1\" value=\"\""));
  EXPECT_TRUE(Has(Change(b, 99).Send().body, "<font color=#DB0000 size=2>错误:"));
  // A post from another site's page changes nothing.
  EXPECT_TRUE(Has(Change(b, 1).Header("Origin", "http://evil.example").Send().body, "<font color=#DB0000 size=2>错误:"));
  EXPECT_EQ(Unchanged(), 1);
}

class EmbedCode : public testing::AdsTest {};

TEST_F(EmbedCode, ShowsBothSnippetsAsText) {
  Browser b = Administrator();
  const PageResult r = b.Get("/ads/code.asp").RawQuery("x=1").Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_TRUE(Has(r.body, "&lt;script src=&quot;ads/JS/广告名称.js&quot;&gt;&lt;/script&gt;"));
  EXPECT_TRUE(Has(r.body, "&lt;script src=&quot;ads/ad.asp?adid=广告名称&quot;&gt;&lt;/script&gt;"));
  // The snippets must be readable text. An unescaped one would make the browser load the script
  // instead of showing it.
  EXPECT_FALSE(Has(r.body, "<script src"));
  EXPECT_TRUE(Has(r.body, "将上面代码的“广告名称”更改成，相应广告的ID。"));
}

}  // namespace
}  // namespace tarvenix

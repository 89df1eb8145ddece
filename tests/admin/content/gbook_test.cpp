// The guestbook administration: the filtered list and the popups that
// edit, answer and delete one entry.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "admin/content/content_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;

// The tail that the answer popup and the question editor send after their success line. Both tests
// compare the whole body with it, so extra output before or after it fails them. The deletion
// popup ends in the same body tag but without the line break, so its test spells the tag out.
const std::string kCloses = "<body onLoad=\"setTimeout(window.close, 2000)\"><br>";

class GbookAdmin : public testing::ContentTest {
 protected:
  // Three rows that differ in one respect each: complaint has 1 as its second argument, answered
  // has 1 as its third. The deletion test counts on exactly these three, so a fourth row here
  // would break its totals.
  void SetUp() override {
    ContentTest::SetUp();
    question = InsertEntry("普通问题", 0);
    complaint = InsertEntry("投诉内容", 1);
    answered = InsertEntry("已答问题", 0, 1, "zhang");
    // The answer carries markup and a fixed time, so one row serves two checks: the list must show
    // the bold tag as it is, and the answer popup must show it escaped in its box.
    Db().Execute("UPDATE gbook SET gbook2 = '<b>已答</b>', hfsj = '2024-03-06 10:00:00' WHERE id = ?", {answered});
  }
  int64_t question = 0, complaint = 0, answered = 0;
};

// One value of the list's query parameter and, for each fixture entry, whether the list must show
// it. The printed brackets keep blanks visible: the padded value prints as dick=[ 4 ] and the
// empty one as dick=[].
struct FilterCase {
  const char* dick;
  bool question, complaint, answered;
  friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << "dick=[" << c.dick << "]"; }
};

class GbookAdminFilter : public GbookAdmin, public ::testing::WithParamInterface<FilterCase> {};

// Each flag is compared with the search result itself, so false demands that the entry is absent.
// The link to the unanswered entries must stand in the page whatever filter was chosen.
TEST_P(GbookAdminFilter, ListsTheChosenEntriesNewestFirst) {
  const FilterCase& c = GetParam();
  const PageResult r = admin.Get("/admin/gbook.asp").Query("dick", c.dick).Send();
  EXPECT_EQ(Has(r.body, "普通问题"), c.question);
  EXPECT_EQ(Has(r.body, "投诉内容"), c.complaint);
  EXPECT_EQ(Has(r.body, "已答问题"), c.answered);
  EXPECT_TRUE(Has(r.body, "<a href=\"?dick=4\">没有回复的留言</a>"));
}

// The empty value, 3 and abc all give the full list. 1 leaves only the complaint and 2 leaves the
// other two. The 4 is sent with blanks around it and still counts as 4, which drops the answered
// entry.
INSTANTIATE_TEST_SUITE_P(Filters, GbookAdminFilter,
                         ::testing::Values(FilterCase{"", true, true, true}, FilterCase{"3", true, true, true},
                                           FilterCase{"abc", true, true, true}, FilterCase{"1", false, true, false},
                                           FilterCase{"2", true, false, true}, FilterCase{" 4 ", true, true, false}));

// The marked entry is inserted last, so it takes number 1 and the answered one moves to number 2.
// That is why followImg2 must exist and followImg1 must not: the number in the name is the row's
// place in the list, not its id.
TEST_F(GbookAdmin, RowsAreNumberedAndEscapedAndOnlyAnsweredOnesFold) {
  const int64_t marked = InsertEntry("<b>x", 0, 0, "<i>");
  const PageResult r = AdminGet("/admin/gbook.asp");
  // Newest first: the marked entry is number 1.
  EXPECT_TRUE(Has(r.body, ">1</td><td width=\"73%\" height=\"23\">&lt;b&gt;x<br><font color=\"#767676\">〈&lt;i&gt;&nbsp;"
                          "2024-03-05 09:07:02〉</font>"));
  EXPECT_TRUE(Has(r.body, "gbookhf.asp?id=" + std::to_string(marked) + "','Sample'"));
  EXPECT_TRUE(Has(r.body, "<span id=\"followImg2\""));
  EXPECT_FALSE(Has(r.body, "followImg1\""));
  EXPECT_TRUE(Has(r.body, "<font color=\"#C95100\"><b>已答</b></font> 2024-03-06 10:00:00"));
  EXPECT_TRUE(Has(r.body, "gbookedit.asp?id=" + std::to_string(question) + "&chk=2"));

  // With no rows left, the message must be the very last text of the page, directly after the row
  // of filter links.
  Db().Execute("DELETE FROM gbook");
  EXPECT_TRUE(AdminGet("/admin/gbook.asp").body.ends_with("没有回复的留言</a></td></tr>\r\n还没有留言内容！"));
}

// The id travels in the query and the text in the form. Without chk the popup opens an empty box
// even for an entry that has an answer; chk=2 fills the box with the stored answer, escaped.
TEST_F(GbookAdmin, AnswerIsStoredTrimmedWithItsTimeAndMarksTheEntry) {
  const std::string id = std::to_string(question);
  EXPECT_FALSE(Has(admin.Get("/admin/gbookhf.asp").Query("id", id).Send().body, "已答"));
  const PageResult empty_form = admin.Get("/admin/gbookhf.asp").Query("id", std::to_string(answered)).Send();
  EXPECT_TRUE(Has(empty_form.body, "cols=\"22\"></textarea>"));
  const PageResult filled = admin.Get("/admin/gbookhf.asp").Query("id", std::to_string(answered)).Query("chk", "2").Send();
  EXPECT_TRUE(Has(filled.body, "cols=\"22\">&lt;b&gt;已答&lt;/b&gt;</textarea>"));

  // Blanks around the id are accepted and those around the text are cut, so "  谢谢 " is stored as
  // "谢谢" and hf becomes 1.
  const PageResult r = admin.Post("/admin/gbookhf.asp").Query("id", " " + id + " ").Query("chk", "1").Form("memo", "  谢谢 ").Send();
  EXPECT_EQ(r.body, "<li>回复成功！" + kCloses);
  EXPECT_EQ(Scalar("SELECT gbook2 || '/' || hf FROM gbook WHERE id = ?", {question}).Text(), "谢谢/1");
  // The stored time is local and is compared as text with a local time one minute back. A time
  // stored in UTC would fail this wherever local time is ahead of it.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gbook WHERE id = ? AND hfsj >= datetime('now', 'localtime', '-1 minute')",
                  {question}),
            1);
  // A chk with blanks shows the form and saves nothing.
  admin.Post("/admin/gbookhf.asp").Query("id", id).Query("chk", " 1").Form("memo", "别的").Send();
  EXPECT_EQ(Scalar("SELECT gbook2 FROM gbook WHERE id = ?", {question}).Text(), "谢谢");
  EXPECT_EQ(ErrorLog(), "");
}

// Escaping belongs to the output only. The box shows the markup as entities, the browser would
// send plain characters back, and the save keeps them as they came apart from the trimmed outer
// blanks.
TEST_F(GbookAdmin, QuestionEditorShowsTheStoredTextEscapedAndSavesIt) {
  const int64_t marked = InsertEntry("<b>x & y", 0);
  const std::string id = std::to_string(marked);
  const PageResult form = admin.Get("/admin/gbookedit.asp").Query("id", id).Query("chk", "2").Send();
  EXPECT_TRUE(Has(form.body, "<title>修改留言</title>"));
  EXPECT_TRUE(Has(form.body, "cols=\"22\">&lt;b&gt;x &amp; y</textarea>"));
  EXPECT_TRUE(Has(form.body, "action=\"?id=" + id + "&chk=1\""));
  const PageResult r = admin.Post("/admin/gbookedit.asp").Query("id", id).Query("chk", "1").Form("memo", " <b>x & y ").Send();
  EXPECT_EQ(r.body, "<li>修改成功！" + kCloses);
  EXPECT_EQ(Scalar("SELECT gbook1 FROM gbook WHERE id = ?", {marked}).Text(), "<b>x & y");
}

// The memo "x" serves as a marker: it is searched for in both text columns, so a write by either
// saving popup would be found. The total of 3 then shows that the deletion popup removed nothing
// for these ids.
TEST_F(GbookAdmin, PopupsRefuseAnIdThatIsNoNumberAndDeleteOneEntry) {
  for (const char* page : {"/admin/gbookdel.asp", "/admin/gbookedit.asp", "/admin/gbookhf.asp"}) {
    for (const char* id : {"abc", "", "1 or 1=1"}) {
      EXPECT_EQ(admin.Post(page).Query("id", id).Query("chk", "1").Form("memo", "x").Send().body, "<li>参数错误！")
          << page << " " << id;
    }
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gbook WHERE gbook1 = 'x' OR gbook2 = 'x'"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gbook"), 3);

  const PageResult r = admin.Get("/admin/gbookdel.asp").Query("id", std::to_string(complaint)).Send();
  EXPECT_TRUE(r.body.starts_with("<li>删除成功！<style type=\"text/css\">"));
  EXPECT_TRUE(r.body.ends_with("</style><body onLoad=\"setTimeout(window.close, 2000)\">"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gbook WHERE id = ?", {complaint}), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gbook"), 2);
  // Deleting the same id again gives the identical page, so the success message does not tell
  // whether a row was there.
  EXPECT_EQ(admin.Get("/admin/gbookdel.asp").Query("id", std::to_string(complaint)).Send().body, r.body);
}

}  // namespace
}  // namespace tarvenix

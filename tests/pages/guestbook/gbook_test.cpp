// The guestbook page: answered entries only, newest posting first, six to a
// page with counts and a pager that carries `ts`; the question shown as
// text, the answer as stored; the form, also on an empty guestbook.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Writes guestbook rows straight into the database, asks for the page and looks for pieces of HTML
// in the answer. Most tests share one set of eight entries, seven answered and one waiting, which
// at six to a page makes two pages. Further cases vary the page number, from empty and negative to
// huge and unreadable. The error log is read as well, to tell a page that ran through from one
// that broke off.
constexpr std::string_view kNoEntries = "还没有留言！";
constexpr std::string_view kComplaintSelected = "<option value=\"1\" selected>《 投诉留言 》";
constexpr std::string_view kHint = "有什么问题可以直接在此发布留言信息！";
// Stands for a page written to its end: it is expected even where no entry is shown, and missing
// when the page breaks off.
constexpr std::string_view kFooterLink = "客户留言";
// Written once in every entry shown.
constexpr std::string_view kQuestionMark = "问：";

bool Has(const std::string& body, std::string_view part) { return body.find(part) != std::string::npos; }

class GuestbookPage : public testing::SiteTest {
 protected:
  // An entry with hf 0 gets an answer text and an answer time here too, so the tests show that the
  // page goes by hf and not by a filled gbook2.
  void AddEntry(std::string_view question, int hf, std::string_view fbsj, std::string_view answer = "答复内容",
                std::string_view username = "") {
    Db().Execute(
        "INSERT INTO gbook (username, lx, gbook1, fbsj, hf, gbook2, hfsj) VALUES (?, 0, ?, ?, ?, ?, "
        "'2024-06-01 10:00:00')",
        {std::string(username), std::string(question), std::string(fbsj), hf, std::string(answer)});
  }
  // Seven answered, posted on the 1st to the 7th, and one waiting.
  void AddSevenAnsweredAndOneWaiting() {
    // The day is put behind a fixed zero, so this form of date works for 1 to 9.
    for (int day = 1; day <= 7; ++day) {
      AddEntry("问题" + std::to_string(day), 1, "2024-05-0" + std::to_string(day) + " 08:00:00");
    }
    // Dated after all the others: if the page let it in, it would stand first and raise the count
    // to 8.
    AddEntry("等待回复", 0, "2024-05-09 08:00:00");
  }
};

// Seven entries at six to a page make two pages. The first holds days 7 down to 2 and leaves day 1
// for the second.
TEST_F(GuestbookPage, FirstPageShowsTheSixNewestAnsweredWithCountsAndPager) {
  AddSevenAnsweredAndOneWaiting();
  const std::string body = Get("/gbook.asp").Query("ts", "1").Send().body;
  for (int day = 2; day <= 7; ++day) EXPECT_TRUE(Has(body, "问题" + std::to_string(day))) << day;
  EXPECT_FALSE(Has(body, "问题1"));
  EXPECT_FALSE(Has(body, "等待回复"));
  // Both positions are real, since the loop above has found each text.
  EXPECT_LT(body.find("问题7"), body.find("问题2"));
  EXPECT_TRUE(Has(body, "共有&nbsp;<font color=\"#C95100\">7</font>&nbsp;条记录"));
  EXPECT_TRUE(Has(body, "共<font color=\"#C95100\">2</font>页"));
  EXPECT_TRUE(Has(body, "现在是第<font color=\"#C95100\">1</font>页"));
  EXPECT_TRUE(Has(body, "<font color=\"#767676\">首页</font>"));
  // With two pages, the next page and the last page are the same, so both links lead to page 2.
  EXPECT_TRUE(Has(body, "<a href=\"?page=2&ts=1\">下一页</a>"));
  EXPECT_TRUE(Has(body, "<a href=\"?page=2&ts=1\">尾页</a>"));
  EXPECT_TRUE(Has(body, kComplaintSelected));
  EXPECT_TRUE(Has(body, kFooterLink));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(GuestbookPage, SecondPageShowsTheOldestAndLinksBack) {
  AddSevenAnsweredAndOneWaiting();
  // The blank in ts must come back as a plus sign in the link. Any value but 1 here leaves the
  // complaint option unselected.
  const std::string body = Get("/gbook.asp").Query("page", "2").Query("ts", "a b").Send().body;
  EXPECT_TRUE(Has(body, "问题1"));
  EXPECT_FALSE(Has(body, "问题2"));
  EXPECT_TRUE(Has(body, "<a href=\"?page=1&ts=a+b\">上一页</a>"));
  EXPECT_TRUE(Has(body, "<font color=\"#767676\">尾页</font>"));
  EXPECT_FALSE(Has(body, kComplaintSelected));
}

// The question and the user name are escaped, while the answer keeps its markup.
TEST_F(GuestbookPage, QuestionIsShownAsTextAndTheAnswerAsStored) {
  AddEntry("<script>alert(1)</script>", 1, "2024-05-01 08:00:00", "<b>已处理</b>", "<i>zhang</i>");
  const std::string body = Get("/gbook.asp").Send().body;
  EXPECT_FALSE(Has(body, "<script>alert(1)"));
  EXPECT_TRUE(Has(body, "&lt;script&gt;alert(1)&lt;/script&gt;"));
  EXPECT_TRUE(Has(body, "&lt;i&gt;zhang&lt;/i&gt;"));
  EXPECT_TRUE(Has(body, "<b>已处理</b>"));
}

TEST_F(GuestbookPage, EmptyGuestbookStillOffersTheForm) {
  // The guestbook counts as empty although it has a row, because none is answered.
  AddEntry("等待回复", 0, "2024-05-09 08:00:00");
  const std::string body = Get("/gbook.asp").Send().body;
  EXPECT_TRUE(Has(body, kNoEntries));
  EXPECT_FALSE(Has(body, "等待回复"));
  EXPECT_TRUE(Has(body, "action=\"gbookchk.asp\""));
  // The hint shows in the empty text area and is not its content.
  EXPECT_TRUE(Has(body, "cols=\"70\" style=\"width: 505px\" placeholder=\"" + std::string(kHint) +
                            "\"></textarea>"));
  EXPECT_TRUE(Has(body, kFooterLink));
  EXPECT_EQ(ErrorLog(), "");
}

struct PageCase {
  const char* name;
  const char* page;
  // Text and not a number, because 1e300 is written as 1E+300.
  const char* shown;        // the page number written
  const char* first_entry;  // "": no entry shown
  friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
};

class GuestbookPageNumber : public GuestbookPage, public ::testing::WithParamInterface<PageCase> {};

// Empty, 0 and -3 all become page 1, while 5 stays 5 although there are two pages. Such a page
// still runs to its footer and logs nothing.
TEST_P(GuestbookPageNumber, BelowOneIsTheFirstPageAndBeyondTheLastShowsNoEntry) {
  const PageCase& c = GetParam();
  AddSevenAnsweredAndOneWaiting();
  const std::string body = Get("/gbook.asp").Query("page", c.page).Send().body;
  EXPECT_TRUE(Has(body, "现在是第<font color=\"#C95100\">" + std::string(c.shown) + "</font>页"));
  if (*c.first_entry) {
    EXPECT_TRUE(Has(body, c.first_entry));
  } else {
    // The mark stands in every entry, so its absence rules out all of them at once.
    EXPECT_FALSE(Has(body, kQuestionMark));
  }
  EXPECT_TRUE(Has(body, kFooterLink));
  EXPECT_EQ(ErrorLog(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, GuestbookPageNumber,
                         ::testing::Values(PageCase{"empty", "", "1", "问题7"}, PageCase{"zero", "0", "1", "问题7"},
                                           PageCase{"negative", "-3", "1", "问题7"},
                                           PageCase{"beyond_the_last", "5", "5", ""},
                                           PageCase{"huge", "1e300", "1E+300", ""}),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// Letters, unlike a number out of range, break the page off: no entries, no footer, one line in
// the log.
TEST_F(GuestbookPage, LettersForThePageEndTheAnswerWithOneLogLine) {
  AddSevenAnsweredAndOneWaiting();
  const std::string body = Get("/gbook.asp").Query("page", "abc").Send().body;
  EXPECT_FALSE(Has(body, kQuestionMark));
  EXPECT_FALSE(Has(body, kFooterLink));
  EXPECT_EQ(ErrorLogEntries().size(), 1u);
}

// A member finds the same hint a visitor finds, as a placeholder: the
// text area itself is empty.
TEST_F(GuestbookPage, MemberFindsTheHintInTheEmptyTextArea) {
  // The test adds no row for this member; the login in the cookie is all it sets up.
  const std::string body = Get("/gbook.asp").MemberLogin("zhang", "1").Send().body;
  EXPECT_TRUE(Has(body, "cols=\"70\" style=\"width: 505px\" placeholder=\"" + std::string(kHint) +
                            "\"></textarea>"));
}

}  // namespace
}  // namespace tarvenix

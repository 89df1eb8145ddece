// The relative publish date: today, yesterday, the day before, older.
#include <gtest/gtest.h>

#include "pages/browse/dicksj.h"
#include "platform/text/script.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix::browse {
namespace {

// Tests the publish date at two levels: RelativePublishDate as a plain function with a fixed
// clock, and dicksj through small pages registered for these tests. The function throws on text
// that is no date, whereas dicksj logs the error and lets its page go on. The pages write brackets
// around the call, so a body of [] shows both that nothing was written and that the page
// continued.
struct DateCase {
  std::string published;
  std::string expected;
};

TEST(RelativePublishDate, ByCalendarDaysBeforeNow) {
  // Ten minutes past midnight separates calendar days from elapsed hours. 23:50 on 2 May is only
  // twenty minutes ago yet counts as yesterday, and 23:59:59 on 30 April is little over two days
  // ago yet already gets the plain date. A later date, such as 4 May, counts as today.
  const DateTime now{2024, 5, 3, 0, 10, 0};
  const DateCase cases[] = {
      {"2024-05-03 00:05:00", R"(<font color="#DB0000">今天</font><img src="images/new.gif" border="0">)"},
      {"2024-05-04 12:00:00", R"(<font color="#DB0000">今天</font><img src="images/new.gif" border="0">)"},
      {"2024-05-02 23:50:00", R"(<font color="#0000FF">昨天23:50:00</font>)"},
      {"2024-05-01 09:07:02", R"(<font color="#008080">前天9:07:02</font>)"},
      {"2024-04-30 23:59:59", R"(<font color="#353535">2024-4-30</font>)"},
      {"2023-12-25 08:00:00", R"(<font color="#353535">2023-12-25</font>)"},
  };
  for (const DateCase& c : cases) EXPECT_EQ(RelativePublishDate(c.published, now), c.expected) << c.published;
  // A null date gives empty text without an error, unlike text that can't be parsed.
  EXPECT_EQ(RelativePublishDate(Variant::Null(), now), "");
  EXPECT_THROW(RelativePublishDate("not a date", now), ScriptError);
}

class WritesDates : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    Response.Write("[");
    dicksj(*this, Variant(Request("when")));
    Response.Write("]");
  }
};
TARVENIX_PAGE("test_writes_dates", WritesDates);

// As a list row calls it: with the date its title link parsed, when it did.
class WritesRowDates : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    // Left empty unless parsed=1 is sent, in which case dicksj has to read the text itself.
    std::optional<DateTime> published;
    if (Request("parsed") == "1") published = Now();
    Response.Write("[");
    dicksj(*this, Variant(Request("when")), published);
    Response.Write("]");
  }
};
TARVENIX_PAGE("test_writes_row_dates", WritesRowDates);

using DicksjProcedure = testing::SiteTest;

TEST_F(DicksjProcedure, WritesTodayForTheServersClock) {
  EXPECT_EQ(Get("/test_writes_dates.asp").Query("when", Now().Text()).Send().body,
            R"([<font color="#DB0000">今天</font><img src="images/new.gif" border="0">])");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(DicksjProcedure, ANonDateIsLoggedUnderItsOwnNameAndWritesNothing) {
  EXPECT_EQ(Get("/test_writes_dates.asp").Query("when", "yesterday").Send().body, "[]");
  const auto entries = ErrorLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  // The entry names dicksj and not AspClassInit, which called it.
  EXPECT_EQ(entries[0].rfind("\\test_writes_dates:dicksj  ", 0), 0u) << entries[0];
}

TEST_F(DicksjProcedure, ARowsParsedDateIsWrittenWithoutReadingTheTextAgain) {
  const std::string today = R"([<font color="#DB0000">今天</font><img src="images/new.gif" border="0">])";
  // The text says 2001 and the parsed date is now, so the answer "today" can only come from the
  // parsed date. The second request sends no parsed date and gets the same answer from the text.
  EXPECT_EQ(Get("/test_writes_row_dates.asp").Query("when", "2001-01-01").Query("parsed", "1").Send().body, today);
  EXPECT_EQ(Get("/test_writes_row_dates.asp").Query("when", Now().Text()).Send().body, today);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(DicksjProcedure, ARowDateNoCellCouldParseIsLoggedAsBefore) {
  EXPECT_EQ(Get("/test_writes_row_dates.asp").Query("when", "yesterday").Send().body, "[]");
  const auto entries = ErrorLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].rfind("\\test_writes_row_dates:dicksj  ", 0), 0u) << entries[0];
}

}  // namespace
}  // namespace tarvenix::browse

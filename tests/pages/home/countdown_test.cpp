// The pin countdown: how many calendar days fall from the pin days, which
// rows it visits, and that no visit counts a day twice, alone or at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "pages/home/home_fragments.h"
#include "platform/db/recordset.h"
#include "pages/home/home_fixture.h"

namespace tarvenix {
namespace {

using testing::DayText;

// Tests the lowering of b, the pin days of a notice, by the calendar days since fbsj, its publish
// time. Counting also moves fbsj to the current time, and this is what keeps a second count on the
// same day from taking anything off. Some tests call CountDownPinDays directly with fixed times;
// others request the home page, once or from many threads, and read the rows back through PinOf.
// Tests on the real clock skip themselves if midnight passes while they run.
class Countdown : public testing::HomeTest {
 protected:
  struct Pin {
    int64_t b;
    std::string fbsj;
  };
  // Reads the stored row afresh on each call, so a check sees what the count wrote. The id must
  // belong to an existing row, as the first record is read without testing for an empty result.
  Pin PinOf(int64_t id) {
    Recordset rs;
    rs.Open("SELECT b, fbsj FROM xinxi WHERE id = ?", Db(), adOpenForwardOnly, adLockReadOnly, {id});
    return {rs("b").Integer(), rs("fbsj").Text()};
  }
};

// Five seconds past midnight, so a notice published at 23:59:59 is six seconds old and still a
// full calendar day behind.
constexpr DateTime kNow{2024, 5, 3, 0, 0, 5};

struct CountdownCase {
  const char* name;
  int64_t b;
  const char* fbsj;
  int64_t expected_b;
  // True where days are counted off, in which case fbsj must become the time of the count;
  // otherwise it must keep its exact old text.
  bool moves_to_now;
};

TEST_F(Countdown, LowersPinDaysByCalendarDaysAndMovesThePublishTime) {
  // From 2024-05-01 to 05-03 is two days whatever the hour, so 3 becomes 1. From 04-28 it is five
  // days, and 2 - 5 stops at 0 instead of going negative. A publish time in the future must not
  // add days.
  const CountdownCase cases[] = {
      {"published late yesterday: one day", 3, "2024-05-02 23:59:59", 2, true},
      {"two days ago at any hour", 3, "2024-05-01 00:00:00", 1, true},
      {"the last pin days used up", 2, "2024-05-01 18:30:00", 0, true},
      {"more days passed than pinned: the pin ends", 2, "2024-04-28 12:00:00", 0, true},
      {"a pin far behind ends too", 1, "2023-01-01 00:00:00", 0, true},
      {"pinned, published today: nothing to count yet", 5, "2024-05-03 00:00:01", 5, false},
      {"not pinned, published today: left alone", 0, "2024-05-03 00:00:01", 0, false},
      {"not pinned, published yesterday: left alone", 0, "2024-05-02 23:59:59", 0, false},
      {"a publish time tomorrow (clock set back): no day passed", 4, "2024-05-04 08:00:00", 4, false},
      {"many days at once", 30, "2024-04-03 09:00:00", 0, true},
  };
  std::vector<int64_t> ids;
  for (const CountdownCase& c : cases) ids.push_back(InsertNotice({{"b", c.b}, {"fbsj", c.fbsj}}));

  // The result is the number of rows changed: the six cases marked as moving to now, not the ten
  // inserted.
  EXPECT_EQ(home::CountDownPinDays(Db(), kNow), 6);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const CountdownCase& c = cases[i];
    const Pin pin = PinOf(ids[i]);
    EXPECT_EQ(pin.b, c.expected_b) << c.name;
    EXPECT_EQ(pin.fbsj, c.moves_to_now ? kNow.Text() : std::string(c.fbsj)) << c.name;
  }

  // Later the same day nothing is counted or written again.
  const DateTime later{2024, 5, 3, 23, 59, 59};
  EXPECT_EQ(home::CountDownPinDays(Db(), later), 0);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const CountdownCase& c = cases[i];
    const Pin pin = PinOf(ids[i]);
    EXPECT_EQ(pin.b, c.expected_b) << c.name << ", second run";
    // Still the time of the first run: a count that finds no day to take off must not refresh fbsj
    // either.
    EXPECT_EQ(pin.fbsj, c.moves_to_now ? kNow.Text() : std::string(c.fbsj)) << c.name << ", second run";
  }

  // The next day counts one day off what is left.
  home::CountDownPinDays(Db(), DateTime{2024, 5, 4, 0, 0, 0});
  EXPECT_EQ(PinOf(ids[0]).b, 1);
  // Published at 00:00:01 on the 3rd and counted at midnight on the 4th: less than 24 hours have
  // passed, but the date has changed, so 5 becomes 4.
  EXPECT_EQ(PinOf(ids[5]).b, 4);
  EXPECT_EQ(PinOf(ids[8]).b, 4) << "published on the day it is now: nothing passed yet";
}

TEST_F(Countdown, CountsEveryPinnedNoticeApprovedOrNot) {
  // Fifteen pinned notices, the fewest days first: a walk of the ten with
  // the most days would leave the first five, and the two that fell
  // behind, pinned for ever.
  std::vector<int64_t> ids;
  for (int64_t n = 1; n <= 15; ++n)
    ids.push_back(InsertNotice({{"b", n}, {"yz", n % 2}, {"fbsj", "2024-05-01 10:00:00"}}));
  const int64_t unpinned = InsertNotice({{"b", 0}, {"fbsj", "2024-05-01 10:00:00"}});
  // The unpinned notice is just as old but is not among the fifteen, and its fbsj has to stay as
  // inserted.
  EXPECT_EQ(home::CountDownPinDays(Db(), kNow), 15);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // Two days are taken off each and the result stops at 0: pins of 1 and 2 both end at 0, and 15
    // becomes 13.
    EXPECT_EQ(PinOf(ids[i]).b, std::max<int64_t>(0, static_cast<int64_t>(i) + 1 - 2)) << "pinned " << i + 1;
    EXPECT_EQ(PinOf(ids[i]).fbsj, kNow.Text());
  }
  EXPECT_EQ(PinOf(unpinned).b, 0);
  EXPECT_EQ(PinOf(unpinned).fbsj, "2024-05-01 10:00:00");
  // No notice that still has pin days may be left with a publish date before the day of the count.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE b > 0 AND date(fbsj) < date(?)", {kNow}), 0);
}

TEST_F(Countdown, PinDaysAddedBetweenTwoCountsAreKept) {
  const int64_t id = InsertNotice({{"b", 3}, {"fbsj", "2024-05-02 10:00:00"}});
  home::CountDownPinDays(Db(), kNow);
  Db().Execute("UPDATE xinxi SET b = b + 5 WHERE id = ?", {id});  // a member spends pin props
  // The first count took 3 down to 2 and the added 5 made 7. This one falls on the same day, so it
  // must neither take a day off nor write back an older value.
  home::CountDownPinDays(Db(), DateTime{2024, 5, 3, 12, 0, 0});
  EXPECT_EQ(PinOf(id).b, 7);
}

TEST_F(Countdown, EveryVisitOfTheHomePageCountsBeforeTheListsAreRead) {
  // Three pin days and a publish time two days back leave 1 after the visit, a digit that cannot
  // be confused with the 3 stored before.
  const int64_t id = InsertNotice({{"b", 3}, {"fbsj", DayText(-2, "23:00:00")}, {"biaoti", "置顶三天的电脑"}});
  const std::string today = Now().Text().substr(0, 10);
  const std::string body = HomeBody();
  // The expected values hold only if the visit began and ended on the same date.
  if (Now().Text().substr(0, 10) != today) GTEST_SKIP() << "midnight passed during the visit";

  EXPECT_EQ(PinOf(id).b, 1);
  EXPECT_EQ(PinOf(id).fbsj.substr(0, 10), today);
  // The latest notices of the same answer show the counted day and today.
  const std::string row = frame_testing::Between(body, "置顶三天的电脑", "</tr>");
  EXPECT_NE(row.find("images/num/jsq.gif"), std::string::npos);
  EXPECT_NE(row.find("images/num/1.gif"), std::string::npos);
  // The old digit would appear here if the list had been read before the count was written.
  EXPECT_EQ(row.find("images/num/3.gif"), std::string::npos);
  EXPECT_NE(row.find("今天"), std::string::npos);

  HomeBody();
  EXPECT_EQ(PinOf(id).b, 1) << "a second visit on the same day counts nothing";
  EXPECT_TRUE(ErrorLog().empty()) << ErrorLog();
}

TEST_F(Countdown, ConcurrentVisitsCountEachDayOnce) {
  std::vector<int64_t> ids;
  // Each notice has 10 days more than the days it is behind, so all must end at 10. A day counted
  // twice would show: 18 less 8 is 10, and taking the 8 off again would leave 2.
  for (int64_t days = 1; days <= 8; ++days)
    ids.push_back(InsertNotice({{"b", 10 + days}, {"fbsj", DayText(-static_cast<int>(days), "12:00:00")}}));
  const std::string today = Now().Text().substr(0, 10);

  const HttpRequest request = Get("/index.asp").Build();
  constexpr int kThreads = 8, kVisitsEach = 4;
  // Sized before the threads start and not resized afterwards. Each thread appends only to its own
  // inner vector, so the answers need no lock.
  std::vector<std::vector<HttpResponse>> answers(kThreads);
  std::vector<std::thread> threads;
  // The index t is captured by copy, because the loop goes on changing its own variable while the
  // threads run.
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int v = 0; v < kVisitsEach; ++v) answers[t].push_back(host().Handle(request));
    });
  // Joining comes before the skip below, since leaving the test with a joinable std::thread would
  // terminate the program. It also makes the answers complete before they are read.
  for (std::thread& thread : threads) thread.join();
  if (Now().Text().substr(0, 10) != today) GTEST_SKIP() << "midnight passed during the visits";

  for (const auto& of_thread : answers)
    for (const HttpResponse& answer : of_thread) {
      const testing::PageResult page = testing::ParseAnswer(answer);
      EXPECT_EQ(page.status, 200);
      // The footer's last line shows that the page was written to its end and did not stop halfway
      // under load.
      EXPECT_NE(page.body.find(testing::kFooterEnd), std::string::npos);
    }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(PinOf(ids[i]).b, 10) << "notice pinned " << i + 1 << " days ago";
    EXPECT_EQ(PinOf(ids[i]).fbsj.substr(0, 10), today);
  }
  EXPECT_TRUE(ErrorLog().empty()) << ErrorLog();
}

TEST_F(Countdown, OnItsOwnThePageHasNoConnectionAndLogsItsFailure) {
  InsertNotice({{"b", 3}, {"fbsj", "2024-05-01 10:00:00"}});
  const testing::PageResult r = Get("/bbb.asp").Send();
  EXPECT_EQ(r.status, 200);
  // The failure reaches the log alone; the visitor gets status 200 with an empty body.
  EXPECT_TRUE(r.body.empty());
  const std::vector<std::string> log = ErrorLogEntries();
  ASSERT_EQ(log.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests the entry's
  // prefix and leaves the rest of the message open.
  EXPECT_EQ(log[0].rfind("\\bbb: AspClassInit   ", 0), 0u) << log[0];
  // The notice is days behind and would have been lowered by a working count, so an unchanged 3
  // shows that nothing was written.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE b = 3"), 1);
}

}  // namespace
}  // namespace tarvenix

/*
 * Feeds made-up run times to PagePlacement and checks where it sends each kind of page: inline, or
 * to the pool. A test builds its own placement, gets a kind from a method and a page name, reports
 * durations through Record and asks RunsInline for the verdict. Nothing is really run or timed, so
 * the results do not depend on how busy the machine is. Speeds of reaction are mostly checked as
 * ranges, which leaves room to tune the averaging without rewriting the tests.
 */
#include "platform/host/page_placement.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tarvenix {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// The durations in the tests are chosen around this limit: 80 to 300 microseconds count as clearly
// quick, 1100 as just too slow, and several milliseconds as clearly slow.
constexpr microseconds kLimit{1000};

// Runs that took `took` until the kind runs inline, at most `most` of them;
// the count, or -1 when it never came inline.
int RunsUntilInline(PagePlacement& placement, PagePlacement::Kind kind, microseconds took, int most = 1000) {
  for (int run = 1; run <= most; ++run) {
    // Recording comes before the question, so the count includes the run that tipped the verdict
    // and is at least 1. That is why callers can test for a result above 0.
    placement.Record(kind, took);
    if (placement.RunsInline(kind)) return run;
  }
  return -1;
}

TEST(PagePlacement, AKindNotSeenYetRunsOnThePoolUntilItsRunsProveQuick) {
  PagePlacement placement(kLimit);
  auto kind = PagePlacement::KindOf("GET", "login");
  EXPECT_FALSE(placement.RunsInline(kind));
  int runs = RunsUntilInline(placement, kind, microseconds(80));
  // One quick run is not enough proof, yet the kind must not be kept waiting beyond 20.
  EXPECT_GT(runs, 1);
  EXPECT_LE(runs, 20);
}

TEST(PagePlacement, AlwaysSlowPagesNeverRunInline) {
  PagePlacement placement(kLimit);
  auto kind = PagePlacement::KindOf("GET", "search1");
  for (int run = 0; run < 500; ++run) {
    placement.Record(kind, milliseconds(36));
    // Asked after each run, so that even a brief spell inline fails the test.
    EXPECT_FALSE(placement.RunsInline(kind));
  }
  // Just over the limit is slow too.
  auto near = PagePlacement::KindOf("GET", "info");
  EXPECT_EQ(RunsUntilInline(placement, near, microseconds(1100)), -1);
}

TEST(PagePlacement, OneSlowRunDoesNotMoveAQuickPageASeriesDoes) {
  PagePlacement placement(kLimit);
  auto kind = PagePlacement::KindOf("GET", "xinfo");
  ASSERT_GT(RunsUntilInline(placement, kind, microseconds(100)), 0);
  // Settles the average near 100 microseconds, so the slow run below is judged against a long
  // quick history.
  for (int run = 0; run < 50; ++run) placement.Record(kind, microseconds(100));

  placement.Record(kind, milliseconds(5));  // waited for the write turn once
  EXPECT_TRUE(placement.RunsInline(kind));
  placement.Record(kind, microseconds(100));

  int slow_runs = 0;
  // The cap of 100 ends the loop if the kind never leaves inline; the check after the loop tells
  // the two ways out apart.
  while (placement.RunsInline(kind) && slow_runs < 100) {
    placement.Record(kind, milliseconds(5));
    ++slow_runs;
  }
  EXPECT_FALSE(placement.RunsInline(kind));
  EXPECT_LE(slow_runs, 8);
}

TEST(PagePlacement, AVerySlowRunMovesAQuickPageAtOnce) {
  PagePlacement placement(kLimit);
  auto kind = PagePlacement::KindOf("POST", "sendmail");
  ASSERT_GT(RunsUntilInline(placement, kind, microseconds(200)), 0);
  // 3000 times the limit, where the single run of 5 ms in the test above was only five times it
  // and had to be forgiven.
  placement.Record(kind, std::chrono::seconds(3));  // a mail server that took its time
  EXPECT_FALSE(placement.RunsInline(kind));
}

TEST(PagePlacement, APageThatTurnedSlowComesBackOnceQuickAgain) {
  PagePlacement placement(kLimit);
  auto kind = PagePlacement::KindOf("GET", "index");
  for (int run = 0; run < 100; ++run) placement.Record(kind, milliseconds(6));
  ASSERT_FALSE(placement.RunsInline(kind));
  int runs = RunsUntilInline(placement, kind, microseconds(100));
  // The slow history has to be worn down first, so returning takes longer than the single run that
  // would make the page flap.
  EXPECT_GT(runs, 10);  // not at the first quick run
  EXPECT_LT(runs, 200);
}

TEST(PagePlacement, AKindNearTheLimitDoesNotMoveWithEveryRun) {
  PagePlacement placement(kLimit);
  auto kind = PagePlacement::KindOf("GET", "info");
  ASSERT_GT(RunsUntilInline(placement, kind, microseconds(300)), 0);
  // Alternating just under and over the limit: the average stays between
  // half the limit and the limit, and the kind stays where it was.
  int moves = 0;
  bool inline_now = true;
  for (int run = 0; run < 400; ++run) {
    // The two values average 950 microseconds, below the limit of 1000 but above its half, so
    // neither side of the alternation may tip the verdict each time.
    placement.Record(kind, microseconds(run % 2 == 0 ? 700 : 1200));
    if (placement.RunsInline(kind) != inline_now) {
      inline_now = !inline_now;
      ++moves;
    }
  }
  EXPECT_LE(moves, 1);
}

TEST(PagePlacement, MethodsOfOneAddressArePlacedApart) {
  PagePlacement placement(kLimit);
  auto get = PagePlacement::KindOf("GET", "loginchk");
  auto post = PagePlacement::KindOf("POST", "loginchk");
  ASSERT_NE(get, post);
  ASSERT_GT(RunsUntilInline(placement, get, microseconds(100)), 0);
  // The slow history goes to the POST kind alone; the GET kind of the same address must keep its
  // place.
  for (int run = 0; run < 100; ++run) placement.Record(post, milliseconds(80));  // the password check
  EXPECT_TRUE(placement.RunsInline(get));
  EXPECT_FALSE(placement.RunsInline(post));
}

TEST(PagePlacement, ZeroLimitRunsEveryPageOnThePool) {
  PagePlacement placement(microseconds(0));
  auto kind = PagePlacement::KindOf("GET", "login");
  EXPECT_EQ(RunsUntilInline(placement, kind, microseconds(1)), -1);
  // Even a run of 0 microseconds does not get under a limit of 0.
  EXPECT_EQ(RunsUntilInline(placement, kind, microseconds(0)), -1);
}

TEST(PagePlacement, RecordsFromManyThreadsAtOnceKeepTheAverageSane) {
  PagePlacement placement(kLimit);
  auto quick = PagePlacement::KindOf("GET", "login");
  auto slow = PagePlacement::KindOf("GET", "search1");
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int run = 0; run < 20000; ++run) {
        // Quick runs span 50 to 149 microseconds and slow ones 30 to 39 ms. Both ranges lie far
        // from the limit, so the verdicts hold for whatever order the eight threads record in.
        placement.Record(quick, microseconds(50 + run % 100));
        placement.Record(slow, milliseconds(30 + run % 10));
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_TRUE(placement.RunsInline(quick));
  EXPECT_FALSE(placement.RunsInline(slow));
}

}  // namespace
}  // namespace tarvenix

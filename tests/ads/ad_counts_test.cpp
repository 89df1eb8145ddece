// Views and clicks of advertisements count visitors, not requests: one of
// each per address and advertisement a window, counted in memory (the stop
// limits see them at once) and stored with the notices' views; the pairs
// remembered stay bounded under a flood of addresses.
#include "ads/ad_counts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "ads/ad_visitors.h"
#include "includes/view_flusher.h"
#include "tests/ads/ads_fixture.h"

namespace tarvenix {
namespace {

using namespace std::chrono_literals;
using testing::PageResult;

struct Visit {
  // Becomes part of the requested path and also decides the expected status: the script answers
  // 200, the click-through redirects with 302.
  const char* page;  // "ad" or "openad"
  const char* adid;
  const char* address;
};

struct CountCase {
  const char* name;
  std::vector<Visit> visits;
  // Expected totals after all visits, for the two advertisements that the test inserts with counts
  // starting at 0.
  int64_t ad1_views, ad1_hits, ad2_views, ad2_hits;
  friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class AdCounting : public testing::AdsTest, public ::testing::WithParamInterface<CountCase> {};

// Both advertisements are inserted for each case, so a visit counted for the wrong one shows up as
// a wrong number on the other.
TEST_P(AdCounting, CountsEachAddressOncePerAdvertisementAndKind) {
  const CountCase& c = GetParam();
  InsertAd({});
  InsertAd({.ADID = "ad2"});
  for (const Visit& v : c.visits) {
    const PageResult r =
        Get(std::string("/ads/") + v.page + ".asp").Query("adid", v.adid).RemoteAddress(v.address).Send();
    ASSERT_EQ(r.status, std::string_view(v.page) == "ad" ? 200 : 302);
  }
  EXPECT_EQ(Views("ad1"), c.ad1_views);
  EXPECT_EQ(Hits("ad1"), c.ad1_hits);
  EXPECT_EQ(Views("ad2"), c.ad2_views);
  EXPECT_EQ(Hits("ad2"), c.ad2_hits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdCounting,
    ::testing::Values(
        CountCase{"RepeatedViewsFromOneAddressCountOnce",
                  {{"ad", "ad1", "10.0.0.1"}, {"ad", "ad1", "10.0.0.1"}, {"ad", "AD1", "10.0.0.1"}},
                  1, 0, 0, 0},
        CountCase{"RepeatedClicksFromOneAddressCountOnce",
                  {{"openad", "ad1", "10.0.0.1"}, {"openad", "ad1", "10.0.0.1"}, {"openad", "ad1", "10.0.0.1"}},
                  0, 1, 0, 0},
        CountCase{"DistinctAddressesEachCount",
                  {{"ad", "ad1", "10.0.0.1"}, {"ad", "ad1", "10.0.0.2"}, {"ad", "ad1", "10.0.0.3"},
                   {"openad", "ad1", "10.0.0.1"}, {"openad", "ad1", "10.0.0.2"}},
                  3, 2, 0, 0},
        CountCase{"AViewDoesNotTakeTheClick", {{"ad", "ad1", "10.0.0.1"}, {"openad", "ad1", "10.0.0.1"}}, 1, 1, 0, 0},
        CountCase{"EachAdvertisementCountsApart",
                  {{"ad", "ad1", "10.0.0.1"}, {"ad", "ad2", "10.0.0.1"}, {"openad", "ad2", "10.0.0.1"},
                   {"ad", "ad2", "10.0.0.1"}},
                  1, 0, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class AdCountStore : public testing::AdsTest {
 protected:
  // Reads the column itself, so views still waiting in memory do not show here.
  int64_t StoredViews() { return Scalar("SELECT ADViews FROM ad WHERE ADID = 'ad1'").Integer(); }
};

TEST_F(AdCountStore, CountsWaitInMemoryUntilAStoreAndTheStopLimitSeesThemAtOnce) {
  // The limit is checked against the count before the visit's own view is added: the three visits
  // see 1, 2 and 3, and only 3 is over the limit of 2.
  InsertAd({.ADViews = 1, .ADStopViews = 2});
  const auto script = [&](const char* address) {
    return Get("/ads/ad.asp").Query("adid", "ad1").RemoteAddress(address).Send().body;
  };
  EXPECT_NE(script("10.0.0.1").find("<a href="), std::string::npos);  // 1 stored, this one the 2nd
  EXPECT_NE(script("10.0.0.2").find("<a href="), std::string::npos);  // 2: at the limit
  EXPECT_EQ(StoredViews(), 1) << "not stored yet";
  EXPECT_EQ(script("10.0.0.3"), "\r\n") << "3 > 2: stopped before any store";
  StorePendingViews();
  // 1 stored plus 3 visits: the view of the stopped script is counted too.
  EXPECT_EQ(StoredViews(), 4);
  EXPECT_EQ(script("10.0.0.1"), "\r\n");
  // Also shows that a store empties what was waiting; otherwise the same three views would be
  // added a second time.
  StorePendingViews();
  EXPECT_EQ(StoredViews(), 4) << "10.0.0.1 was counted in this window";
}

TEST_F(AdCountStore, StoppingTheFlusherStoresViewsAndClicks) {
  const int64_t id = InsertAd({.ADViews = 5, .ADHits = 2});
  // With an interval of an hour no regular store falls within the test, so what reaches the table
  // was written by Stop().
  ViewFlusher flusher(std::chrono::hours(1));
  // Counts are kept per database file and column, so asking again returns the same object, and
  // views and clicks never share one.
  PendingCounts& views = flusher.CountsOf(DatabaseFile().string(), kAdViewsColumn);
  PendingCounts& hits = flusher.CountsOf(DatabaseFile().string(), kAdHitsColumn);
  EXPECT_NE(&views, &hits);
  EXPECT_EQ(&flusher.CountsOf(DatabaseFile().string(), kAdViewsColumn), &views);
  views.Add(id);
  views.Add(id);
  hits.Add(id);
  flusher.Stop();
  // 5 stored and 2 added make 7; for the clicks below, 2 and 1 make 3.
  EXPECT_EQ(StoredViews(), 7);
  EXPECT_EQ(Scalar("SELECT ADHits FROM ad WHERE ADID = 'ad1'").Integer(), 3);
}

class AdVisitorPairs : public ::testing::Test {
 protected:
  AdVisitors::Clock::time_point now_{};
  // The clock reads now_ through `this`, so a test moves time by changing the member, and the
  // visitors must not outlive the fixture.
  AdVisitors Make(std::size_t max_keys) { return AdVisitors(max_keys, [this] { return now_; }); }
};

TEST_F(AdVisitorPairs, OnceAWindowForEachAddressAndAdvertisement) {
  AdVisitors v = Make(100);
  EXPECT_TRUE(v.First("10.0.0.1", 1, 60min));
  EXPECT_FALSE(v.First("10.0.0.1", 1, 60min));
  EXPECT_TRUE(v.First("10.0.0.1", 2, 60min));
  EXPECT_TRUE(v.First("10.0.0.2", 1, 60min));
  // The refused visit at 59 minutes must not start the window again, or the one at 60 would be
  // refused as well. At exactly 60 minutes the window is over.
  now_ += 59min;
  EXPECT_FALSE(v.First("10.0.0.1", 1, 60min));
  now_ += 1min;
  EXPECT_TRUE(v.First("10.0.0.1", 1, 60min)) << "the window passed";
}

// With room for 1000 pairs, the first one and 999 of the 20000 that follow are accepted. A full
// table refuses newcomers instead of dropping old pairs, since a dropped pair could be counted
// twice within its window.
TEST_F(AdVisitorPairs, AFloodOfAddressesStaysBoundedAndPushesNoPairOut) {
  AdVisitors v = Make(1000);
  ASSERT_TRUE(v.First("10.0.0.1", 1, 60min));
  int counted = 1;
  for (int i = 0; i < 20000; ++i) counted += v.First("2001:db8::" + std::to_string(i), 1, 60min) ? 1 : 0;
  EXPECT_EQ(v.Size(), 1000u);
  EXPECT_EQ(counted, 1000) << "past the bound nothing new counts";
  EXPECT_FALSE(v.First("10.0.0.1", 1, 60min)) << "the first pair is still remembered";
  // All pairs are now a full window old, so the next visit finds room and is the only one left.
  now_ += 60min;
  EXPECT_TRUE(v.First("10.0.0.1", 1, 60min));
  EXPECT_EQ(v.Size(), 1u) << "the window emptied the flood";
}

}  // namespace
}  // namespace tarvenix

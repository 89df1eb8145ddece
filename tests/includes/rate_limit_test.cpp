// The keyed sliding-window limiter: bounds per key, all-or-nothing takes,
// the window sliding on an injected clock, a bounded key table.
#include "includes/rate_limit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tarvenix {
namespace {

using namespace std::chrono_literals;
using Charge = RateLimiter::Charge;

class RateLimiterTest : public ::testing::Test {
 protected:
  RateLimiter::Clock::time_point now_{};
  RateLimiter Make(std::size_t max_keys = 100) {
    return RateLimiter(max_keys, [this] { return now_; });
  }
  static std::vector<Charge> One(std::string key, std::size_t limit, RateLimiter::Clock::duration window = 1h) {
    return {{std::move(key), {limit, window}}};
  }
};

TEST_F(RateLimiterTest, EachKeyHasItsOwnCountUpToItsLimit) {
  RateLimiter limiter = Make();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Take(One("member:zhang", 3))) << i;
  EXPECT_FALSE(limiter.Take(One("member:zhang", 3)));
  EXPECT_FALSE(limiter.Allows(One("member:zhang", 3)));
  EXPECT_TRUE(limiter.Allows(One("member:zhang", 4))) << "a raised setting holds at once";
  EXPECT_TRUE(limiter.Take(One("member:li", 3)));
  EXPECT_FALSE(limiter.Take(One("anything", 0))) << "a limit of 0 refuses";
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(limiter.Take(One("", 1))) << "an empty key is never counted";
}

TEST_F(RateLimiterTest, ATakeIsAllOrNothingAndNamesTheChargeThatRefused) {
  RateLimiter limiter = Make();
  ASSERT_TRUE(limiter.Take(One("address:10.0.0.1", 1)));
  const std::vector<Charge> both = {{"member:zhang", {5, 1h}}, {"address:10.0.0.1", {1, 1h}}};
  std::size_t refused_by = 99;
  EXPECT_FALSE(limiter.Take(both, &refused_by));
  EXPECT_EQ(refused_by, 1u);
  // The refused take counted nothing for the member.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(limiter.Take(One("member:zhang", 5))) << i;
  EXPECT_FALSE(limiter.Take(One("member:zhang", 5)));
  EXPECT_EQ(limiter.Keys(), 2u);
}

// A refusal names the bound that lets the next event in last, and when:
// the moment the oldest time that still holds the key at its bound leaves
// the window.
TEST_F(RateLimiterTest, ARefusalTellsWhichBoundAndWhenItLetsTheNextIn) {
  RateLimiter limiter = Make();
  limiter.Count(One("pair", 1, 60min));
  limiter.Count(One("address", 2, 60min));
  now_ += 10min;
  limiter.Count(One("pair", 1, 60min));
  limiter.Count(One("address", 2, 60min));
  now_ += 10min;
  const std::vector<Charge> charges = {{"name", {5, 60min}}, {"address", {2, 60min}}, {"pair", {1, 60min}}};
  std::optional<RateLimiter::Refusal> refusal = limiter.RefusalOf(charges);
  ASSERT_TRUE(refusal.has_value());
  // The address lets one in 40 minutes from now, the pair only in 50.
  EXPECT_EQ(refusal->charge, 2u);
  EXPECT_EQ(refusal->wait, 50min);
  EXPECT_EQ(limiter.RefusalOf(std::vector<Charge>(charges.begin(), charges.begin() + 2))->wait, 40min);
  EXPECT_FALSE(limiter.RefusalOf(One("name", 5, 60min)).has_value());
  // A bound lowered since: the key waits until it is below the new one.
  for (int i = 0; i < 3; ++i) {
    limiter.Count(One("lowered", 5, 60min));
    now_ += 1min;
  }
  EXPECT_EQ(limiter.RefusalOf(One("lowered", 1, 60min))->wait, 59min);
  EXPECT_EQ(limiter.RefusalOf(One("lowered", 2, 60min))->wait, 58min);
  EXPECT_EQ(limiter.RefusalOf(One("anything", 0))->wait, RateLimiter::Clock::duration::max()) << "never";
  now_ += 50min;
  EXPECT_FALSE(limiter.RefusalOf(charges).has_value());
}

TEST_F(RateLimiterTest, TheWindowSlides) {
  RateLimiter limiter = Make();
  const auto take = [&] { return limiter.Take(One("k", 2, 60min)); };
  EXPECT_TRUE(take());
  now_ += 40min;
  EXPECT_TRUE(take());
  EXPECT_FALSE(take());
  now_ += 19min;
  EXPECT_FALSE(take()) << "the first event is 59 minutes old";
  now_ += 1min;
  EXPECT_TRUE(take()) << "the first event has left the window";
  EXPECT_FALSE(take());
  now_ += 60min;
  EXPECT_TRUE(take());
  EXPECT_TRUE(take());
  EXPECT_FALSE(take());
}

TEST_F(RateLimiterTest, ManyDistinctKeysKeepTheTableBoundedDroppingTheStalest) {
  RateLimiter limiter = Make(3);
  for (const char* key : {"a", "b", "c"}) {
    ASSERT_TRUE(limiter.Take(One(key, 1)));
    now_ += 1min;
  }
  ASSERT_TRUE(limiter.Take(One("d", 1)));  // "a" goes
  EXPECT_EQ(limiter.Keys(), 3u);
  EXPECT_TRUE(limiter.Allows(One("a", 1)));
  EXPECT_FALSE(limiter.Allows(One("b", 1)));
  EXPECT_FALSE(limiter.Allows(One("d", 1)));

  // A flood of distinct keys: the table never grows past its bound, and a
  // key counted just now stays.
  RateLimiter flooded = Make(500);
  for (int i = 0; i < 10000; ++i) {
    ASSERT_TRUE(flooded.Take(One("address:" + std::to_string(i), 10)));
    now_ += 1ms;
    if (i % 97 == 0) {
      ASSERT_LE(flooded.Keys(), 500u);
    }
  }
  EXPECT_EQ(flooded.Keys(), 500u);
  EXPECT_FALSE(flooded.Allows(One("address:9999", 1)));

  // Expired keys make room before live ones are dropped.
  now_ += 2h;
  ASSERT_TRUE(flooded.Take(One("new", 1)));
  EXPECT_EQ(flooded.Keys(), 1u);
}

TEST_F(RateLimiterTest, AKeyKeepsNoMoreTimesThanItsLimit) {
  RateLimiter limiter = Make();
  // With a limit of 2 only the two newest times count: after a pause of
  // one window past the second, the key is free again.
  ASSERT_TRUE(limiter.Take(One("k", 2, 10s)));
  ASSERT_TRUE(limiter.Take(One("k", 2, 10s)));
  for (int i = 0; i < 1000; ++i) ASSERT_FALSE(limiter.Take(One("k", 2, 10s)));
  now_ += 10s;
  EXPECT_TRUE(limiter.Take(One("k", 2, 10s)));
}

TEST_F(RateLimiterTest, CountingAfterTheFactCountsPastTheBound) {
  RateLimiter limiter = Make();
  // Events already done are counted even at the bound; the key then keeps
  // its newest times, so the refusal lasts a window from the latest.
  for (int i = 0; i < 3; ++i) {
    limiter.Count(One("name:admin", 2, 10min));
    now_ += 4min;
  }
  EXPECT_FALSE(limiter.Allows(One("name:admin", 2, 10min))) << "the newest two are 4 and 8 minutes old";
  now_ += 2min;
  EXPECT_TRUE(limiter.Allows(One("name:admin", 2, 10min)));
  // An empty key and a limit of 0 keep nothing.
  limiter.Count(One("", 1));
  limiter.Count(One("zero", 0));
  EXPECT_EQ(limiter.Keys(), 1u);
  EXPECT_TRUE(limiter.Allows(One("zero", 1)));
}

TEST_F(RateLimiterTest, LongKeysAreCountedApartInAFewBytesEach) {
  // A typed login name may be as long as a request body.
  RateLimiter limiter = Make(1000);
  const std::string typed = "name:" + std::string(100'000, 'x');
  for (int i = 0; i < 500; ++i) EXPECT_TRUE(limiter.Take(One(typed + std::to_string(i), 2))) << i;
  EXPECT_EQ(limiter.Keys(), 500u);
  EXPECT_LE(limiter.KeyBytes(), 500u * 80);
  // Each is still its own count, and a short key stays as it is.
  EXPECT_TRUE(limiter.Take(One(typed + "7", 2)));
  EXPECT_FALSE(limiter.Take(One(typed + "7", 2)));
  EXPECT_FALSE(limiter.Allows(One(typed + "7", 2)));
  EXPECT_TRUE(limiter.Allows(One(typed + "8", 2)));
  EXPECT_TRUE(limiter.Allows(One(typed + "70", 2)));
  EXPECT_TRUE(limiter.Take(One("member:zhang", 1)));
  EXPECT_FALSE(limiter.Take(One("member:zhang", 1)));
  EXPECT_EQ(limiter.Keys(), 501u);
}

}  // namespace
}  // namespace tarvenix

// The purchase: prices, the refusals, and purchases at once that
// never spend more than the balance.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pages/props/props_fixture.h"

namespace tarvenix {
namespace {

using testing::Alert;

// Answers are compared as whole bodies, so these leading blanks and the line break count as much
// as the script behind them.
const std::string kLead = "                    \r\n";
const std::string kRefused = kLead + Alert("参数错误！", "usergmdj.asp");
const std::string kTooLittle = kLead + Alert("你的虚拟货币太少，无法购买这么多道具！", "usergmdj.asp");
const std::string kBought = kLead + Alert("购买道具成功！", "user.asp");
const std::string kNothingChosen = kLead + Alert("你还没有选择要购买的道具！", "usergmdj.asp");

// The prices set here are what the expected balances are worked out from. jf_4 is set to a nonzero
// value, yet the settled rows still expect jf to stay at 7.
class Purchase : public testing::PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    SetPrices(10, 5, 20, 30);
    SetConfig("jf_4", 3);
  }
  // Returns the call unsent, so a test can still add a header to it or turn it into a request with
  // Build.
  testing::PageCall Buy(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
    return AsZhang(Post("/usergmdjchk.asp")).Form("a", a).Form("b", b).Form("c", c).Form("d", d).Form("B1", "确定购买");
  }
};

TEST_F(Purchase, SettlesTheBasketAndEarnsNoPoints) {
  struct Case {
    int64_t hb;
    const char *a, *b, *c, *d;
    const std::string& answer;
    const char* after;  // hb jf a b c d
  };
  // The basket costs 2*10 + 3*5 + 0*20 + 1*30 = 65, so 100 leaves 35, 65 leaves 0 and 64 is
  // refused with the row unchanged. Stocks start at 1 and grow by the quantity, as in 1 + 2 = 3
  // for a. The blanks in " 2 " are accepted.
  const Case cases[] = {
      {100, "2", "3", "0", "1", kBought, "35 7 3 4 1 2"},     // 65; points come on use
      {65, " 2 ", "3", "0", "1", kBought, "0 7 3 4 1 2"},     // the whole balance
      {64, "2", "3", "0", "1", kTooLittle, "64 7 1 1 1 1"},  // one short
      {0, "0", "0", "0", "0", kNothingChosen, "0 7 1 1 1 1"},  // nothing to buy
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hb);
    SetMember(c.hb, 7, 1, 1, 1, 1);
    EXPECT_EQ(Buy(c.a, c.b, c.c, c.d).Send().body, c.answer);
    EXPECT_EQ(Row(), c.after);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Purchase, RefusesQuantitiesThatAreNoCountAndStocksPastTheBound) {
  // The balance of 1000000 could pay for 1000 pieces at 10 each, so that entry is refused for the
  // bound of 999 and not for the money. 4611686018427387904 is 2^62, which fits int64_t, but its
  // product with the price would not.
  const char* refused[] = {"", "-1", "1.5", "x", "1 or 1=1", "4611686018427387904", "1000", "01", "1e2"};
  SetMember(1000000, 7, 0, 990, 0, 0);
  const std::string before = Row();
  for (const char* a : refused) {
    SCOPED_TRACE(a);
    EXPECT_EQ(Buy(a, "0", "0", "0").Send().body, kRefused);
  }
  // A field that is absent is refused like an empty one; it does not count as 0.
  EXPECT_EQ(AsZhang(Post("/usergmdjchk.asp")).Form("b", "1").Form("c", "1").Form("d", "1").Send().body, kRefused);
  EXPECT_EQ(Buy("0", "10", "0", "0").Send().body, kRefused);  // 990 + 10 passes 999
  EXPECT_EQ(Row(), before);
  EXPECT_EQ(Buy("0", "9", "0", "0").Send().body, kBought);  // up to 999 exactly
  EXPECT_EQ(Member("b"), 999);
}

TEST_F(Purchase, AnotherSitesFormBuysNothing) {
  SetMember(100, 7, 0, 0, 0, 0);
  EXPECT_EQ(Buy("1", "0", "0", "0").Header("Origin", "http://evil.example").Send().body, kRefused);
  EXPECT_EQ(Member("hb"), 100);
}

// The quantities are valid, so the redirect can only come from the absent login.
TEST_F(Purchase, WithoutALoginNothingIsRead) {
  SetMember(100, 7, 0, 0, 0, 0);
  const auto r = Post("/usergmdjchk.asp").Form("a", "1").Form("b", "0").Form("c", "0").Form("d", "0").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_EQ(Member("hb"), 100);
}

TEST_F(Purchase, PurchasesAtOnceSpendNoMoreThanTheBalance) {
  SetPrices(1, 5, 20, 30);
  SetMember(10, 0, 0, 0, 0, 0);
  std::vector<HttpRequest> requests;
  // The requests are built before any thread starts. At a price of 1 the balance of 10 covers
  // exactly 10 of the 25, and checking settled, hb and a together ties the answers given to the
  // rows written.
  for (int i = 0; i < 25; ++i) requests.push_back(Buy("1", "0", "0", "0").Build());
  int settled = 0;
  for (const auto& r : AllAtOnce(requests)) settled += r.body == kBought;
  EXPECT_EQ(settled, 10);
  EXPECT_EQ(Member("hb"), 0);
  EXPECT_EQ(Member("a"), 10);
}

}  // namespace
}  // namespace tarvenix

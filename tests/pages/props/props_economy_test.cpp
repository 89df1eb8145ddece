// No sequence of a member's own purchases, sales, conversions and uses of
// props makes currency: what the member holds, valued at the prices and the
// rate, never grows. Points come from using a prop, not from buying it.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "pages/member_writes.h"
#include "pages/props/props_fixture.h"

namespace tarvenix {
namespace {

struct Rates {
  int64_t g[4];
  int64_t jf_4, jf_hb;
};

class PropsEconomy : public testing::PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    notice = std::to_string(InsertNotice("zhang"));
  }

  void SetRates(const Rates& r) {
    SetPrices(r.g[0], r.g[1], r.g[2], r.g[3]);
    SetConfig("jf_4", r.jf_4);
    SetConfig("jf_hb", r.jf_hb);
    rates = r;
  }

  // Currency + props at their sale price + points at the conversion rate,
  // times jf_hb so that it stays a whole number.
  int64_t Worth() {
    const char* props[] = {"a", "b", "c", "d"};
    int64_t currency = Member("hb");
    for (int p = 0; p < 4; ++p) currency += Member(props[p]) * rates.g[p];
    return currency * rates.jf_hb + Member("jf");
  }

  void Buy(const int64_t n[4]) {
    AsZhang(Post("/usergmdjchk.asp"))
        .Form("a", std::to_string(n[0])).Form("b", std::to_string(n[1]))
        .Form("c", std::to_string(n[2])).Form("d", std::to_string(n[3]))
        .Send();
  }
  void Sell(const int64_t n[4]) {
    AsZhang(Post("/djzhchk.asp?dick=1"))
        .Form("a", std::to_string(n[0])).Form("b", std::to_string(n[1]))
        .Form("c", std::to_string(n[2])).Form("d", std::to_string(n[3]))
        .Send();
  }
  void Convert() { AsZhang(Post("/djzhchk.asp?dick=2")).Form("jf", std::to_string(Member("jf"))).Send(); }
  testing::PageResult Use(std::string_view page, std::string_view field, std::string_view value) {
    return AsZhang(Post(std::string("/") + std::string(page) + ".asp"))
        .RawQuery("id=" + notice + "&dick=chk")
        .Form(field, value)
        .Send();
  }
  int64_t PinDays() { return Scalar("SELECT b FROM xinxi WHERE id = ?", {notice}).Integer(); }

  Rates rates{};
  std::string notice;
};

TEST_F(PropsEconomy, BuyingSellingAndConvertingAtTheDefaultRatesMakesNoCurrency) {
  // The settings a fresh site starts with.
  rates = {{Scalar("SELECT g_a FROM config").Integer(), Scalar("SELECT g_b FROM config").Integer(),
            Scalar("SELECT g_c FROM config").Integer(), Scalar("SELECT g_d FROM config").Integer()},
           Scalar("SELECT jf_4 FROM config").Integer(),
           Scalar("SELECT jf_hb FROM config").Integer()};
  SetMember(10000, 0, 0, 0, 0, 0);
  const int64_t most = 10000 / rates.g[3];
  const int64_t basket[4] = {0, 0, 0, most < 999 ? most : 999};
  for (int loop = 0; loop < 20; ++loop) {
    Buy(basket);
    Sell(basket);
    Convert();
  }
  EXPECT_EQ(Row(), "10000 0 0 0 0 0");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PropsEconomy, NoSequenceAtAnyRatesRaisesWhatTheMemberHolds) {
  std::mt19937 random(20261227);
  auto pick = [&](int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); };
  // The settings' range is any whole number above 0; small ones make the
  // rounding count.
  auto rate = [&] { return pick(0, 3) == 0 ? 1 : pick(1, 40); };
  for (int round = 0; round < 6; ++round) {
    SetRates({{rate(), rate(), rate(), rate()}, rate(), rate()});
    SetMember(pick(0, 2000), pick(0, 300), pick(0, 5), pick(0, 5), pick(0, 5), pick(0, 5));
    Db().Execute("UPDATE xinxi SET b = 0");
    // Pins taken back from the notice return to the stock, so one step may
    // raise the worth again, but never above where the round began.
    const int64_t start = Worth();
    for (int step = 0; step < 30; ++step) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " step " << step << " rates " << rates.g[0] << ","
                                      << rates.g[1] << "," << rates.g[2] << "," << rates.g[3] << " jf_4 "
                                      << rates.jf_4 << " jf_hb " << rates.jf_hb << " member " << Row());
      const char* props[] = {"a", "b", "c", "d"};
      int64_t n[4] = {};
      switch (pick(0, 6)) {
        case 0:
          for (int64_t& k : n) k = pick(0, 4);
          Buy(n);
          break;
        case 1:
          for (int p = 0; p < 4; ++p) n[p] = pick(0, Member(props[p]));
          Sell(n);
          break;
        case 2:
          Convert();
          break;
        case 3:
          Use("edit_xinxi_a", "a", "ff0000");
          break;
        case 4:
          Use("edit_xinxi_d", "d", "1");
          break;
        case 5:
          Use("edit_xinxi_b", "b", std::to_string(pick(1, 4)));
          break;
        case 6:
          Use("edit_xinxi_b", "b", "-" + std::to_string(PinDays()));
          break;
      }
      ASSERT_LE(Worth(), start);
      ASSERT_GE(Member("jf"), 0);
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PropsEconomy, UsingAPropEarnsItsPriceInPointsAndTakingPinsBackReturnsThem) {
  SetRates({{10, 2, 20, 30}, 3, 10});
  SetMember(0, 0, 1, 6, 0, 1);
  Use("edit_xinxi_a", "a", "ff0000");  // 10 / 3
  EXPECT_EQ(Row(), "0 3 0 6 0 1");
  Use("edit_xinxi_d", "d", "1");  // 30 / 3
  EXPECT_EQ(Row(), "0 13 0 6 0 0");
  Use("edit_xinxi_b", "b", "5");  // 5 × 2 / 3, rounded down
  EXPECT_EQ(Row(), "0 16 0 1 0 0");
  Use("edit_xinxi_b", "b", "-5");  // rounded up on the way back
  EXPECT_EQ(Row(), "0 12 0 6 0 0");

  // Pins whose points are spent stay on the notice.
  Use("edit_xinxi_b", "b", "5");
  SetMember(0, 3, 0, 1, 0, 0);
  EXPECT_EQ(Use("edit_xinxi_b", "b", "-5").body,
            "<link rel=\"stylesheet\" type=\"text/css\" href=\"CSS.CSS\">\r\n参数错误！");
  EXPECT_EQ(Row(), "0 3 0 1 0 0");
  EXPECT_EQ(PinDays(), 5);
}

TEST_F(PropsEconomy, PropsUsedInANewNoticeEarnTheirPointsToo) {
  SetRates({{10, 2, 20, 30}, 3, 10});
  SetMember(0, 0, 1, 2, 0, 0);
  const testing::PageResult r =
      AsZhang(testing::member_writes::PostNotice(*this)).Form("a", "ff0000").Form("b", "2").Send();
  EXPECT_NE(r.body.find("信息发布成功"), std::string::npos) << r.body;
  EXPECT_EQ(Row(), "0 4 0 0 0 0");  // 10 / 3 and 2 × 2 / 3, each rounded down
}

}  // namespace
}  // namespace tarvenix

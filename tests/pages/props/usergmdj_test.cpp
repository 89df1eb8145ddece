// The prop shop: the basket cookies a pick and a plain visit send back, the
// lists sized by the free currency (never past the bound), and what the
// links and hidden fields carry.
#include <gtest/gtest.h>

#include <string>

#include "pages/props/props_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::Occurrences;

std::string List(const std::string& body, std::string_view name) {
  const auto start = body.find("<select name=\"" + std::string(name) + "\"");
  if (start == std::string::npos) return "";
  return body.substr(start, body.find("</select>", start) + 9 - start);
}

class PropShop : public testing::PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    SetPrices(10, 5, 20, 30);
    SetMember(100, 0, 0, 0, 0, 0);
  }
  static std::string Cookies(const testing::PageResult& r) {
    std::string all;
    // The names go out URL-encoded, as every cookie name the site sends.
    for (const char* name : {"a%5F1", "b%5F1", "c%5F1", "d%5F1"}) {
      const testing::SetCookie* cookie = r.Cookie(name);
      all += (all.empty() ? "" : " ") + (cookie ? cookie->value : std::string("-"));
    }
    return all;
  }
};

TEST_F(PropShop, APlainVisitEmptiesTheBasketAndSizesTheListsByTheBalance) {
  const auto r = AsZhang(Get("/usergmdj.asp")).Cookie("a_1", "4").Send();
  EXPECT_EQ(Cookies(r), "0 0 0 0");
  EXPECT_TRUE(Has(r.body, "当前我的虚拟货币：100 元"));
  EXPECT_EQ(Occurrences(List(r.body, "a"), "<option"), 11u);  // 100 / 10, and the first
  EXPECT_EQ(Occurrences(List(r.body, "d"), "<option"), 4u);   // 100 / 30
  EXPECT_TRUE(Has(List(r.body, "a"), "<option value=\"?a=10&amp;dick=1&amp;hb=100\">10个</option>"));
  // The basket as the answer's cookies leave it: empty.
  EXPECT_TRUE(Has(r.body, "<input type=\"hidden\" name=\"a\" size=\"6\" value=\"0\">"));
  EXPECT_TRUE(Has(r.body, "<input type=\"hidden\" name=\"b\" size=\"6\" value=\"0\">"));
}

TEST_F(PropShop, APickGrowsItsCookieAndLowersTheFreeCurrency) {
  struct Case {
    const char* query;
    const char* cookie_a;  // sent, or null
    const char* cookies;   // sent back: b_1 .. d_1 come as empty ones
    size_t options_a;
  };
  const Case cases[] = {
      {"a=3&dick=1&hb=100", "0", "3 0 0 0", 8},  // 70 free: 1 to 7
      {"a=3&dick=1&hb=100", "3", "6 0 0 0", 8},  // a reload adds again
      {"a=3&dick=1&hb=100", nullptr, "0 0 0 0", 8},
      {"a=3&dick=1", "0", "3 0 0 0", 1},              // no free currency: nothing to pick
      {"a=-2&dick=1&hb=100", "0", "-2 0 0 0", 13},  // 120 free
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    testing::PageCall call = AsZhang(Get("/usergmdj.asp")).RawQuery(c.query);
    if (c.cookie_a) call.Cookie("a_1", c.cookie_a);
    const auto r = call.Cookie("b_1", "").Send();
    EXPECT_EQ(Cookies(r), c.cookies);
    EXPECT_EQ(Occurrences(List(r.body, "a"), "<option"), c.options_a);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PropShop, AHugeFreeAmountOffersNoMoreThanTheBound) {
  const auto r = AsZhang(Get("/usergmdj.asp")).RawQuery("a=0&dick=1&hb=100000000000").Send();
  for (const char* name : {"a", "b", "c", "d"}) EXPECT_EQ(Occurrences(List(r.body, name), "<option"), 1000u) << name;
  EXPECT_LT(r.raw_body.size(), 1000000u);
}

TEST_F(PropShop, NumbersThatAreNoneFailOnlyWhereTheyAreReckoned) {
  // A plain visit does not reckon with the pick's values.
  EXPECT_TRUE(Has(AsZhang(Get("/usergmdj.asp")).RawQuery("a=x&hb=y").Send().body, "</html>"));
  EXPECT_EQ(ErrorLog(), "");
  const auto r = AsZhang(Get("/usergmdj.asp")).RawQuery("a=1&dick=1&hb=y").Send();
  EXPECT_FALSE(Has(r.body, "购买道具："));
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  EXPECT_TRUE(ErrorLogEntries()[0].starts_with("\\usergmdj: AspClassInit")) << ErrorLogEntries()[0];
}

TEST_F(PropShop, WritesNoRow) {
  AsZhang(Get("/usergmdj.asp")).RawQuery("a=3&dick=1&hb=100").Send();
  EXPECT_EQ(Row(), "100 0 0 0 0 0");
}

}  // namespace
}  // namespace tarvenix

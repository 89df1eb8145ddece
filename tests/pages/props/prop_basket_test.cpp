// A member's walk through the prop shop: the picks as the lists' links
// make them, then "确定购买" on the form as the last answer shows it. What
// the form buys is what its basket lines show, this answer's pick included;
// a basket of nothing buys nothing and says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/props/props_fixture.h"

namespace tarvenix {
namespace {

using testing::Alert;

const std::string kLead = "                    \r\n";

// The value of the first option of list `name` whose link picks `quantity`.
std::string PickLink(const std::string& body, std::string_view name, std::string_view quantity) {
  const std::string start = "<option value=\"?" + std::string(name) + "=" + std::string(quantity) + "&amp;";
  const auto at = body.find(start);
  if (at == std::string::npos) return "";
  const auto value = at + std::string_view("<option value=\"").size();
  std::string link = body.substr(value, body.find('"', value) - value);
  for (auto amp = link.find("&amp;"); amp != std::string::npos; amp = link.find("&amp;")) link.replace(amp, 5, "&");
  return link;
}

// The hidden field `name` of the purchase form.
std::string Hidden(const std::string& body, std::string_view name) {
  const std::string start = "<input type=\"hidden\" name=\"" + std::string(name) + "\" size=\"6\" value=\"";
  const auto at = body.find(start);
  if (at == std::string::npos) return "(none)";
  const auto value = at + start.size();
  return body.substr(value, body.find('"', value) - value);
}

class PropBasket : public testing::PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    SetPrices(10, 5, 20, 30);
    SetMember(100, 7, 0, 0, 0, 0);
  }
};

TEST_F(PropBasket, TheFormBuysTheBasketItShowsThisAnswersPickIncluded) {
  struct Step {
    const char* prop;      // the list picked from; null: the link "重新购买"
    const char* quantity;  // the option picked
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* shown;  // the basket lines' numbers before "确定购买": a b c d
    std::string answer;
    const char* after;  // hb jf a b c d
  };
  const std::string bought = kLead + Alert("购买道具成功！", "user.asp");
  const std::string nothing = kLead + Alert("你还没有选择要购买的道具！", "usergmdj.asp");
  const Case cases[] = {
      {"one pick", {{"a", "1"}}, "1 0 0 0", bought, "90 7 1 0 0 0"},
      {"two picks of two props", {{"a", "1"}, {"b", "2"}}, "1 2 0 0", bought, "80 7 1 2 0 0"},
      {"two picks of one prop", {{"c", "1"}, {"c", "2"}}, "0 0 3 0", bought, "40 7 0 0 3 0"},
      {"every prop", {{"a", "1"}, {"b", "1"}, {"c", "1"}, {"d", "1"}}, "1 1 1 1", bought, "35 7 1 1 1 1"},
      {"no pick", {}, "0 0 0 0", nothing, "100 7 0 0 0 0"},
      {"picks, then 重新购买", {{"a", "2"}, {nullptr, nullptr}}, "0 0 0 0", nothing, "100 7 0 0 0 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetMember(100, 7, 0, 0, 0, 0);
    testing::Browser browser = NewBrowser();
    browser.SetCookieKeys("dick", MemberLoginKeys("zhang", zhang_id));
    browser.ReferFrom("/usergmdj.asp");
    std::string body = browser.Get("/usergmdj.asp").Send().body;  // the menu link "购买道具"
    for (const Step& step : c.steps) {
      if (!step.prop) {
        body = browser.Get("/usergmdj.asp").Send().body;
        continue;
      }
      const std::string link = PickLink(body, step.prop, step.quantity);
      ASSERT_FALSE(link.empty()) << body;
      body = browser.Get("/usergmdj.asp").RawQuery(link.substr(1)).Send().body;
    }
    std::string shown;
    for (const char* field : {"a", "b", "c", "d"}) shown += (shown.empty() ? "" : " ") + Hidden(body, field);
    EXPECT_EQ(shown, c.shown);
    // The line beside each hidden field shows the same number.
    EXPECT_NE(body.find("<td>标题道具</td>\r\n        <td>" + Hidden(body, "a") + "</td>"), std::string::npos);
    // The basket the answer's cookies keep is the one shown.
    EXPECT_EQ(browser.CookieValue("a%5F1") + " " + browser.CookieValue("b%5F1") + " " + browser.CookieValue("c%5F1") + " " +
                  browser.CookieValue("d%5F1"),
              c.shown);

    testing::PageCall form = browser.Post("/usergmdjchk.asp");
    for (const char* field : {"a", "b", "c", "d"}) form.Form(field, Hidden(body, field));
    EXPECT_EQ(form.Form("B1", "确定购买").Send().body, c.answer);
    EXPECT_EQ(Row(), c.after);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PropBasket, ABasketOfNothingIsRefusedAndChangesNothing) {
  const std::string nothing = kLead + Alert("你还没有选择要购买的道具！", "usergmdj.asp");
  const std::string refused = kLead + Alert("参数错误！", "usergmdj.asp");
  struct Case {
    const char *a, *b, *c, *d;
    const std::string& answer;
  };
  const Case cases[] = {
      {"0", "0", "0", "0", nothing},
      {" 0 ", "0", "0 ", "0", nothing},
      {"", "", "", "", refused},  // no basket at all: not the shop's form
      {"0", "0", "0", "-1", refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + "," + c.b + "," + c.c + "," + c.d);
    const auto r = AsZhang(Post("/usergmdjchk.asp")).Form("a", c.a).Form("b", c.b).Form("c", c.c).Form("d", c.d).Send();
    EXPECT_EQ(r.body, c.answer);
    EXPECT_EQ(Row(), "100 7 0 0 0 0");
  }
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix

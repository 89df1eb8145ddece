// The conversion page: the lists sized by the stocks (and never past the
// bound), the points and what they buy, and the forms it posts.
#include <gtest/gtest.h>

#include <string>

#include "pages/props/props_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::Occurrences;

// Checks the conversion page as a logged-in member sees it, setting the rate and the member's
// holdings first and then fetching the page. Select cuts one list out of the body, from its
// opening tag through its close, so that options can be counted list by list; a missing list gives
// an empty string, which no expectation here accepts. View sends a new request on each call, so it
// must come after the settings it is to show.
std::string Select(const std::string& body, std::string_view name) {
  const auto start = body.find("<select size=\"1\" name=\"" + std::string(name) + "\">");
  if (start == std::string::npos) return "";
  return body.substr(start, body.find("</select>", start) + 9 - start);
}

class ConversionPage : public testing::PropsTest {
 protected:
  testing::PageResult View() { return AsZhang(Get("/djzh.asp")).Send(); }
};

TEST_F(ConversionPage, ListsOfferOneToTheStockAndNoMoreThanTheBound) {
  SetConfig("jf_hb", 100);
  // The order is hb, jf, then a to d, so the four lists face stocks of 3, 0, -2 and 200000.
  SetMember(0, 250, 3, 0, -2, 200000);
  const auto r = View();
  EXPECT_EQ(Select(r.body, "a"),
            "<select size=\"1\" name=\"a\">\r\n<option value=\"0\">转换数量</option>\r\n<option value=\"1\">1个</option>\r\n"
            "<option value=\"2\">2个</option>\r\n<option value=\"3\">3个</option>\r\n</select>");
  EXPECT_EQ(Occurrences(Select(r.body, "b"), "<option"), 1u);
  EXPECT_EQ(Occurrences(Select(r.body, "c"), "<option"), 1u);  // a negative stock
  // The opening option of value 0 counts too, so 1000 options leave 999 quantities for a stock of
  // 200000.
  EXPECT_EQ(Occurrences(Select(r.body, "d"), "<option"), 1000u);
  EXPECT_LT(r.raw_body.size(), 1000000u);
  EXPECT_TRUE(Has(r.body, "<form method=\"POST\" action=\"djzhchk.asp?dick=1\">"));
}

TEST_F(ConversionPage, PointsShowWhatTheyBuyAndTravelUnchanged) {
  struct Case {
    int64_t points, rate;
    const char* units;
  };
  // Units round down: 250 / 100 buys 2 and 99 / 100 buys 0, while the hidden jf field keeps the
  // full number of points.
  for (const Case& c : {Case{250, 100, "2"}, Case{99, 100, "0"}, Case{300, 100, "3"}}) {
    SCOPED_TRACE(c.points);
    SetConfig("jf_hb", c.rate);
    SetMember(0, c.points, 0, 0, 0, 0);
    const auto r = View();
    const std::string points = std::to_string(c.points);
    EXPECT_TRUE(Has(r.body, "当前我的积分是：<span class=\"style1\">" + points + "</span>"));
    EXPECT_TRUE(Has(r.body, "本站可以用 <span class=\"style1\">100</span> 积分转换 "));
    EXPECT_TRUE(Has(r.body, "我的积分可以转换 <span class=\"style1\">" + std::string(c.units) + "</span> 个虚拟货币"));
    EXPECT_TRUE(Has(r.body, "<form method=\"POST\" action=\"djzhchk.asp?dick=2\">"));
    EXPECT_TRUE(Has(r.body, "<input type=\"hidden\" name=\"jf\" value=\"" + points + "\">"));
    EXPECT_TRUE(Has(r.body, "</html>"));
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ConversionPage, WithoutALoginGoesToTheLogin) {
  const auto r = Get("/djzh.asp").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
}

}  // namespace
}  // namespace tarvenix

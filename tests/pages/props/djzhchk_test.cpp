// The conversions of props and points into currency: what they take and
// credit, the refusals, and conversions at once that never take more than
// the stock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/props/props_fixture.h"

namespace tarvenix {
namespace {

using testing::Alert;
using testing::Has;

// Posts both conversion forms, props with dick=1 and points with dick=2, and compares the answer's
// message and the member's row afterwards. Each test sets the row itself, while SetUp puts the
// prices at 10, 20, 30 and 40 and the rate at 10 points a unit. Message isolates the text of the
// content cell, so that success, refusal and no action at all can be told apart in one comparison.
// The tests of simultaneous conversions build their requests first and send them together.
const std::string kRefused = Alert("参数错误！", "djzh.asp");
const std::string kConverted = Alert("转换成功！", "djzh.asp");

class Conversion : public testing::PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    SetPrices(10, 20, 30, 40);
    SetConfig("jf_hb", 10);
  }
  testing::PageCall Props(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
    return AsZhang(Post("/djzhchk.asp?dick=1")).Form("a", a).Form("b", b).Form("c", c).Form("d", d).Form("B1", "我要转换");
  }
  testing::PageCall Points(std::string_view jf) {
    return AsZhang(Post("/djzhchk.asp?dick=2")).Form("jf", jf).Form("B1", "我要转换");
  }
  // The content cell's message, between its opening and the rest of the page.
  static std::string Message(const std::string& body) {
    // The last such cell is taken. A page without one yields "?", which matches neither an alert
    // nor the empty message of a request that did nothing.
    const std::string start = "<td height=\"26\">";
    const auto at = body.rfind(start);
    if (at == std::string::npos) return "?";
    const auto end = body.find("</td>", at);
    // A refusal ends the answer inside the cell, so without a closing tag the text runs to the end
    // of the body.
    return body.substr(at + start.size(), end == std::string::npos ? std::string::npos : end - at - start.size());
  }
};

TEST_F(Conversion, PropsGoForTheirPrices) {
  struct Case {
    const char *a, *b, *c, *d;
    const char* message;  // the cell's text up to its end, or to the end of the answer
    const char* after;    // hb jf a b c d
  };
  const Case cases[] = {
      {"2", "0", "1", "0", "", "150 0 1 5 0 0"},  // 2×10 + 1×30
      {"0", "0", "0", "0", "", "100 0 3 5 1 0"},
      {"4", "0", "0", "0", "refused", "100 0 3 5 1 0"},
      {"0", "6", "0", "0", "<li>refused", "100 0 3 5 1 0"},
      {"0", "0", "0", "1", "refused", "100 0 3 5 1 0"},
      {"-1", "0", "0", "0", "refused", "100 0 3 5 1 0"},
      {"1.5", "0", "0", "0", "refused", "100 0 3 5 1 0"},
      {"4", "x", "0", "0", "refused", "100 0 3 5 1 0"},  // a is judged first
      {"1", "", "0", "0", "<li>refused", "100 0 3 5 1 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + "," + c.b + "," + c.c + "," + c.d);
    // Put back for each case, so that every expected row is reckoned from the same 100 0 3 5 1 0.
    SetMember(100, 0, 3, 5, 1, 0);
    const auto r = Props(c.a, c.b, c.c, c.d).Send();
    const std::string message = std::string(c.message);
    // An empty message in the table stands for success. The refusals over b carry a list item
    // before the alert, those over a and d do not.
    if (message.empty()) {
      EXPECT_EQ(Message(r.body), kConverted);
      EXPECT_TRUE(Has(r.body, "</html>"));
    } else {
      // A refusal ends the answer: no footer follows.
      const std::string expected = (message == "<li>refused" ? "<li>参数错误！" : "") + kRefused;
      EXPECT_EQ(Message(r.body), expected);
      EXPECT_TRUE(r.body.ends_with(expected));
    }
    EXPECT_EQ(Row(), c.after);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Conversion, PointsGoInWholeUnitsAndTheRestStays) {
  struct Case {
    int64_t stored;
    const char* posted;
    bool converted;
    const char* after;  // hb jf
  };
  // At 10 points a unit, 25 stored points give 2 and leave 5 even when 3 or nothing is posted: the
  // stored value is what converts. Nine points succeed without moving, and posting more than is
  // stored, 26 against 25, is refused.
  const Case cases[] = {
      {25, "25", true, "102 5"}, {25, "", true, "102 5"},  {25, "3", true, "102 5"},
      {9, "9", true, "100 9"},   {25, "26", false, "100 25"}, {25, "x", false, "100 25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posted);
    SetMember(100, c.stored, 0, 0, 0, 0);
    const auto r = Points(c.posted).Send();
    EXPECT_EQ(Message(r.body), c.converted ? kConverted : kRefused);
    EXPECT_EQ(std::to_string(Member("hb")) + " " + std::to_string(Member("jf")), c.after);
  }
}

TEST_F(Conversion, OtherValuesOfDickChangeNothing) {
  SetMember(100, 25, 3, 0, 0, 0);
  // The form fields carry values for either conversion, so dick alone decides; neither 01 nor a 1
  // behind an encoded space counts as 1.
  for (const char* dick : {"", "3", "01", "%201"}) {
    SCOPED_TRACE(dick);
    const auto r = AsZhang(Post("/djzhchk.asp")).RawQuery(std::string("dick=") + dick).Form("a", "1").Form("b", "0")
                       .Form("c", "0").Form("d", "0").Form("jf", "25").Send();
    EXPECT_EQ(Message(r.body), "");
    EXPECT_TRUE(Has(r.body, "</html>"));
  }
  EXPECT_EQ(Row(), "100 25 3 0 0 0");
}

TEST_F(Conversion, AnotherSitesFormConvertsNothing) {
  SetMember(100, 25, 3, 0, 0, 0);
  // The login and the fields are good; a foreign Referer or Origin header is enough to turn the
  // request down.
  EXPECT_EQ(Message(Props("1", "0", "0", "0").Header("Referer", "http://evil.example/x").Send().body), kRefused);
  EXPECT_EQ(Message(Points("25").Header("Origin", "http://evil.example").Send().body), kRefused);
  EXPECT_EQ(Row(), "100 25 3 0 0 0");
}

TEST_F(Conversion, ConversionsAtOnceTakeNoMoreThanTheStock) {
  SetMember(0, 0, 5, 0, 0, 0);
  std::vector<HttpRequest> requests;
  for (int i = 0; i < 15; ++i) requests.push_back(Props("1", "0", "0", "0").Build());
  int converted = 0;
  for (const auto& r : AllAtOnce(requests)) converted += Message(r.body) == kConverted;
  // Five props at 10 each make the 50 below, so exactly five of the fifteen requests may report
  // success.
  EXPECT_EQ(converted, 5);
  EXPECT_EQ(Row(), "50 0 0 0 0 0");
}

TEST_F(Conversion, PointConversionsAtOnceCreditOnce) {
  SetMember(0, 25, 0, 0, 0, 0);
  std::vector<HttpRequest> requests;
  for (int i = 0; i < 8; ++i) requests.push_back(Points("25").Build());
  AllAtOnce(requests);
  // One conversion takes 20 of the 25 points for 2 units; a second credit from the same points
  // would push hb above 2.
  EXPECT_EQ(std::to_string(Member("hb")) + " " + std::to_string(Member("jf")), "2 5");
}

}  // namespace
}  // namespace tarvenix

// The posting form: the prop choices a member's stocks allow, the display
// code, the prefilled contact data, the choice lists and the caching headers.
#include <gtest/gtest.h>

#include <ctime>
#include <iomanip>
#include <regex>
#include <set>
#include <sstream>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Renders /addxinxi.asp for members with chosen prop stocks and inspects the HTML. AddMember
// stores the member and remembers the id, View logs in with that id, and Select cuts a single
// choice list out of the page so that its options can be counted apart from the others. Further
// tests cover the display code, the caching headers, the prefilled contact data and a page that
// stops early for lack of categories or provinces. One test carries the displayed code on to
// addxinxichk.asp and finds the stored row.
constexpr std::string_view kNoProp = "<font color=\"#767676\">没有道具</font>";

// Counts matches that do not overlap, because each search resumes behind the previous match. The
// part must not be empty: an empty one would match again at the same position and the loop would
// not end.
int Occurrences(const std::string& text, std::string_view part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The select named `name`, from its tag to its end ("" when absent).
std::string Select(const std::string& body, std::string_view name) {
  const auto start = body.find("<select size=\"1\" name=\"" + std::string(name) + "\"");
  if (start == std::string::npos) return "";
  // The 9 is the length of the closing select tag, so the cut includes it. With the start at 100
  // and the closing tag at 150 the result is 150 + 9 - 100 = 59 characters long.
  return body.substr(start, body.find("</select>", start) + 9 - start);
}

class PostingForm : public testing::SiteTest {
 protected:
  // AddMember has to run first, since member_id_ is empty until then. Each call fetches the page
  // anew, so changes made to the database between two calls show up.
  testing::PageResult View(std::string_view username = "zhang") {
    return Get("/addxinxi.asp").MemberLogin(username, member_id_).Send();
  }
  // The four numbers are the stocks of the props a to d. The name holds a double quote and the
  // phone number angle brackets, which gives the escaping checks something to work on.
  void AddMember(int64_t a, int64_t b, int64_t c, int64_t d) {
    member_id_ = std::to_string(InsertMember("zhang", "secret1",
                                             {{"a", a}, {"b", b}, {"c", c}, {"d", d}, {"name", "张\"三"},
                                              {"email", "zhang@example.com"}, {"qq", "12345"},
                                              {"dianhua", "0755-1234<5>"}}));
  }
  std::string member_id_;
};

// The two stocks that are present act differently. A stock of 2 for a opens the whole colour list,
// while a stock of 3 for b offers the counts 0 to 3.
TEST_F(PostingForm, OffersOnlyThePropsTheMemberHolds) {
  AddMember(2, 3, 0, 0);
  testing::PageResult r = View();
  EXPECT_EQ(r.status, 200);

  const std::string colours = Select(r.body, "a");
  // The 29 includes the selected "0" entry for using no colour, which leaves 28 others.
  EXPECT_EQ(Occurrences(colours, "<option"), 29);
  EXPECT_NE(colours.find("<option selected value=\"0\" style=\"color: #000000\">不使用 </option>"), std::string::npos);
  EXPECT_NE(colours.find("<option value=\"000088\" style=\"background-color: #000088\"> </option>"),
            std::string::npos);
  // With the closing tag in the search text, this entry also has to be the last in the list.
  EXPECT_NE(colours.find("<option value=\"000000\" style=\"background-color: #000000\"> </option>\r\n</select>"),
            std::string::npos);

  EXPECT_EQ(Select(r.body, "b"),
            "<select size=\"1\" name=\"b\">\r\n<option value=\"0\">不使用</option>\r\n"
            "<option value=\"1\">1</option>\r\n<option value=\"2\">2</option>\r\n"
            "<option value=\"3\">3</option>\r\n</select>");
  // No picture and no approval prop: their cells say so and post nothing.
  EXPECT_EQ(Select(r.body, "c"), "");
  EXPECT_EQ(Select(r.body, "d"), "");
  EXPECT_EQ(Occurrences(r.body, kNoProp), 2);
  EXPECT_EQ(ErrorLog(), "");
}

// A stock of 1 turns b into a choice of 0 or 1, and c and d into a plain choice between not using
// and using. The number of "no prop" cells has to match the number of empty stocks: one at first,
// then four once the update has emptied them all.
TEST_F(PostingForm, PictureAndApprovalChoicesAndAMemberWithoutProps) {
  AddMember(0, 1, 1, 1);
  testing::PageResult some = View();
  EXPECT_EQ(Select(some.body, "a"), "");
  EXPECT_EQ(Select(some.body, "b"), "<select size=\"1\" name=\"b\">\r\n<option value=\"0\">不使用</option>\r\n"
                                    "<option value=\"1\">1</option>\r\n</select>");
  for (const char* prop : {"c", "d"}) {
    EXPECT_EQ(Select(some.body, prop), "<select size=\"1\" name=\"" + std::string(prop) +
                                           "\">\r\n<option selected value=\"0\">不使用</option>\r\n"
                                           "<option value=\"1\">使用</option>\r\n</select>");
  }
  EXPECT_EQ(Occurrences(some.body, kNoProp), 1);

  Db().Execute("UPDATE [user] SET a = 0, b = 0, c = 0, d = 0");
  EXPECT_EQ(Occurrences(View().body, kNoProp), 4);
}

TEST_F(PostingForm, DisplayCodeIsShownAndCarriedAndDrawnForEveryView) {
  AddMember(0, 0, 0, 0);
  // The first group captures the code as shown, the second the code in the hidden field. In this
  // regex grammar "[^]*" also runs across line breaks, where a dot would stop at the end of the
  // line.
  const std::regex code_pattern(
      "<input type=\"password\" name=\"yzm\" size=\"5\" maxlength=\"30\">"
      "<font color=\"#db0000\" style=\"background-color: #FFFFFF\">([0-9]+)</font> \\*"
      "[^]*<input type=\"hidden\" name=\"yzm1\" id=\"yzm1\" size=\"8\" maxlength=\"5\" value=\"([0-9]+)\">");
  std::set<int> codes;
  for (int view = 0; view < 20; ++view) {
    const std::string body = View().body;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(body, m, code_pattern));
    EXPECT_EQ(m[1].str(), m[2].str());
    // Checked on the text because stoi would hide a leading zero by turning "01234" into 1234.
    EXPECT_NE(m[1].str().front(), '0');
    const int code = std::stoi(m[1].str());
    EXPECT_GE(code, 1009);
    EXPECT_LE(code, 10007);
    codes.insert(code);
  }
  // Codes may repeat among the twenty views, so the test asks for two different ones and not for
  // twenty.
  EXPECT_GT(codes.size(), 1u);
}

TEST_F(PostingForm, AnswerIsMarkedExpiredAndNotToBeCached) {
  AddMember(0, 0, 0, 0);
  testing::PageResult r = View();
  EXPECT_EQ(r.Header("Cache-Control"), "no-cache");
  std::tm expires{};
  std::istringstream text(r.Header("Expires"));
  text >> std::get_time(&expires, "%a, %d %b %Y %H:%M:%S GMT");
  ASSERT_FALSE(text.fail()) << r.Header("Expires");
  // timegm reads the parsed fields as UTC, which matches the GMT in the header. mktime would shift
  // them by the local time zone.
  EXPECT_LT(timegm(&expires), std::time(nullptr));
}

TEST_F(PostingForm, FormPostsToTheHandlerWithTheMembersContactDataAndTheLists) {
  AddMember(0, 0, 0, 0);
  // Changes one configured type name to text with angle brackets, so that the sixth option shows
  // both where its label comes from and that it is escaped.
  Db().Execute("UPDATE config SET leixing6 = '招<聘>'");
  testing::PageResult r = View();
  EXPECT_NE(r.body.find("<form method=\"POST\" action=\"addxinxichk.asp\" name=\"myform\">"), std::string::npos);

  // Contact data from the member's row, escaped for the attribute.
  EXPECT_NE(r.body.find("name=\"name\" size=\"23\" maxlength=\"15\" value=\"张&quot;三\""), std::string::npos);
  EXPECT_NE(r.body.find("name=\"email\" size=\"23\" maxlength=\"40\" value=\"zhang@example.com\""),
            std::string::npos);
  EXPECT_NE(r.body.find("name=\"qq\" size=\"23\" maxlength=\"40\" value=\"12345\""), std::string::npos);
  EXPECT_NE(r.body.find("name=\"dianhua\" size=\"23\" maxlength=\"40\" value=\"0755-1234&lt;5&gt;\""),
            std::string::npos);
  // Title and price do not come from the member's row: a fresh form starts with an empty title and
  // a price of 0.
  EXPECT_NE(r.body.find("name=\"biaoti\" size=\"40\" maxlength=\"40\" value=\"\""), std::string::npos);
  EXPECT_NE(r.body.find("name=\"jiage\" size=\"10\" maxlength=\"30\" value=\"0\""), std::string::npos);

  const std::string types = Select(r.body, "leixing");
  EXPECT_EQ(Occurrences(types, "<option value="), 9);
  EXPECT_EQ(types.find("selected"), std::string::npos);
  EXPECT_NE(types.find("<option value=\"1\">出售</option>"), std::string::npos);
  EXPECT_NE(types.find("<option value=\"6\">招&lt;聘&gt;</option>"), std::string::npos);

  const std::string days = Select(r.body, "days");
  EXPECT_EQ(Occurrences(days, "<option"), 7);
  EXPECT_NE(days.find("<option selected value=\"7\">一周</option>"), std::string::npos);
  EXPECT_NE(days.find("<option value=\"999\">长期</option>"), std::string::npos);

  // The choice pairs: script first, then the first list, then the placeholder second list.
  const auto script = r.body.find("subcat = new Array();");
  const auto class1 = r.body.find("<select size=\"1\" name=\"class1\"");
  ASSERT_NE(script, std::string::npos);
  EXPECT_LT(script, class1);
  EXPECT_EQ(Select(r.body, "class2"), "<select size=\"1\" name=\"class2\">\r\n"
                                      "<option selected value=\"0\">==二级分类==</option>\r\n</select>");
  EXPECT_LT(r.body.find("subcat1 = new Array();"), r.body.find("<select size=\"1\" name=\"sheng\""));
  EXPECT_EQ(Select(r.body, "shi"), "<select size=\"1\" name=\"shi\">\r\n"
                                   "<option selected value=\"0\">==市地==</option>\r\n</select>");
  EXPECT_NE(r.body.find("<td colspan=\"2\" height=\"26\">"), std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}

// The page is written from top to bottom, so the missing table decides how far it gets. Without
// provinces the category script is still there. Without categories the page ends earlier, before
// the province script with subcat1 begins.
TEST_F(PostingForm, WithoutCategoriesOrProvincesTheAnswerStopsAtTheirScript) {
  AddMember(0, 0, 0, 0);
  Db().Execute("DELETE FROM sheng");
  std::string body = View().body;
  EXPECT_NE(body.find("onenum=6;"), std::string::npos);
  // Compares the very end of the body. The length is taken from the same text as a std::string,
  // because size() counts bytes and each Chinese character takes more than one.
  EXPECT_EQ(body.substr(body.size() - std::string("</script>\r\n请先添加栏目。").size()),
            "</script>\r\n请先添加栏目。");
  EXPECT_EQ(body.find("name=\"memo\""), std::string::npos);

  Db().Execute("DELETE FROM class1");
  body = View().body;
  EXPECT_EQ(body.substr(body.size() - std::string("</script>\r\n请先添加栏目。").size()),
            "</script>\r\n请先添加栏目。");
  EXPECT_EQ(body.find("subcat1"), std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PostingForm, VisitorWithoutLoginIsSentToLogin) {
  testing::PageResult r = Get("/addxinxi.asp").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
}

// One Browser makes both requests, so the login cookie set at the start serves the form and the
// handler alike. The code read from the hidden field is posted as both yzm, the visitor's entry,
// and yzm1, the carried copy.
TEST_F(PostingForm, CodeOfTheFormIsAcceptedByTheHandler) {
  AddMember(0, 0, 0, 0);
  testing::Browser browser = NewBrowser();
  browser.SetCookieKeys("dick", MemberLoginKeys("zhang", member_id_));
  std::smatch m;
  const std::string form = browser.Get("/addxinxi.asp").Send().body;
  ASSERT_TRUE(std::regex_search(form, m, std::regex("name=\"yzm1\" id=\"yzm1\" size=\"8\" maxlength=\"5\" "
                                                    "value=\"([0-9]+)\"")));
  testing::PageResult r = browser.Post("/addxinxichk.asp")
                              .Form("class1", "14").Form("class2", "7").Form("biaoti", "出手机")
                              .Form("leixing", "1").Form("jiage", "0").Form("sheng", "19").Form("shi", "246")
                              .Form("memo", "八成新").Form("name", "张三").Form("email", "zhang@example.com")
                              .Form("qq", "").Form("dianhua", "123").Form("days", "7").Form("dizhi", "")
                              .Form("yzm", m[1].str()).Form("yzm1", m[1].str()).Form("I1", "提交发布")
                              .Send();
  // Posted without the approval prop, it waits for the administrator.
  EXPECT_NE(r.body.find("恭喜你，信息发布成功！请等待管理员审核。"), std::string::npos);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE class1 = 14 AND shi = '246'"), 1);
}

}  // namespace
}  // namespace tarvenix

namespace tarvenix {
namespace {

// A stock of 3 gives four options, but a stock of 200000 has to stop at 1000. The limit on the raw
// size checks the same bound for the page as a whole.
TEST_F(PostingForm, AHugePinStockOffersNoMoreThanTheBound) {
  AddMember(0, 200000, 0, 0);
  testing::PageResult r = View();
  EXPECT_EQ(Occurrences(Select(r.body, "b"), "<option"), 1000u);
  EXPECT_LT(r.raw_body.size(), 1000000u);
}

}  // namespace
}  // namespace tarvenix

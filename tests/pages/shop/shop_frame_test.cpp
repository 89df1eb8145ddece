// The shop frame the four shop-front pages share: the owner lookup, the
// links that carry the stored account name, the escaped shop name, the VIP
// cell, and the home page's introduction shown as text.
#include <filesystem>
#include <ostream>
#include <string>

#include "shop_fixture.h"

namespace tarvenix {
namespace {

using shop_testing::Has;

// What the settings loader writes before the owner is looked up.
const std::string kSettingsLine = std::string(20, ' ') + "\r\n";

// The parameter is the page's path, so each test here runs once for each of the four pages and a
// change to the shared frame must hold on all of them.
class ShopFrame : public shop_testing::ShopTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShopFrame, UnknownOwnerGetsTheOneLineOnly) {
  InsertMember("u1", "secret1", {{"sdname", "小店"}});
  // A name without a row and an empty name are tried here, and a request without the key at all
  // follows the loop; the three must give the same answer.
  for (const char* name : {"nobody", ""}) {
    const testing::PageResult r = Get(GetParam()).Query("username", name).Send();
    EXPECT_EQ(r.status, 200);
    // Compared whole, not searched: a frame or a closing tag after the line would fail the test.
    EXPECT_EQ(r.body, kSettingsLine + "<li>估计这是游客吧！") << name;
  }
  EXPECT_EQ(Get(GetParam()).Send().body, kSettingsLine + "<li>估计这是游客吧！");
  // An unknown owner is an ordinary outcome, so nothing may reach the error log.
  EXPECT_EQ(ErrorLog(), "");
}

TEST_P(ShopFrame, BlanksAroundTheNameFindTheOwnerAndLinksCarryTheStoredName) {
  const int64_t id = InsertMember("u1", "secret1", {{"sdname", "小店"}});
  // The query is given already encoded, so the page receives the name with a blank on both sides,
  // while the links below must hold "u1" as the member row has it.
  const testing::PageResult r = Get(GetParam()).RawQuery("username=%20u1%20").Send();
  ASSERT_EQ(r.status, 200);
  for (const char* page : {"sdindex", "sdspzs", "sdxx", "sdlx"}) {
    EXPECT_TRUE(Has(r.body, "href=\"" + std::string(page) + ".asp?username=u1\"")) << page;
  }
  // The mail popup names the owner by row id, not by account name, which is why the id from the
  // insert is kept.
  EXPECT_TRUE(Has(r.body, "MM_openBrWindow('sd_mail.asp?id=" + std::to_string(id) + "'"));
  EXPECT_TRUE(Has(r.body, "<title>澄岭信息网-小店</title>"));
  EXPECT_TRUE(r.body.ends_with("</html>\r\n"));
  EXPECT_EQ(ErrorLog(), "");
}

// The positive checks cover the title and the banner's span; the negative one covers the whole
// body, so one further place that prints the raw name fails it.
TEST_P(ShopFrame, StoredMarkupInTheShopNameIsShownAsText) {
  InsertMember("u1", "secret1", {{"sdname", "<i>店\"</i>"}});
  const testing::PageResult r = Get(GetParam()).Query("username", "u1").Send();
  EXPECT_FALSE(Has(r.body, "<i>"));
  EXPECT_TRUE(Has(r.body, "<title>澄岭信息网-&lt;i&gt;店&quot;&lt;/i&gt;</title>"));
  EXPECT_TRUE(Has(r.body, "<span class=\"style1\">&lt;i&gt;店&quot;&lt;/i&gt;</span>"));
}

TEST_P(ShopFrame, NamesThatNeedEncodingAreUrlEncodedInLinks) {
  InsertMember("a&b c", "secret1");
  const testing::PageResult r = Get(GetParam()).Query("username", "a&b c").Send();
  // "a&b c" becomes "a%26b+c". Left as it is, the "&" would end the username value at "a" and
  // start another parameter.
  EXPECT_TRUE(Has(r.body, "href=\"sdxx.asp?username=a%26b+c\""));
  EXPECT_FALSE(Has(r.body, "username=a&b"));
}

TEST_P(ShopFrame, TheIntroMovieFallsBackToTheBannerPictureAndTheLoginLabelsStayOnOneLine) {
  InsertMember("u1", "secret1", {{"sdname", "小店"}});
  const testing::PageResult r = Get(GetParam()).Query("username", "u1").Send();
  // The order of the positions proves the nesting: the outer object holds the inner one, which
  // holds the picture. A browser shows an object's content only when it cannot show the object
  // itself, so the picture must come innermost.
  const auto outer = r.body.find("<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"");
  const auto inner = r.body.find("<object type=\"application/x-shockwave-flash\" data=\"sdpic/intro.swf\"");
  const auto banner = r.body.find("<img src=\"sdpic/intro.jpg\" width=\"481\" height=\"136\"");
  const auto end = r.body.find("</object></object></td>");
  ASSERT_NE(outer, std::string::npos);
  // A missing inner object or picture is found at npos, the largest position, so the comparison
  // that has it on the left fails.
  EXPECT_TRUE(outer < inner && inner < banner && banner < end) << r.body;
  EXPECT_TRUE(Has(r.body, "<param name=\"movie\" value=\"sdpic/intro.swf\">"));
  // An <embed> would put the browser's "not supported" box over the picture.
  EXPECT_FALSE(Has(r.body, "<embed"));
  for (const char* label : {"登陆帐号：", "登陆密码："})
    EXPECT_TRUE(Has(r.body, std::string("<td align=\"right\" nowrap><font color=\"#5E5E5E\">&nbsp;") + label)) << label;
  // The page only names the picture, so the file itself is looked for in the site's folder.
  EXPECT_TRUE(std::filesystem::exists(SiteRoot() / "sdpic" / "intro.jpg"));
}

// Moving between a shop's tabs the grid stays where it is: every tab's
// grid is centred, and only the home and the showcase lay their light
// ground behind it.
TEST_P(ShopFrame, TheGridIsCentredOnEveryTab) {
  InsertMember("u1", "secret1", {{"sdname", "小店"}});
  const testing::PageResult r = Get(GetParam()).Query("username", "u1").Send();
  // The text stops right after the align attribute, so what comes next tells the two kinds of page
  // apart.
  const std::string grid = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"779\" align=\"center\"";
  const std::string page = GetParam();
  const bool stretches = page == "/sdindex.asp" || page == "/sdspzs.asp";
  // For /sdlx.asp the tag must close directly after align="center", so a ground colour there fails
  // as surely as a missing one on /sdindex.asp.
  EXPECT_TRUE(Has(r.body, grid + (stretches ? " bgcolor=\"#E8EEF6\">\r\n<tr>" : ">\r\n<tr>"))) << r.body;
}

INSTANTIATE_TEST_SUITE_P(EveryShopPage, ShopFrame,
                         ::testing::Values("/sdindex.asp", "/sdlx.asp", "/sdspzs.asp", "/sdxx.asp"));

// Badge and upgrade are two fields, not one and its opposite, because the flag has a third
// outcome: 1 gives the badge, 0 the upgrade link, and 2 neither.
struct VipCase {
  int64_t vip;
  bool badge, upgrade;
  // GoogleTest finds this by argument-dependent lookup and uses it to name the case in its output;
  // without it the struct would be printed as raw bytes.
  friend void PrintTo(const VipCase& c, std::ostream* os) { *os << "vip " << c.vip; }
};

class ShopFrameVip : public shop_testing::ShopTest, public ::testing::WithParamInterface<VipCase> {};

TEST_P(ShopFrameVip, BannerShowsTheBadgeOrTheUpgradeLinkOrNothing) {
  InsertMember("u1", "secret1", {{"vip", GetParam().vip}});
  const testing::PageResult r = Get("/sdindex.asp").Query("username", "u1").Send();
  // Comparing with the expected flag checks absence as well as presence, so each case tests both
  // parts of the cell.
  EXPECT_EQ(Has(r.body, "sdpic/vip111_r1_c16.jpg"), GetParam().badge);
  EXPECT_EQ(Has(r.body, "title=\"当前状态为贵宾会员\""), GetParam().badge);
  EXPECT_EQ(Has(r.body, "MM_openBrWindow('sd_pay.asp','','scrollbars=yes,resizable=yes,width=480,height=460')"),
            GetParam().upgrade);
}

INSTANTIATE_TEST_SUITE_P(Flags, ShopFrameVip,
                         ::testing::Values(VipCase{1, true, false}, VipCase{0, false, true}, VipCase{2, false, false}));

class ShopHome : public shop_testing::ShopTest {};

TEST_F(ShopHome, IntroductionIsShownAsTextWithItsLineBreaks) {
  // The value mixes markup, a blank, an empty line and a single break. Expected are escaped tags,
  // "&nbsp;" for the blank, "</P><P> " for the two breaks in a row and "<BR> " for the single one:
  // the member's tags turn into text while those made from line breaks stay real.
  InsertMember("u1", "secret1", {{"sdjj", "<b>好</b> 店\n\n第二段\n第三行"}});
  const testing::PageResult r = Get("/sdindex.asp").Query("username", "u1").Send();
  EXPECT_TRUE(Has(r.body, "<td width=\"73%\" valign=\"top\">&lt;b&gt;好&lt;/b&gt;&nbsp;店</P><P> 第二段<BR> 第三行</td>"))
      << r.body;
  EXPECT_FALSE(Has(r.body, "<b>好"));
  EXPECT_TRUE(Has(r.body, "background-color: #999999;"));
}

// No shop name or introduction is given to the insert. Unlike an unknown owner, who gets one line,
// this member gets the full page with an empty name in the title and an empty introduction cell.
TEST_F(ShopHome, MemberWithoutShopStillGetsTheWholeFrame) {
  InsertMember("u1", "secret1");
  const testing::PageResult r = Get("/sdindex.asp").Query("username", "u1").Send();
  EXPECT_TRUE(Has(r.body, "<title>澄岭信息网-</title>"));
  EXPECT_TRUE(Has(r.body, "<td width=\"73%\" valign=\"top\"></td>"));
  EXPECT_TRUE(Has(r.body, "form name=\"userLogin\" method=\"post\" action=\"loginchk.asp\""));
  EXPECT_TRUE(r.body.ends_with("</html>\r\n"));
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix

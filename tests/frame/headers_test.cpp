// The four headers through pages that carry them: the member box, the
// document head and title, the navigation rows and outside addresses, and
// each header's own bar.
#include <gtest/gtest.h>

#include <ostream>

#include "frame/fragments.h"
#include "frame/header_pages.h"
#include "frame/frame_test_support.h"
#include "includes/connection_fragments.h"
#include "includes/settings_loaders.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using frame_testing::Between;
using frame_testing::kHeaderPages;
using frame_testing::kPageContent;
using frame_testing::Occurrences;

// A page built around one header. The header is a template argument, so each alias below is a
// distinct Page type that can be registered under its own name.
template <void (*Header)(Page&), bool kPageLoadsSettings>
class CarriesHeader : public Page {
 public:
  using Page::Page;
  // The order matters: the connection opens first because the settings and the header's rows are
  // read through it, and the footer comes last because it shows settings loaded before it. The
  // marker text in between lets a test tell the header's output from the footer's.
  void AspClassInit() override {
    fragment::conn(*this);
    if (kPageLoadsSettings) fragment::config(*this);  // as xinfo does before top3
    Header(*this);
    Response.Write(kPageContent);
    fragment::end(*this);
  }
};
using CarriesTop = CarriesHeader<&fragment::top, false>;
using CarriesTop1 = CarriesHeader<&fragment::TOP1, false>;
using CarriesTop2 = CarriesHeader<&fragment::top2, false>;
using CarriesTop3 = CarriesHeader<&fragment::top3, true>;
// The registered name plus .asp is the address a test requests, so these names must agree with the
// addresses in kHeaderPages. The footer, column and picture tests request the same pages.
TARVENIX_PAGE("test_frame_top", CarriesTop);
TARVENIX_PAGE("test_frame_top1", CarriesTop1);
TARVENIX_PAGE("test_frame_top2", CarriesTop2);
TARVENIX_PAGE("test_frame_top3", CarriesTop3);

// Tests of this class run once for each entry of kHeaderPages, so whatever they check must hold
// for all four headers.
class EveryHeader : public testing::SiteTest,
                    public ::testing::WithParamInterface<frame_testing::HeaderPage> {};

// The part of the window features that the three popup buttons share; each button adds its own
// size and position. It is compared byte for byte, so a space after a comma would fail.
constexpr std::string_view kPopupFeatures =
    "toolbar=no,location=no,directories=no,status=no,menubar=no,scrollbars=yes,resizable=yes,copyhistory=no,";

TEST_P(EveryHeader, LoginBoxWhenTheCookieHoldsNoName) {
  // The visitor state is tested in two forms, without the cookie and with one whose name is empty;
  // both must give the same login box.
  for (bool with_cookie : {false, true}) {
    auto call = Get(GetParam().address);
    // Every other key set: only the name decides.
    if (with_cookie) call.CookieKeys("dick", {{"username", ""}, {"id", "7"}, {"domain", "localhost"}});
    const std::string body = call.Send().body;
    SCOPED_TRACE(with_cookie ? "cookie with an empty name" : "no cookie");
    // Between throws when the form is missing, and it limits the following checks to the form, so
    // a matching field elsewhere on the page can't satisfy them.
    const std::string form = Between(body, "<form name=\"userLogin\"", "</form>");
    EXPECT_NE(form.find("method=\"post\" action=\"loginchk.asp\""), std::string::npos);
    EXPECT_NE(form.find("帐号：<input name=\"username\" type=\"text\" class=\"inputa\" maxlength=\"20\" size=\"11\">"),
              std::string::npos);
    EXPECT_NE(form.find("密码：<input name=\"password\" type=\"password\" class=\"inputa\" maxlength=\"40\" size=\"11\">"),
              std::string::npos);
    EXPECT_NE(form.find("<input type=\"submit\" name=\"I3\" value=\"用户登陆\""), std::string::npos);
    // The popups are plain buttons, so they never send the form.
    for (auto [label, page, height] : {std::tuple{"免费注册", "reg.asp", "470"}, std::tuple{"密码找回", "GetPWD.asp", "280"},
                                       std::tuple{"查看帮助", "help.asp", "328"}}) {
      // Builds the complete button tag. For the help button it ends in
      // width=520,height=328,left=300,top=100, so a changed size, label or target page shows up
      // here.
      EXPECT_NE(form.find("<input type=\"button\" class=\"inputb\" value=\"" + std::string(label) +
                          "\" onClick=\"MM_openBrWindow('" + page + "','Sample','" + std::string(kPopupFeatures) +
                          "width=520,height=" + height + ",left=300,top=100')\">"),
                std::string::npos)
          << label;
    }
    // The logout link belongs to the member box, so its absence shows that only one of the two
    // boxes was written. The function checked next is the one the popup buttons call.
    EXPECT_EQ(body.find("userout.asp"), std::string::npos);
    EXPECT_NE(body.find("function MM_openBrWindow(theURL,winName,features)"), std::string::npos);
  }
}

TEST_P(EveryHeader, MemberLinksForAnyNameWhateverTheOtherKeysHold) {
  // Unsigned, for another host: the box does not check; the member pages do.
  const std::string body =
      Get(GetParam().address).CookieKeys("dick", {{"username", "zhang"}, {"domain", "elsewhere"}}).Send().body;
  // The name alone switches the box, even though this cookie has no id and names another domain.
  // The check after it compares the whole cell, so the order and spacing of the seven links count
  // as well.
  EXPECT_EQ(body.find("name=\"userLogin\""), std::string::npos);
  EXPECT_NE(body.find("<td height=\"30\" align=\"right\"><a href=\"user.asp\">用户中心</a> "
                      "<a href=\"usereditzl.asp\">修改资料</a> <a href=\"user_sc.asp\">我的收藏</a> "
                      "<a href=\"addxinxi.asp\">发布信息</a> <a href=\"user_xxgl.asp\">信息管理</a> "
                      "<a href=\"user_pass.asp\">修改密码</a> <a href=\"userout.asp\">退出登陆</a></td>"),
            std::string::npos);
}

TEST_P(EveryHeader, NavigationRowsLinkTheFixedCategories) {
  const std::string body = Get(GetParam().address).Send().body;
  // Cuts out the part from the navigation picture to the end of its table, so that links in the
  // page's other parts don't count.
  const std::string navigation = Between(body, "toppic/top_r2_c4.jpg", "</table>");
  // Listed in the order of the page. The ampersand inside an address is expected as &amp;, and the
  // three outside links lead to # because no address is configured for them.
  const char* expected[] = {
      "<a href=\"index.asp\">本站首页</a>",
      "<a href=\"info.asp?class1=1&amp;dick=1\">电脑产品</a>",
      "<a href=\"info.asp?class1=5&amp;dick=1\">家用电器</a>",
      "<a href=\"info.asp?class1=9&amp;dick=1\">车辆交通</a>",
      "<a href=\"info.asp?class1=14&amp;dick=1\">通讯产品</a>",
      "<a href=\"info.asp?class1=8&amp;dick=1\">房产信息</a>",
      "<a href=\"info.asp?class1=10&amp;dick=1\">求职招聘</a>",
      "<a href=\"hylist.asp\">行业信息</a>",
      "<a href=\"#\" target=\"_blank\"><span class=\"style2\">企业建站</span></a>",
      "<a href=\"info.asp?class1=13&amp;dick=1\">艺术收藏</a>",
      "<a href=\"info.asp?class1=15&amp;dick=1\">生活服务</a>",
      "<a href=\"info.asp?class1=18&amp;dick=1\">校园专区</a>",
      "<a href=\"info.asp?class1=24&amp;dick=1\">婚姻交友</a>",
      "<a href=\"info.asp?class1=23&amp;dick=1\">网游交易</a>",
      "<a href=\"info.asp?class1=20&amp;dick=1\">其他类别</a>",
      "<a href=\"#\" target=\"_blank\"><span class=\"style2\">网络导航</span></a>",
      "<a href=\"sdlist.asp\">商家店铺</a>",
      "<a href=\"#\" target=\"_blank\">澄岭社区</a>",
  };
  std::size_t at = 0;
  for (const char* link : expected) {
    // Each search starts at the previous hit, so the links must appear in this order and not
    // merely be present. The assertion stops the loop on a miss, before npos could become the next
    // starting point.
    const auto found = navigation.find(link, at);
    ASSERT_NE(found, std::string::npos) << link;
    at = found;
  }
  // Equal to the number of links listed above, which rules out an extra cell between them.
  EXPECT_EQ(Occurrences(navigation, "<td align=\"center\">"), 18u);
}

TEST_P(EveryHeader, CarriesThePageContentAndTheFooterAfterIt) {
  auto r = Get(GetParam().address).Send();
  EXPECT_EQ(r.status, 200);
  const auto content = r.body.find(kPageContent);
  ASSERT_NE(content, std::string::npos);
  // This tests the order only. The check that follows proves the footer is there, and with the
  // loaded site title in it.
  EXPECT_GT(r.body.find("法律声明："), content);
  // The footer shows the settings the header loaded (top3: the page did).
  EXPECT_NE(r.body.find("&nbsp;澄岭信息网&nbsp;&nbsp;备案/经营许可证号："), std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}

// Takes the whole array, so a new entry in kHeaderPages is tested without a change here. The
// header name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Headers, EveryHeader, ::testing::ValuesIn(kHeaderPages),
                         [](const auto& info) { return std::string(info.param.header); });

using DocumentHead = testing::SiteTest;

TEST_F(DocumentHead, SiteTitleAndAddressAreEscapedInTheTitle) {
  Db().Execute("UPDATE config SET title = ?, web = ?", {"A&B<i>站", "http://x/?a=1&b=\"2\""});
  const std::string expected =
      "<title>A&amp;B&lt;i&gt;站-http://x/?a=1&amp;b=&quot;2&quot;-澄岭二手信息,澄岭分类信息,榆坪二手信息,"
      "苇汀二手信息,枫垣二手信息,桐渚二手信息,征婚,交友,求租,出租,二手房</title>";
  // top3 is left out because it writes no title of its own. The search for a raw <i> covers the
  // whole body, so the title setting must be escaped wherever else the page shows it.
  for (const char* page : {"/test_frame_top.asp", "/test_frame_top1.asp", "/test_frame_top2.asp"}) {
    const std::string body = Get(page).Send().body;
    EXPECT_NE(body.find(expected), std::string::npos) << page;
    EXPECT_EQ(body.find("<i>"), std::string::npos) << page;
  }
}

TEST_F(DocumentHead, EachHeaderLinksItsStyleSheet) {
  struct Case {
    const char* page;
    bool document_start;  // <HTML>, declarations and title
    const char* style_sheet;
  } cases[] = {{"/test_frame_top.asp", true, "1.CSS"},
               {"/test_frame_top1.asp", true, "1.CSS"},
               {"/test_frame_top2.asp", true, "CSS.CSS"},
               {"/test_frame_top3.asp", false, "CSS.CSS"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const std::string body = Get(c.page).Send().body;
    // Without a closing tag, find gives npos and the whole body counts as the head; the last check
    // of the loop then reports the missing tag.
    const std::string head = body.substr(0, body.find("</HEAD>"));
    // Comparing with the flag tests both directions: the first three headers must open the
    // document, and top3 must not. A line of spaces before the opening tag is accepted too.
    EXPECT_EQ(head.rfind("<HTML>", 0) == 0 || head.rfind("                    \r\n<HTML>", 0) == 0,
              c.document_start);
    EXPECT_EQ(head.find("<title>") != std::string::npos, c.document_start);
    EXPECT_EQ(head.find("name=\"keywords\"") != std::string::npos, c.document_start);
    EXPECT_NE(head.find("<link href=\"" + std::string(c.style_sheet) + "\" rel=\"stylesheet\""), std::string::npos);
    EXPECT_NE(head.find("background-image: url(image/bg.jpg)"), std::string::npos);
    EXPECT_NE(head.find(".style2 {color: #DB0000}"), std::string::npos);
    EXPECT_NE(head.find("charset=gb2312"), std::string::npos);
    EXPECT_NE(head.find("function MM_openBrWindow"), std::string::npos);
    EXPECT_NE(body.find("</HEAD>\r\n<body topmargin=\"0\" leftmargin=\"0\" rightmargin=\"0\" bottommargin=\"0\""),
              std::string::npos);
  }
}

TEST_F(DocumentHead, KeywordsAndDescriptionHoldTheirPhrases) {
  const std::string body = Get("/test_frame_top1.asp").Send().body;
  // Commas separate the phrases, so 19 of them make 20 phrases. Between ends at the next double
  // quote, which closes the attribute.
  EXPECT_EQ(Occurrences(Between(body, "name=\"keywords\" content=\"", "\""), ",") + 1, 20u);
  EXPECT_EQ(Occurrences(Between(body, "name=\"description\" content=\"", "\""), ",") + 1, 29u);
}

using OutsideAddresses = testing::SiteTest;

TEST_F(OutsideAddresses, EmptySettingsWriteNoScriptAndLinksLeadNowhere) {
  const std::string body = Get("/test_frame_top1.asp").Send().body;
  // The cell itself must exist even when nothing is configured, since Between throws without it;
  // only its content is empty.
  const std::string ad_row = Between(body, "<td colspan=\"2\" align=\"center\">", "</td>");
  EXPECT_EQ(ad_row, "");
  EXPECT_EQ(body.find("<script type=\"text/javascript\">var ad_network_account"), std::string::npos);
}

TEST_F(OutsideAddresses, ConfiguredAddressesAreWrittenEscaped) {
  SetInstallation("WebBuildingAddress", "http://build.example/?a=1&b=2");
  SetInstallation("WebDirectoryAddress", "http://dir.example/");
  SetInstallation("CommunityAddress", "http://bbs.example/\"x");
  // This value goes into a script string, where HTML entities are not decoded. A raw quote would
  // end the string, and a raw </script> would end the whole element even inside quotes. The
  // addresses go into attributes, so they need entities instead.
  SetInstallation("AdNetworkAccount", "acc\"</script>");
  SetInstallation("AdNetworkScript", "http://ads.example/show.js?u=1&v=2");
  const std::string body = Get("/test_frame_top.asp").Send().body;
  EXPECT_NE(body.find("<a href=\"http://build.example/?a=1&amp;b=2\" target=\"_blank\"><span class=\"style2\">企业建站"),
            std::string::npos);
  EXPECT_NE(body.find("<a href=\"http://dir.example/\" target=\"_blank\"><span class=\"style2\">网络导航"),
            std::string::npos);
  EXPECT_NE(body.find("<a href=\"http://bbs.example/&quot;x\" target=\"_blank\">澄岭社区</a>"), std::string::npos);
  const std::string ad_row = Between(body, "<td colspan=\"2\" align=\"center\">", "</td>");
  EXPECT_NE(ad_row.find("src=\"http://ads.example/show.js?u=1&amp;v=2\"></script>"), std::string::npos);
  // Cuts out the assignment up to the first semicolon and decodes it as a browser would. Writing
  // the account with entities such as &quot; would put a semicolon inside the value and cut the
  // text short there.
  const auto strings = frame_testing::ScriptStrings(Between(ad_row, "var ad_network_account = ", ";"));
  ASSERT_EQ(strings.size(), 1u);
  // The decoded string must equal the configured value exactly, so the escaping neither loses nor
  // doubles a character.
  EXPECT_EQ(strings[0], "acc\"</script>");
}

using QuickLinkBar = testing::SiteTest;

TEST_F(QuickLinkBar, Top1LinksTypesAndTownsWithFixedLabels) {
  // The type labels of the settings change the search form, never this bar.
  Db().Execute("UPDATE config SET leixing1 = '卖', leixing2 = '买'");
  const std::string body = Get("/test_frame_top1.asp").Send().body;
  const std::string bar = Between(body, "background=\"toppic/top_r5_c2.jpg\" style=\"color: #D8D8D8\">", "</td>");
  // Compares the entire cell, so order, separators and colours are fixed as well. The types are
  // not in numeric order: 2 comes before 1, and 5 and 6 before 4 and 3. The six towns share
  // sheng=19 and run from shi=245 to 250. Type 1 still reads 出售 although its setting was changed
  // to 卖.
  EXPECT_EQ(bar,
            "<b><font color=\"#ccff00\">性质搜索：</font></b>"
            "<a href=\"search.asp?leixing=2\"><font color=\"#FFFFFF\">求购</font></a>-"
            "<a href=\"search.asp?leixing=1\"><font color=\"#FFFFFF\">出售</font></a>-"
            "<a href=\"search.asp?leixing=5\"><font color=\"#FFFFFF\">求职</font></a>-"
            "<a href=\"search.asp?leixing=6\"><font color=\"#FFFFFF\">招聘</font></a>-"
            "<a href=\"search.asp?leixing=4\"><font color=\"#FFFFFF\">求租</font></a>-"
            "<a href=\"search.asp?leixing=3\"><font color=\"#FFFFFF\">出租</font></a>-"
            "<a href=\"search.asp?leixing=7\"><font color=\"#FFFFFF\">交友</font></a>-"
            "<a href=\"search.asp?leixing=8\"><font color=\"#FFFFFF\">婚介</font></a>-"
            "<a href=\"search.asp?leixing=9\"><font color=\"#FFFFFF\">其它</font></a>"
            " <b><font color=\"#ccff00\">地区搜索：</font></b>"
            "<a href=\"dusearch.asp?sheng=19&amp;shi=245\"><font color=\"#FFFFFF\">澄岭市</font></a>-"
            "<a href=\"dusearch.asp?sheng=19&amp;shi=246\"><font color=\"#FFFFFF\">榆坪市</font></a>-"
            "<a href=\"dusearch.asp?sheng=19&amp;shi=247\"><font color=\"#FFFFFF\">枫垣市</font></a>-"
            "<a href=\"dusearch.asp?sheng=19&amp;shi=248\"><font color=\"#FFFFFF\">桐渚市</font></a>-"
            "<a href=\"dusearch.asp?sheng=19&amp;shi=249\"><font color=\"#FFFFFF\">苇汀县</font></a>-"
            "<a href=\"dusearch.asp?sheng=19&amp;shi=250\"><font color=\"#FFFFFF\">其它</font></a>");
  // This header offers links where others have a search form, so no form of that name may appear.
  EXPECT_EQ(body.find("name=\"myform\""), std::string::npos);
}

TEST_F(QuickLinkBar, Top2LinksTheDirectoryCategories) {
  SetInstallation("HotSearchRingToneAddress", "http://ring.example/");
  const std::string body = Get("/test_frame_top2.asp").Send().body;
  const std::string bar = Between(body, "background=\"toppic/top_r5_c2.jpg\" style=\"color: #D8D8D8\">", "</td>");
  // rfind with position 0 looks at the start only, so this asks whether the bar begins with the
  // label.
  EXPECT_EQ(bar.rfind("<b><font color=\"#ccff00\">热门搜索：</font></b>", 0), 0u);
  EXPECT_EQ(Occurrences(bar, "<a href="), 19u);
  EXPECT_EQ(Occurrences(bar, "target=\"_blank\""), 4u);  // the first four only
  // Spans the change from the fourth link to the fifth: the first four open a new window and the
  // fifth has no target. The third takes its address from the setting made above, while the second
  // leads to #.
  EXPECT_NE(bar.find("<a href=\"sc.asp?classid=78\" target=\"_blank\"><font color=\"#FFFFFF\">FLASH</font></a>-"
                     "<a href=\"#\" target=\"_blank\"><font color=\"#FFFFFF\">QQ</font></a>-"
                     "<a href=\"http://ring.example/\" target=\"_blank\"><font color=\"#FFFFFF\">彩铃</font></a>-"
                     "<a href=\"sc.asp?classid=124\" target=\"_blank\"><font color=\"#FFFFFF\">赚钱</font></a>-"
                     "<a href=\"sc.asp?classid=75\"><font color=\"#FFFFFF\">彩票</font></a>"),
            std::string::npos);
  // 交友 and 两性 lead to the same category.
  EXPECT_NE(bar.find("<a href=\"sc.asp?classid=68\"><font color=\"#FFFFFF\">交友</font></a>"), std::string::npos);
  EXPECT_NE(bar.find("<a href=\"sc.asp?classid=68\"><font color=\"#FFFFFF\">两性</font></a>"), std::string::npos);
  EXPECT_NE(bar.find("<a href=\"sc.asp?classid=99\"><font color=\"#FFFFFF\">时尚</font></a>"), std::string::npos);
}

}  // namespace
}  // namespace tarvenix

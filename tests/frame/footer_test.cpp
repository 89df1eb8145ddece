// The footer end: its fixed texts and links, the four settings escaped, the
// outside addresses, and the page of its own with nothing loaded.
#include <gtest/gtest.h>

#include "frame/frame_test_support.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using frame_testing::Between;

// The footer as a carrying page writes it (test pages of headers_test.cpp).
std::string FooterOf(const std::string& body) {
  // Searched from the end because the headers write a MM_openBrWindow script of their own earlier
  // in the page. A page without the tag gives an empty string, so the checks on the footer fail.
  const auto start = body.rfind("<script language=\"JavaScript\" type=\"text/JavaScript\">");
  return start == std::string::npos ? std::string() : body.substr(start);
}

using Footer = testing::SiteTest;

TEST_F(Footer, WritesTheLinkBarRecordLineRightsAndStatement) {
  // Only three of the four settings change; the site title keeps its initial value, which the
  // record line below expects. The update comes before the request because the page loads its
  // settings while it is being written.
  Db().Execute("UPDATE config SET logo = '岑ICP备01号', tel = '123456', web = 'http://www.example.cn/'");
  const std::string footer = FooterOf(Get("/test_frame_top1.asp").Send().body);
  EXPECT_NE(footer.find("function MM_openBrWindow(theURL,winName,features)"), std::string::npos);
  EXPECT_NE(footer.find(".style4 {color: #FFFFFF}"), std::string::npos);
  EXPECT_NE(footer.find("background-image: url(image/bg.jpg)"), std::string::npos);
  EXPECT_NE(footer.find("<TD height=\"30\" align=\"center\" bgcolor=\"#E6E6E6\">"
                        "关于我们      ‖ 帮助中心 ‖服务条款‖网络广告‖市场合作‖<a href=\"gbook.asp\">客户留言</a>‖"
                        "<a href=\"javascript:;\" onClick=\"MM_openBrWindow('add.asp','',"
                        "'scrollbars=yes,resizable=yes,width=580,height=400')\">友情链接</a></TD>"),
            std::string::npos);
  EXPECT_NE(footer.find("bgcolor=\"#CCCCCC\""), std::string::npos);
  EXPECT_NE(footer.find("bgcolor=\"#efefef\""), std::string::npos);
  // No registry address is configured here, so the record number links to # but still carries its
  // target.
  EXPECT_NE(footer.find("<p style=\"line-height: 150%\">&nbsp;澄岭信息网&nbsp;&nbsp;备案/经营许可证号："
                        "<a href=\"#\" target=\"_blank\"><font color=\"#DB0000\">岑ICP备01号</font></a></p>"),
            std::string::npos);
  EXPECT_NE(footer.find("2005-2008 <b><font color=\"#DB0000\">http://www.example.cn/</font></b> All Rights Reserved"
                        "\t\tQQ：123456<br>"),
            std::string::npos);
  EXPECT_NE(footer.find("法律声明：本站只提供二手信息交流平台，交易者自行分辨真假，如有损失，本站概不负责。"),
            std::string::npos);
  const std::string tail = "  </TBODY></TABLE>\r\n";
  // Nothing may follow the closing table. A footer shorter than the tail makes the subtraction
  // wrap, and substr then throws, which fails the test too.
  EXPECT_EQ(footer.substr(footer.size() - tail.size()), tail);
}

// Between them the four values hold angle brackets, an ampersand and double quotes. Escaping must
// happen exactly once: a&b becomes a&amp;b, and a second pass would give a&amp;amp;b.
TEST_F(Footer, SettingsWithMarkupShowAsText) {
  Db().Execute("UPDATE config SET title = '<b>站', logo = 'a&b', web = '\"w\"', tel = '<1>'");
  const std::string footer = FooterOf(Get("/test_frame_top1.asp").Send().body);
  EXPECT_NE(footer.find("&nbsp;&lt;b&gt;站&nbsp;&nbsp;"), std::string::npos);
  EXPECT_NE(footer.find("<font color=\"#DB0000\">a&amp;b</font>"), std::string::npos);
  EXPECT_NE(footer.find("<font color=\"#DB0000\">&quot;w&quot;</font>"), std::string::npos);
  EXPECT_NE(footer.find("QQ：&lt;1&gt;<br>"), std::string::npos);
}

TEST_F(Footer, RegistryLinkAndCounterScriptComeFromTheSettings) {
  SetInstallation("IcpRegistryAddress", "https://beian.example/?q=1&r=2");
  // The address ends in a double quote, which would close the src attribute early if it were
  // written raw. The expected text also fixes the place of the script: right after the record
  // link, inside the same paragraph.
  SetInstallation("StatisticsScript", "http://count.example/c.js?id=9&x=\"");
  const std::string footer = FooterOf(Get("/test_frame_top1.asp").Send().body);
  EXPECT_NE(footer.find("备案/经营许可证号：<a href=\"https://beian.example/?q=1&amp;r=2\" target=\"_blank\">"),
            std::string::npos);
  EXPECT_NE(footer.find("</a><script language=\"JavaScript\" type=\"text/javascript\" "
                        "src=\"http://count.example/c.js?id=9&amp;x=&quot;\"></script></p>"),
            std::string::npos);
}

TEST_F(Footer, IsTheSameForVisitorsAndMembers) {
  const std::string visitor = FooterOf(Get("/test_frame_top.asp").Send().body);
  const std::string member = FooterOf(Get("/test_frame_top.asp").MemberLogin("zhang", "1").Send().body);
  // Two empty strings would compare equal, so one of them is first shown to hold a footer.
  EXPECT_FALSE(visitor.empty());
  EXPECT_EQ(visitor, member);
}

TEST_F(Footer, AtItsOwnAddressIsWrittenWholeWithEmptyValues) {
  const auto r = Get("/end.asp").Send();
  EXPECT_EQ(r.status, 200);
  // Equality holds only when the last such script tag stands at the very start: nothing comes
  // before the footer, and the tag occurs once.
  EXPECT_EQ(FooterOf(r.body), r.body);
  // With an empty title the three spaces around it run together, one from before it and two from
  // after it.
  EXPECT_NE(r.body.find("<p style=\"line-height: 150%\">&nbsp;&nbsp;&nbsp;备案/经营许可证号："
                        "<a href=\"#\" target=\"_blank\"><font color=\"#DB0000\"></font></a></p>"),
            std::string::npos);
  EXPECT_NE(r.body.find("<b><font color=\"#DB0000\"></font></b> All Rights Reserved\t\tQQ：<br>"), std::string::npos);
  EXPECT_NE(r.body.find("法律声明："), std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix

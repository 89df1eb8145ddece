// The statistics beacon tjxx and the help page the login boxes open.
#include <gtest/gtest.h>

#include "frame/frame_test_support.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using Beacon = testing::SiteTest;

// The statistics application is not part of the site: out of the box the
// beacon asks for nothing.
TEST_F(Beacon, WithoutAStatisticsFolderItWritesNoReport) {
  const auto r = Get("/tjxx.asp").Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "<br>\r\n");
}

TEST_F(Beacon, ReportsThisSitesHostInLowerCaseWithTheScreenSize) {
  SetInstallation("StatisticsApplicationFolder", "WebStat/");
  const auto r = Get("/tjxx.asp").ServerName("WWW.Example.COM").Referer("http://other.example/page").Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body,
            "<br>\r\n<script language=\"JavaScript\">\r\n"
            "document.write(\"<a href=\\\"WebStat/index.asp\\\" target=\\\"_blank\\\">\");\r\n"
            "document.write(\"<img src=\\\"WebStat/count.asp?Referer=www%2Eexample%2Ecom&amp;Width=\"+escape(screen.width)"
            "+\"&amp;Height=\"+escape(screen.height)+\"\\\" width=\\\"1\\\" height=\\\"1\\\" border=\\\"0\\\">\");\r\n"
            "document.write(\"</a>\");\r\n"
            "</script>\r\n");
  EXPECT_EQ(ErrorLog(), "");
}

using HelpPage = testing::SiteTest;

TEST_F(HelpPage, IsAPlainPageAtTheAddressThePopupsOpen) {
  for (const char* address : {"/help.asp", "/help", "/HELP.asp"}) {
    const auto r = Get(address).Send();
    EXPECT_EQ(r.status, 200) << address;
    EXPECT_NE(r.body.find("<title>帮助中心</title>"), std::string::npos) << address;
    EXPECT_NE(r.body.find("密码找回"), std::string::npos) << address;
  }
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix

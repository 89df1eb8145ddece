// The page runtime behind the real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using LiveHttp = testing::SiteTest;

TEST_F(LiveHttp, GuardAnswersOverHttpInGbk) {
  // A local of the test body, so it is gone before the fixture that owns the host is torn down.
  testing::LiveServer server(host());
  auto r = Get("/conn.asp").Query("name", "张'三").SendOverHttp(server);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.Header("Content-Type"), "text/html; charset=gb2312");
  EXPECT_NE(r.body.find("提交参数：name<br>提交数据：张'三"), std::string::npos) << r.body;
  // `body` is compared as UTF-8 text, `raw_body` as the bytes that were sent, so this line is the
  // one that proves the encoding.
  EXPECT_NE(r.raw_body.find("\xD5\xC5'\xC8\xFD"), std::string::npos);  // 张'三 in GBK
  // The quote in the value must reach the table as data: exactly one row holds it unchanged.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn WHERE SqlIn_SJ = ?", {"张'三"}), 1);
}

TEST_F(LiveHttp, MemberCheckRedirectsAndAcceptsOverHttp) {
  Db().Execute("INSERT INTO [user] (id, username, password) VALUES (7, 'zhang', 'p')");
  testing::LiveServer server(host());
  auto refused = Get("/usercookies.asp").SendOverHttp(server);
  EXPECT_EQ(refused.status, 302);
  EXPECT_EQ(refused.location, "login.asp");
  // The name and id given here are those of the row inserted above; the refused request carried no
  // login.
  auto accepted = Get("/usercookies.asp").MemberLogin("zhang", "7").SendOverHttp(server);
  EXPECT_EQ(accepted.status, 200);
  EXPECT_EQ(accepted.body, "");
}

TEST_F(LiveHttp, MessagePagePictureIsServed) {
  testing::LiveServer server(host());
  auto r = Get("/images/ereer.gif").SendOverHttp(server);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.raw_body.substr(0, 6), "GIF89a");
}

}  // namespace
}  // namespace tarvenix

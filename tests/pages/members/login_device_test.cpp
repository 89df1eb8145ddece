// A member's own browser is not locked out by others: after a successful
// login it holds a signed device cookie, and wrong passwords (or recovery
// facts) sent for the name from many addresses, which refuse every unknown
// browser, leave it its own count.
#include <gtest/gtest.h>

#include <string>

#include "includes/errdick.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::Browser;
using testing::PageResult;

const std::string kWrong(ErrdickMessage(errdick_message::kNoSuchMemberOrWrongPassword));
constexpr std::string_view kRecoveryMiss = "你提交的信息不正确，无法找回密码！";
constexpr std::string_view kPasswordLabel = "您的密码：";

class MemberDevice : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    InsertMember("zhang", "secret1", {{"email", "z@example.com"}, {"idcard", "110101199001011234"}, {"name", "张三"}});
  }
  PageResult Login(Browser& b, std::string_view password, std::string_view address) {
    return b.Post("/loginchk.asp").Form("username", "zhang").Form("password", password).RemoteAddress(address).Send();
  }
  PageResult Recover(Browser& b, std::string_view idcard, std::string_view address) {
    return b.Post("/getpwD2.asp").Form("username", "zhang").Form("email", "z@example.com").Form("idcard", idcard)
        .Form("name", "张三").RemoteAddress(address).Send();
  }
  Browser Owner() {
    Browser owner = NewBrowser();
    const PageResult r = Login(owner, "secret1", "10.0.0.2");
    EXPECT_EQ(r.status, 302);
    const testing::SetCookie* device = r.Cookie("dickdevice");
    EXPECT_NE(device, nullptr);
    if (device != nullptr) {
      EXPECT_TRUE(device->HasAttribute("HttpOnly"));
      EXPECT_TRUE(device->HasAttribute("SameSite=Lax"));
      EXPECT_TRUE(device->HasAttribute("Max-Age=" + std::to_string(365 * 86400)));
    }
    return owner;
  }
};

TEST_F(MemberDevice, TheOwnersBrowserLogsInThroughAFloodFromManyAddresses) {
  Browser owner = Owner();
  for (int a = 0; a < 12; ++a)
    for (int i = 0; i < 10; ++i) {
      Browser guesser = NewBrowser();  // no cookie: dropping it must not help
      ASSERT_NE(Login(guesser, "guess", "10.1.0." + std::to_string(a)).body.find(kWrong), std::string::npos);
    }
  Browser stranger = NewBrowser();
  EXPECT_NE(Login(stranger, "secret1", "10.0.0.3").body.find(kWrong), std::string::npos)
      << "an unknown browser meets the name's bound";
  const PageResult r = Login(owner, "secret1", "10.0.0.9");
  EXPECT_EQ(r.status, 302) << r.body;
  EXPECT_NE(r.CookieKey("dick", "sig"), "");
}

TEST_F(MemberDevice, TheDevicesOwnFailuresStillCount) {
  SetInstallation("MemberLoginFailuresPerNameAndAddress", "3");
  Browser owner = Owner();
  for (int i = 0; i < 3; ++i) Login(owner, "typo", "10.0.0.2");
  EXPECT_NE(Login(owner, "secret1", "10.0.0.2").body.find(kWrong), std::string::npos);
  // Counted for that browser alone.
  Browser other = NewBrowser();
  EXPECT_EQ(Login(other, "secret1", "10.0.0.2").status, 302);
}

TEST_F(MemberDevice, TheOwnersBrowserRecoversThroughAFlood) {
  SetInstallation("MemberLoginFailuresPerName", "8");
  Browser owner = Owner();
  for (int a = 0; a < 4; ++a)
    for (int i = 0; i < 2; ++i) {
      Browser guesser = NewBrowser();
      Recover(guesser, "11010119900101" + std::to_string(1000 + i), "10.1.0." + std::to_string(a));
    }
  Browser stranger = NewBrowser();
  EXPECT_NE(Recover(stranger, "110101199001011234", "10.0.0.3").body.find(kRecoveryMiss), std::string::npos);
  EXPECT_NE(Recover(owner, "110101199001011234", "10.0.0.9").body.find(kPasswordLabel), std::string::npos);
}

TEST_F(MemberDevice, AnotherMembersDeviceCookieIsAnUnknownBrowsers) {
  SetInstallation("MemberLoginFailuresPerName", "4");
  InsertMember("li", "secret2");
  Browser b = NewBrowser();
  ASSERT_EQ(b.Post("/loginchk.asp").Form("username", "li").Form("password", "secret2").Send().status, 302);
  for (int a = 0; a < 4; ++a) {
    Browser guesser = NewBrowser();
    Login(guesser, "guess", "10.1.0." + std::to_string(a));
  }
  EXPECT_NE(Login(b, "secret1", "10.0.0.9").body.find(kWrong), std::string::npos);
}

}  // namespace
}  // namespace tarvenix

// A member's own browser is not locked out by others: after a successful
// login it holds a signed device cookie, and wrong passwords (or recovery
// facts) sent for the name from many addresses, which refuse every unknown
// browser, leave it its own count. A password change, whoever makes it,
// ends every device cookie issued before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "includes/errdick.h"
#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::Browser;
using testing::PageResult;

const std::string kWrong(ErrdickMessage(errdick_message::kNoSuchMemberOrWrongPassword));
constexpr std::string_view kRecoveryMiss = "你提交的信息不正确，无法找回密码！";
constexpr std::string_view kPasswordLabel = "您的密码：";
// What a refusal by each bound says it is.
constexpr std::string_view kNameRefused = "这个用户名登陆失败的次数太多";
constexpr std::string_view kNameAndAddressRefused = "这个用户名从这个地址登陆失败的次数太多";
constexpr std::string_view kBrowserRefused = "这个用户名在本浏览器登陆失败的次数太多";
constexpr std::string_view kRecoveryNameRefused = "这个用户名找回密码失败的次数太多";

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
      ASSERT_EQ(Login(guesser, "guess", "10.1.0." + std::to_string(a)).CookieKey("dick", "sig"), "");
    }
  Browser stranger = NewBrowser();
  EXPECT_NE(Login(stranger, "secret1", "10.0.0.3").body.find(kNameRefused), std::string::npos)
      << "an unknown browser meets the name's bound";
  const PageResult r = Login(owner, "secret1", "10.0.0.9");
  EXPECT_EQ(r.status, 302) << r.body;
  EXPECT_NE(r.CookieKey("dick", "sig"), "");
}

TEST_F(MemberDevice, TheDevicesOwnFailuresStillCount) {
  SetInstallation("MemberLoginFailuresPerNameAndAddress", "3");
  Browser owner = Owner();
  for (int i = 0; i < 3; ++i) EXPECT_NE(Login(owner, "typo", "10.0.0.2").body.find(kWrong), std::string::npos);
  EXPECT_NE(Login(owner, "secret1", "10.0.0.2").body.find(kBrowserRefused), std::string::npos);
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
  EXPECT_NE(Recover(stranger, "110101199001011234", "10.0.0.3").body.find(kRecoveryNameRefused), std::string::npos);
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
  EXPECT_NE(Login(b, "secret1", "10.0.0.9").body.find(kNameRefused), std::string::npos);
}

// The login that hashes a password kept as text issues its cookie for the
// row as that login left it.
TEST_F(MemberDevice, TheLoginThatHashesATextPasswordIssuesACookieThatCounts) {
  Db().Execute("UPDATE [user] SET password = 'secret1' WHERE username = 'zhang'");
  Browser owner = Owner();
  ASSERT_EQ(Scalar("SELECT password FROM [user] WHERE username = 'zhang'").Text().rfind("$argon2id$", 0), 0u);
  SetInstallation("MemberLoginFailuresPerName", "2");
  for (int a = 0; a < 2; ++a) {
    Browser guesser = NewBrowser();
    Login(guesser, "guess", "10.1.0." + std::to_string(a));
  }
  Browser stranger = NewBrowser();
  EXPECT_NE(Login(stranger, "secret1", "10.0.0.3").body.find(kNameRefused), std::string::npos);
  EXPECT_EQ(Login(owner, "secret1", "10.0.0.9").status, 302);
}

// Someone who once knew the password logged in from 12 browsers; then the
// password changes by one of the three ways the site has.
class MemberDeviceAfterPasswordChange : public MemberDevice,
                                        public ::testing::WithParamInterface<const char*> {
 protected:
  // Changes zhang's password the way the parameter names, through the
  // pages; returns the new password. `member` is a browser logged in as
  // zhang.
  std::string ChangePassword(Browser& member) {
    const std::string how = GetParam();
    if (how == "by_the_member") {
      EXPECT_NE(member.Post("/user_passchk.asp").Form("pass1", "secret1").Form("pass2", "changed1")
                    .Form("pass3", "changed1").Send().body.find("修改密码成功"),
                std::string::npos);
      return "changed1";
    }
    if (how == "by_recovery") {
      Browser b = NewBrowser();
      const std::string body = Recover(b, "110101199001011234", "10.0.0.4").body;
      const std::size_t at = body.find(kPasswordLabel);
      EXPECT_NE(at, std::string::npos);
      if (at == std::string::npos) return {};
      const std::size_t from = at + kPasswordLabel.size();
      return body.substr(from, body.find("</div>", from) - from);
    }
    Browser admin = NewBrowser();
    testing::LogInAsAdministrator(admin);
    EXPECT_NE(admin.Post("/admin/user_editpasschk.asp").Query("id", Scalar("SELECT id FROM [user]").Text())
                  .Form("password", "changed2").Send().body.find("修改密码成功"),
              std::string::npos);
    return "changed2";
  }
};

TEST_P(MemberDeviceAfterPasswordChange, EveryEarlierCookieIsAnUnknownBrowsers) {
  std::vector<Browser> earlier;
  for (int i = 0; i < 12; ++i) {
    earlier.push_back(NewBrowser());
    ASSERT_EQ(Login(earlier.back(), "secret1", "10.0.0.2").status, 302) << i;
    ASSERT_TRUE(earlier.back().HasCookie("dickdevice"));
  }
  const std::string fresh = ChangePassword(earlier[0]);
  ASSERT_FALSE(fresh.empty());
  // One guess through each earlier cookie, all from one address: 12
  // failures for the name there, past its bound of 10.
  for (Browser& b : earlier) EXPECT_EQ(Login(b, "guess", "10.6.6.6").status, 200);
  for (std::size_t i = 0; i < earlier.size(); ++i)
    EXPECT_NE(Login(earlier[i], fresh, "10.6.6.6").body.find(kNameAndAddressRefused), std::string::npos)
        << "cookie " << i << " still counted apart";
  // A cookie issued under the new password counts apart again.
  Browser owner = NewBrowser();
  ASSERT_EQ(Login(owner, fresh, "10.0.0.3").status, 302);
  const PageResult r = Login(owner, fresh, "10.6.6.6");
  EXPECT_EQ(r.status, 302) << r.body;
}

INSTANTIATE_TEST_SUITE_P(Changes, MemberDeviceAfterPasswordChange,
                         ::testing::Values("by_the_member", "by_recovery", "by_an_administrator"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tarvenix

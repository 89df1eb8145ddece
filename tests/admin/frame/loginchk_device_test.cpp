// The administrator's own browser is not locked out by others: a browser
// that logged in holds a signed device cookie, and a flood of wrong
// passwords from many addresses, which refuses every unknown browser for
// the name, leaves it its own count. A cookie that is forged, old, for
// another name, for an earlier password or of the member login is an
// unknown browser's.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "includes/login_device.h"
#include "schema/admin_password.h"
#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::Browser;
using testing::KeyValues;
using testing::PageResult;

constexpr std::string_view kStyleLine = "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n";
const std::string kFailed =
    std::string(kStyleLine) +
    " <b>身份确认失败！请<a href=login.asp><b><font color=#DB0000>重新登陆</font></b></a></b> ";
// The answer of a refusal by a bound, for its reason.
std::string Refused(std::string_view reason) {
  return std::string(kStyleLine) + " <b>" + std::string(reason) +
         "，请15分钟后<a href=login.asp><b><font color=#DB0000>重新登陆</font></b></a></b> ";
}
const std::string kNameRefused = Refused("这个用户名登陆失败的次数太多");
const std::string kCaptchaMissing = std::string(kStyleLine) + " <b>需要输入验证码！请在下面输入图中的验证码</b> ";

class AdminDevice : public testing::SiteTest {
 protected:
  testing::ShownCaptcha Captcha(Browser& b) { return testing::ReadCaptcha(b); }
  PageResult Login(Browser& b, std::string_view password, std::string_view address,
                   const testing::ShownCaptcha& captcha = {}) {
    return b.Post("/admin/loginchk.asp")
        .Form("username", "admin")
        .Form("password", password)
        .Form("captcha", captcha.token)
        .Form("checkcode", captcha.code)
        .RemoteAddress(address)
        .Send();
  }
  // `addresses` addresses, `each` wrong passwords from each, every
  // captcha read.
  void Flood(int addresses, int each) {
    Browser guesser = NewBrowser();
    for (int a = 0; a < addresses; ++a)
      for (int i = 0; i < each; ++i) Login(guesser, "guess", "10.1.0." + std::to_string(a), Captcha(guesser));
  }
  // The owner's browser, logged in once before the flood.
  Browser Owner() {
    Browser owner = NewBrowser();
    const PageResult r = Login(owner, testing::kAdminPassword, "10.0.0.2");
    EXPECT_EQ(r.status, 302);
    const testing::SetCookie* device = r.Cookie("ershoudevice");
    EXPECT_NE(device, nullptr);
    if (device != nullptr) {
      EXPECT_TRUE(device->HasAttribute("HttpOnly"));
      EXPECT_TRUE(device->HasAttribute("SameSite=Strict"));
      EXPECT_TRUE(device->HasAttribute("Max-Age=" + std::to_string(365 * 86400)));
      EXPECT_EQ(device->Key("name"), "admin");
    }
    return owner;
  }
};

TEST_F(AdminDevice, TheOwnersBrowserLogsInThroughAFloodFromManyAddresses) {
  Browser owner = Owner();
  Flood(25, 5);  // 125 wrong passwords
  Browser stranger = NewBrowser();
  EXPECT_EQ(Login(stranger, testing::kAdminPassword, "10.0.0.3", Captcha(stranger)).body, kNameRefused)
      << "an unknown browser meets the name's bound";
  // Without a captcha, from an address it never used.
  const PageResult r = Login(owner, testing::kAdminPassword, "10.0.0.9");
  EXPECT_EQ(r.status, 302) << r.body;
  EXPECT_EQ(owner.Get("/admin/cookies.asp").Send().status, 200);
  EXPECT_NE(r.Cookie("ershoudevice"), nullptr) << "issued afresh";
}

TEST_F(AdminDevice, TheDevicesOwnFailuresAskTheCaptchaThenRefuse) {
  Browser owner = Owner();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Login(owner, "typo", "10.0.0.2").body, kFailed) << i;
  EXPECT_EQ(Login(owner, testing::kAdminPassword, "10.0.0.2").body.rfind(kCaptchaMissing, 0), 0u);
  EXPECT_NE(owner.Get("/admin/login.asp").Send().body.find("name=\"checkcode\""), std::string::npos);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Login(owner, "typo", "10.0.0.2", Captcha(owner)).body, kFailed) << i;
  EXPECT_EQ(Login(owner, testing::kAdminPassword, "10.0.0.2", Captcha(owner)).body,
            Refused("这个用户名在本浏览器登陆失败的次数太多"))
      << "five of its own: refused unchecked";
  // Its failures were its own: another browser is not asked the captcha.
  Browser other = NewBrowser();
  EXPECT_EQ(Login(other, testing::kAdminPassword, "10.0.0.2").status, 302);
}

struct CookieCase {
  const char* name;
  // The keys of ershoudevice, from those the owner was given and the
  // digest of the account's row now.
  KeyValues (*keys)(const Browser& owner, const std::string& digest);
  friend void PrintTo(const CookieCase& c, std::ostream* os) { *os << c.name; }
};

std::string Key(const Browser& b, std::string_view key) { return b.CookieKey("ershoudevice", key); }

std::string Seconds(std::chrono::system_clock::duration ago) {
  return std::to_string(
      std::chrono::duration_cast<std::chrono::seconds>((std::chrono::system_clock::now() - ago).time_since_epoch())
          .count());
}

KeyValues Signed(const LoginDeviceForm& form, std::string name, std::string nonce, std::string since,
                 const std::string& digest) {
  const std::string sig = SignLoginDevice(form, name, nonce, since, digest, testing::kTestSecret);
  return {{"name", name}, {"nonce", nonce}, {"since", since}, {"sig", sig}};
}

const CookieCase kUnknownCookies[] = {
    {"forged_signature",
     [](const Browser& o, const std::string&) {
       std::string sig = Key(o, "sig");
       sig[0] = sig[0] == '0' ? '1' : '0';
       return KeyValues{{"name", "admin"}, {"nonce", Key(o, "nonce")}, {"since", Key(o, "since")}, {"sig", sig}};
     }},
    {"another_nonce",
     [](const Browser& o, const std::string&) {
       return KeyValues{{"name", "admin"}, {"nonce", std::string(32, 'a')}, {"since", Key(o, "since")},
                        {"sig", Key(o, "sig")}};
     }},
    {"another_name",
     [](const Browser&, const std::string& digest) {
       return Signed(kAdminLoginDevice, "other", std::string(32, 'b'), Seconds({}), digest);
     }},
    {"member_login_device",
     [](const Browser&, const std::string& digest) {
       return Signed(kMemberLoginDevice, "admin", std::string(32, 'c'), Seconds({}), digest);
     }},
    {"older_than_its_days",
     [](const Browser&, const std::string& digest) {
       return Signed(kAdminLoginDevice, "admin", std::string(32, 'd'), Seconds(std::chrono::hours(24 * 366)), digest);
     }},
    {"issued_in_the_future",
     [](const Browser&, const std::string& digest) {
       return Signed(kAdminLoginDevice, "admin", std::string(32, 'e'), Seconds(-std::chrono::hours(1)), digest);
     }},
    {"signed_for_another_password",
     [](const Browser&, const std::string& digest) {
       std::string other = digest;
       other[0] = other[0] == '0' ? '1' : '0';
       return Signed(kAdminLoginDevice, "admin", std::string(32, 'f'), Seconds({}), other);
     }},
};

class AdminUnknownDevice : public AdminDevice, public ::testing::WithParamInterface<CookieCase> {};

TEST_P(AdminUnknownDevice, MeetsTheNamesBound) {
  Browser owner = Owner();
  SetInstallation("AdminLoginFailuresPerName", "6");
  Flood(3, 2);
  Browser b = NewBrowser();
  const std::string digest = AccountDigest(Db(), kAdminLoginDevice, "admin");
  ASSERT_EQ(digest.size(), 16u);
  b.SetCookieKeys("ershoudevice", GetParam().keys(owner, digest));
  EXPECT_EQ(Login(b, testing::kAdminPassword, "10.0.0.9", Captcha(b)).body, kNameRefused);
  // The owner's own cookie, copied as it is, passes.
  Browser copy = NewBrowser();
  copy.SetCookieKeys("ershoudevice", {{"name", "admin"}, {"nonce", Key(owner, "nonce")},
                                      {"since", Key(owner, "since")}, {"sig", Key(owner, "sig")}});
  EXPECT_EQ(Login(copy, testing::kAdminPassword, "10.0.0.9").status, 302);
}

INSTANTIATE_TEST_SUITE_P(Cookies, AdminUnknownDevice, ::testing::ValuesIn(kUnknownCookies),
                         [](const auto& info) { return std::string(info.param.name); });

// The login that replaces an older 16-hex digest by a hash issues its
// cookie for the row as that login left it.
TEST_F(AdminDevice, TheLoginThatReplacesAnOlderDigestIssuesACookieThatCounts) {
  Db().Execute("INSERT INTO admin (username, password) VALUES ('old', '3cd24fb0d6963f7d')");  // "abc"
  const auto login = [&](Browser& b, std::string_view password, std::string_view address) {
    return b.Post("/admin/loginchk.asp").Form("username", "old").Form("password", password).RemoteAddress(address).Send();
  };
  Browser owner = NewBrowser();
  ASSERT_EQ(login(owner, "abc", "10.0.0.2").status, 302);
  ASSERT_EQ(Scalar("SELECT password FROM admin WHERE username = 'old'").Text().rfind("$argon2id$", 0), 0u);
  SetInstallation("AdminLoginFailuresPerName", "2");
  for (int a = 0; a < 2; ++a) {
    Browser guesser = NewBrowser();
    EXPECT_EQ(login(guesser, "guess", "10.1.0." + std::to_string(a)).body, kFailed);
  }
  Browser stranger = NewBrowser();
  EXPECT_EQ(login(stranger, "abc", "10.0.0.3").body, kNameRefused);
  EXPECT_EQ(login(owner, "abc", "10.0.0.9").status, 302);
}

// No page changes an administrator's password: the row is written anew
// (in the SQL console), or the account is deleted and made again, which
// gives it a new id even with the same password.
class AdminDeviceAfterPasswordChange : public AdminDevice, public ::testing::WithParamInterface<const char*> {
 protected:
  // Returns the password that logs in afterwards.
  std::string ChangePassword() {
    if (std::string_view(GetParam()) == "row_written_anew") {
      Db().Execute("UPDATE admin SET password = ? WHERE username = 'admin'", {schema::HashAdminPassword("changed3")});
      return "changed3";
    }
    const Variant stored = Scalar("SELECT password FROM admin WHERE username = 'admin'");
    Db().Execute("DELETE FROM admin WHERE username = 'admin'");
    Db().Execute("INSERT INTO admin (username, password) VALUES ('admin', ?)", {stored});
    return std::string(testing::kAdminPassword);
  }
};

TEST_P(AdminDeviceAfterPasswordChange, EveryEarlierCookieIsAnUnknownBrowsers) {
  std::vector<Browser> earlier;
  for (int i = 0; i < 12; ++i) {
    earlier.push_back(NewBrowser());
    ASSERT_EQ(Login(earlier.back(), testing::kAdminPassword, "10.0.0.2").status, 302) << i;
    ASSERT_TRUE(earlier.back().HasCookie("ershoudevice"));
  }
  const std::string fresh = ChangePassword();
  // One guess through each earlier cookie, all from one address, each with
  // its captcha: past the name's bound of 5 there.
  for (Browser& b : earlier) EXPECT_EQ(Login(b, "guess", "10.6.6.6", Captcha(b)).Cookie("ershou"), nullptr);
  for (std::size_t i = 0; i < earlier.size(); ++i)
    EXPECT_EQ(Login(earlier[i], fresh, "10.6.6.6", Captcha(earlier[i])).body,
              Refused("这个用户名从这个地址登陆失败的次数太多"))
        << "cookie " << i << " still counted apart";
  // A cookie issued after the change counts apart again: no captcha, and
  // the address's failures do not count against it.
  Browser owner = NewBrowser();
  ASSERT_EQ(Login(owner, fresh, "10.0.0.3", Captcha(owner)).status, 302);
  const PageResult r = Login(owner, fresh, "10.6.6.6");
  EXPECT_EQ(r.status, 302) << r.body;
}

INSTANTIATE_TEST_SUITE_P(Changes, AdminDeviceAfterPasswordChange,
                         ::testing::Values("row_written_anew", "account_made_again"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tarvenix

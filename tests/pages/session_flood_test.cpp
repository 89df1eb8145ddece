// A flood of cookieless requests to the pages that store a session value:
// the store keeps a bounded count for the flooding address, and the
// sessions of other visitors (an administrator at work, another visitor's
// captcha) live on, those behind the flooding address too: at a bound the
// flood's new requests get no session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/session.h"
#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix::testing {
namespace {

constexpr std::string_view kFlooder = "10.9.9.9";

class SessionFlood : public SiteTest {
 protected:
  // Failures for the name from elsewhere put its logins behind the captcha.
  void AskTheCaptcha() {
    for (int i = 0; i < 3; ++i)
      Post("/admin/loginchk.asp").RemoteAddress("10.2.2.2").Form("username", "admin").Form("password", "wrong").Send();
  }
  // A visitor at `address` who has been shown a captcha: its code.
  std::string ShowCaptcha(Browser& visitor, std::string_view address) {
    EXPECT_EQ(visitor.Get("/admin/checkcode.asp").Query("as", "svg").RemoteAddress(address).Send().status, 200);
    const auto data = host().Sessions().Find(visitor.CookieValue("TVSESSIONID"));
    return data == nullptr ? "" : data->values.at("checkcode").Text();
  }
  PageResult LogIn(Browser& visitor, std::string_view address, std::string_view code) {
    return visitor.Post("/admin/loginchk.asp")
        .RemoteAddress(address)
        .Form("username", "admin")
        .Form("password", kAdminPassword)
        .Form("checkcode", code)
        .Send();
  }
};

TEST_F(SessionFlood, AVisitorsCaptchaOutlivesAFloodFromItsOwnAddress) {
  AskTheCaptcha();
  Browser visitor = NewBrowser();
  const std::string code = ShowCaptcha(visitor, kFlooder);
  ASSERT_EQ(code.size(), 4u);
  // Behind the same address (a NAT, a proxy's client): the flood's own
  // captchas are not kept past the bound.
  for (int i = 0; i < 160; ++i) {
    const PageResult r = Get("/admin/checkcode.asp").Query("as", "svg").RemoteAddress(kFlooder).Send();
    ASSERT_EQ(r.status, 200);
    if (i >= 99) {
      ASSERT_EQ(r.Cookie("TVSESSIONID"), nullptr) << i;
    }
  }
  EXPECT_EQ(host().Sessions().SizeOf(std::string(kFlooder)), host().Sessions().Bounds().per_owner);
  const PageResult r = LogIn(visitor, kFlooder, code);
  EXPECT_EQ(r.status, 302) << r.body;
  EXPECT_EQ(visitor.Get("/admin/admin_sql.asp").RemoteAddress(kFlooder).Send().status, 200);
}

TEST_F(SessionFlood, AVisitorsCaptchaOutlivesAFloodFromManyAddresses) {
  UseSessionBounds({.total = 64});
  AskTheCaptcha();
  Browser visitor = NewBrowser();
  const std::string code = ShowCaptcha(visitor, "10.1.1.1");
  ASSERT_EQ(code.size(), 4u);
  for (int i = 0; i < 300; ++i)
    ASSERT_EQ(Get("/admin/checkcode.asp").Query("as", "svg").RemoteAddress("10.3." + std::to_string(i / 200) + "." +
                                                                           std::to_string(i % 200)).Send().status,
              200);
  EXPECT_EQ(host().Sessions().Size(), 64u);
  const PageResult r = LogIn(visitor, "10.1.1.1", code);
  EXPECT_EQ(r.status, 302) << r.body;
  // Logged in at the full store, another administrator still gets a session
  // (in place of one of the flood's captchas) and works.
  AddAdministrator(*this, "second", "secret22");
  Browser other = NewBrowser();
  ASSERT_NO_FATAL_FAILURE(LogInAsAdministrator(other, "second", "secret22"));
  EXPECT_EQ(other.Get("/admin/admin_sql.asp").Send().status, 200);
  EXPECT_EQ(visitor.Get("/admin/admin_sql.asp").RemoteAddress("10.1.1.1").Send().status, 200);
  EXPECT_EQ(host().Sessions().Size(), 64u);
}

TEST_F(SessionFlood, LeavesTheStoreBoundedAndOtherVisitorsSessionsAlive) {
  Browser admin = NewBrowser();
  ASSERT_NO_FATAL_FAILURE(LogInAsAdministrator(admin));
  // Another visitor's captcha, from an address of its own.
  const PageResult captcha = Get("/admin/checkcode.asp").Query("as", "svg").RemoteAddress("10.1.1.1").Send();
  ASSERT_NE(captcha.Cookie("TVSESSIONID"), nullptr);
  const std::string visitor = captcha.Cookie("TVSESSIONID")->value;
  // Failures for the name from elsewhere put its logins behind the captcha
  // gate, which marks the session of every login that comes to it.
  for (int i = 0; i < 3; ++i)
    Post("/admin/loginchk.asp").RemoteAddress("10.2.2.2").Form("username", "admin").Form("password", "wrong").Send();

  for (int i = 0; i < 2000; ++i)
    ASSERT_EQ(Get("/admin/checkcode.asp").Query("as", "svg").RemoteAddress(kFlooder).Send().status, 200);
  for (int i = 0; i < 500; ++i)
    Post("/admin/loginchk.asp")
        .RemoteAddress(kFlooder)
        .Form("username", "admin")
        .Form("password", "wrong")
        .Form("checkcode", "1")
        .Send();

  SessionStore& store = host().Sessions();
  const size_t per_address = store.Bounds().per_owner;
  EXPECT_EQ(store.SizeOf(std::string(kFlooder)), per_address);
  EXPECT_LE(store.Size(), per_address + 3);
  // The administrator goes on working; the visitor's code is still there.
  const PageResult page = admin.Get("/admin/admin_sql.asp").Send();
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("批量操作全站数据"), std::string::npos);
  const auto data = store.Find(visitor);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->values.count("checkcode"), 1u);
}

// Behind a trusted proxy every peer is the proxy: sessions are counted by
// the address it forwards, so the flood does not push out the others.
TEST_F(SessionFlood, BehindATrustedProxyCountsTheForwardedAddress) {
  SetInstallation("TrustedProxies", "10.0.0.100");
  const auto through_proxy = [&](std::string_view client) {
    return Get("/admin/checkcode.asp")
        .Query("as", "svg")
        .RemoteAddress("10.0.0.100")
        .Header("X-Forwarded-For", client)
        .Send();
  };
  const PageResult first = through_proxy("10.1.1.1");
  ASSERT_NE(first.Cookie("TVSESSIONID"), nullptr);
  for (int i = 0; i < 300; ++i) through_proxy(kFlooder);
  SessionStore& store = host().Sessions();
  EXPECT_EQ(store.SizeOf(std::string(kFlooder)), store.Bounds().per_owner);
  EXPECT_EQ(store.SizeOf("10.0.0.100"), 0u);
  EXPECT_NE(store.Find(first.Cookie("TVSESSIONID")->value), nullptr);
}

// A forwarded address counts as the address it names however it is
// written, and values that name no address count together: a flood that
// writes its address anew for each request is held to one bound.
TEST_F(SessionFlood, SpellingsOfOneForwardedAddressShareItsBound) {
  SetInstallation("TrustedProxies", "10.0.0.100");
  const std::vector<std::string> spellings = {
      "10.9.9.9", "::ffff:10.9.9.9", "010.009.9.9", "[::ffff:10.9.9.9]:80", "10.9.9.9:8080", "::ffff:a09:909",
  };
  const auto through_proxy = [&](std::string_view client) {
    return Get("/admin/checkcode.asp")
        .Query("as", "svg")
        .RemoteAddress("10.0.0.100")
        .Header("X-Forwarded-For", client)
        .Send();
  };
  SessionStore& store = host().Sessions();
  const std::size_t per_address = store.Bounds().per_owner;
  for (std::size_t i = 0; i < 3 * per_address; ++i) ASSERT_EQ(through_proxy(spellings[i % spellings.size()]).status, 200);
  EXPECT_EQ(store.SizeOf("10.9.9.9"), per_address);
  EXPECT_EQ(store.Size(), per_address);

  for (std::size_t i = 0; i < 3 * per_address; ++i)
    ASSERT_EQ(through_proxy(i % 2 == 0 ? "unknown-" + std::to_string(i) : "[bad]:" + std::to_string(i)).status, 200);
  EXPECT_EQ(store.Size(), 2 * per_address);
}

}  // namespace
}  // namespace tarvenix::testing

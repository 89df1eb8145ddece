// A flood of cookieless requests to the pages that store a session value:
// the store keeps a bounded count for the flooding address, and the
// sessions of other visitors (an administrator at work, another visitor's
// captcha) live on.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/session.h"
#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix::testing {
namespace {

constexpr std::string_view kFlooder = "10.9.9.9";

class SessionFlood : public SiteTest {};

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

}  // namespace
}  // namespace tarvenix::testing

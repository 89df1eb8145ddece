// Floods of cookieless requests: the captcha travels in the login form, so
// no flood of pictures, from one address, many or behind a proxy, keeps a
// new browser from a code that works or the administrator from logging in;
// the pages that do store a session value keep a bounded count for the
// flooding address, and the sessions of others live on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "includes/captcha_token.h"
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
  PageResult LogIn(Browser& visitor, std::string_view address, const ShownCaptcha& captcha) {
    return visitor.Post("/admin/loginchk.asp")
        .RemoteAddress(address)
        .Form("username", "admin")
        .Form("password", kAdminPassword)
        .Form("captcha", captcha.token)
        .Form("checkcode", captcha.code)
        .Send();
  }
  // The directory's category proposals start a session for anyone: with no
  // interval between them, each one through the trusted proxy 10.0.0.100
  // from `client` starts one more.
  void TrustTheProxy() {
    SetInstallation("TrustedProxies", "10.0.0.100");
    SetInstallation("DirectorySeconds", "0");
  }
  PageResult ProposeThroughProxy(std::string_view client) {
    return Post("/add.asp")
        .RemoteAddress("10.0.0.100")
        .Header("X-Forwarded-For", client)
        .Form("action", "add_leibie")
        .Form("classname", "分类" + std::to_string(++proposals_))
        .Form("leibie", "0")
        .Send();
  }
  // A flood's tokens and their pictures, the tokens kept to be sent back later.
  std::vector<std::string> FloodPictures(int count, const std::function<std::string(int)>& address) {
    std::vector<std::string> tokens;
    for (int i = 0; i < count; ++i) {
      const PageResult token = Get("/admin/checkcode.asp").Query("as", "token").RemoteAddress(address(i)).Send();
      EXPECT_EQ(token.status, 200);
      const PageResult r = Get("/admin/checkcode.asp").Query("as", "svg").Query("captcha", token.raw_body).RemoteAddress(address(i)).Send();
      EXPECT_EQ(r.status, 200);
      EXPECT_TRUE(r.cookies.empty());
      tokens.push_back(token.raw_body);
    }
    return tokens;
  }

 private:
  int proposals_ = 0;
};

TEST_F(SessionFlood, NoFloodOfPicturesKeepsANewBrowserFromLoggingIn) {
  UseSessionBounds({.total = 64, .per_owner = 10});
  AskTheCaptcha();
  Browser before = NewBrowser();
  const ShownCaptcha early = ReadCaptcha(before, kFlooder);
  ASSERT_EQ(early.code.size(), 4u);
  // From the visitor's own address (a NAT, a proxy's client) and from many.
  std::vector<std::string> tokens = FloodPictures(200, [](int) { return std::string(kFlooder); });
  const std::vector<std::string> more =
      FloodPictures(300, [](int i) { return "10.3." + std::to_string(i / 200) + "." + std::to_string(i % 200); });
  tokens.insert(tokens.end(), more.begin(), more.end());
  // The flood's pictures asked for again, as a flood keeping itself up would.
  for (size_t i = 0; i < tokens.size(); i += 5)
    Get("/admin/checkcode.asp").Query("as", "svg").Query("captcha", tokens[i]).RemoteAddress(kFlooder).Send();
  EXPECT_EQ(host().Sessions().Size(), 0u) << "pictures keep nothing on the server";
  EXPECT_EQ(SpentCaptchaCount(), 0u);

  // A browser shown its picture before the flood, and one after it.
  EXPECT_EQ(LogIn(before, kFlooder, early).status, 302);
  Browser after = NewBrowser();
  const ShownCaptcha shown = ReadCaptcha(after, kFlooder);
  ASSERT_EQ(shown.code.size(), 4u);
  const PageResult r = LogIn(after, kFlooder, shown);
  EXPECT_EQ(r.status, 302) << r.body;
  EXPECT_EQ(after.Get("/admin/admin_sql.asp").RemoteAddress(kFlooder).Send().status, 200);
}

TEST_F(SessionFlood, AFullStoreOfSessionsLeavesCaptchasAndTheAdministratorsLogin) {
  // The pages that do keep a session for anyone: the directory's marks
  // against a repeated submission.
  SetInstallation("DirectorySeconds", "0");
  UseSessionBounds({.total = 32});
  for (int i = 0; i < 64; ++i)
    Post("/add.asp")
        .RemoteAddress("10.4.0." + std::to_string(i))
        .Form("action", "add_leibie")
        .Form("classname", "分类" + std::to_string(i))
        .Form("leibie", "0")
        .Send();
  ASSERT_EQ(host().Sessions().Size(), 32u);
  AskTheCaptcha();
  Browser owner = NewBrowser();
  const PageResult r = LogIn(owner, "10.1.1.1", ReadCaptcha(owner, "10.1.1.1"));
  EXPECT_EQ(r.status, 302) << r.body;
  EXPECT_EQ(owner.Get("/admin/admin_sql.asp").RemoteAddress("10.1.1.1").Send().status, 200);
  EXPECT_EQ(host().Sessions().Size(), 32u) << "in place of the newest short-lived one";
}

TEST_F(SessionFlood, LoginsFloodingWithCaptchasKeepNothingAndLeaveOthersAtWork) {
  Browser admin = NewBrowser();
  ASSERT_NO_FATAL_FAILURE(LogInAsAdministrator(admin));
  AskTheCaptcha();
  Browser visitor = NewBrowser();
  const ShownCaptcha shown = ReadCaptcha(visitor, "10.1.1.1");
  std::vector<std::string> tokens = FloodPictures(50, [](int) { return std::string(kFlooder); });
  for (int i = 0; i < 500; ++i)
    Post("/admin/loginchk.asp")
        .RemoteAddress(kFlooder)
        .Form("username", "admin")
        .Form("password", "wrong")
        .Form("captcha", tokens[i % tokens.size()])
        .Form("checkcode", "2000")
        .Send();
  SessionStore& store = host().Sessions();
  EXPECT_EQ(store.Size(), 1u) << "the administrator's only";
  const PageResult page = admin.Get("/admin/admin_sql.asp").Send();
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("批量操作全站数据"), std::string::npos);
  EXPECT_EQ(LogIn(visitor, "10.1.1.1", shown).status, 302);
}

// Behind a trusted proxy every peer is the proxy: sessions are counted by
// the address it forwards, so a flood does not push out the others.
TEST_F(SessionFlood, BehindATrustedProxyCountsTheForwardedAddress) {
  TrustTheProxy();
  const PageResult first = ProposeThroughProxy("10.1.1.1");
  ASSERT_NE(first.Cookie("TVSESSIONID"), nullptr);
  for (int i = 0; i < 300; ++i) ProposeThroughProxy(kFlooder);
  SessionStore& store = host().Sessions();
  EXPECT_EQ(store.SizeOf(std::string(kFlooder)), store.Bounds().per_owner);
  EXPECT_EQ(store.SizeOf("10.0.0.100"), 0u);
  EXPECT_NE(store.Find(first.Cookie("TVSESSIONID")->value), nullptr);
}

// A forwarded address counts as the address it names however it is
// written, and values that name no address count together: a flood that
// writes its address anew for each request is held to one bound.
TEST_F(SessionFlood, SpellingsOfOneForwardedAddressShareItsBound) {
  TrustTheProxy();
  const std::vector<std::string> spellings = {
      "10.9.9.9", "::ffff:10.9.9.9", "010.009.9.9", "[::ffff:10.9.9.9]:80", "10.9.9.9:8080", "::ffff:a09:909",
  };
  SessionStore& store = host().Sessions();
  const std::size_t per_address = store.Bounds().per_owner;
  for (std::size_t i = 0; i < 3 * per_address; ++i) ASSERT_EQ(ProposeThroughProxy(spellings[i % spellings.size()]).status, 200);
  EXPECT_EQ(store.SizeOf("10.9.9.9"), per_address);
  EXPECT_EQ(store.Size(), per_address);

  for (std::size_t i = 0; i < 3 * per_address; ++i)
    ASSERT_EQ(ProposeThroughProxy(i % 2 == 0 ? "unknown-" + std::to_string(i) : "[bad]:" + std::to_string(i)).status, 200);
  EXPECT_EQ(store.Size(), 2 * per_address);
}

}  // namespace
}  // namespace tarvenix::testing

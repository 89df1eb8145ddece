// The administrators' login: normalised names and passwords, the two
// failure messages, the signed state with a new session id, the older
// 16-hex rows and the server-side failure limits.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "includes/admin_login_state.h"
#include "includes/signed_values.h"
#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::Browser;
using testing::PageResult;

constexpr std::string_view kStyleLine = "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n";
// The login cases keep c_str() pointers into this string and the next, so both must live as long
// as the test program; a temporary would leave those pointers dangling.
const std::string kEmpty = " <b>帐号或密码为空！";
const std::string kFailed =
    " <b>身份确认失败！请<a href=login.asp><b><font color=#DB0000>重新登陆</font></b></a></b> ";
// The answer of a refusal by a bound, for its reason.
std::string Refused(std::string_view reason) {
  // The style line is already part of this answer, whereas kEmpty and kFailed need it put in front
  // by the test.
  return std::string(kStyleLine) + " <b>" + std::string(reason) +
         "，请15分钟后<a href=login.asp><b><font color=#DB0000>重新登陆</font></b></a></b> ";
}

// The name becomes the last part of the test's name, so it must be unique among the cases and hold
// only letters, digits and underscores.
struct LoginCase {
  const char* name;
  const char* username;
  const char* password;
  const char* message;  // "" for a successful login
  // GoogleTest finds this by argument lookup; without it a failing case would be printed as the
  // raw bytes of the struct.
  friend void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }
};

class AdminLogin : public testing::SiteTest, public ::testing::WithParamInterface<LoginCase> {
 protected:
  // The base set-up has to run first, because the account is added to the site it prepares.
  void SetUp() override {
    SiteTest::SetUp();
    testing::AddAdministrator(*this, "o'k", " p'w ");  // stored as o‘k / p‘w
  }
};

TEST_P(AdminLogin, ChecksTheTypedAccount) {
  const LoginCase& c = GetParam();
  Browser b = NewBrowser();
  const PageResult r = b.Post("/admin/loginchk.asp").Form("username", c.username).Form("password", c.password).Send();
  // Looks at the first character, not the pointer: an empty message marks a case that must log in.
  if (*c.message == '\0') {
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.location, "index.asp");
    const testing::SetCookie* ershou = r.Cookie("ershou");
    ASSERT_NE(ershou, nullptr);
    EXPECT_TRUE(ershou->HasAttribute("SameSite=Strict"));
    EXPECT_TRUE(ershou->HasAttribute("HttpOnly"));
    EXPECT_TRUE(ershou->HasAttribute("Path=/"));
    // Finds the row by the name in the cookie, then compares the two texts. For the case typed as
    // "  ADMIN " a cookie that echoed the typing would differ from the stored name and fail.
    const std::string stored =
        Scalar("SELECT username FROM admin WHERE username = ?", {ershou->Key("administrator")}).Text();
    EXPECT_EQ(ershou->Key("administrator"), stored) << "the name as stored";
    EXPECT_EQ(ershou->Key("dick"), "1");
    EXPECT_EQ(ershou->Key("domain"), "localhost");
    // Signs the three values again with the test secret, so a cookie whose signature left out the
    // name, the "1" or the domain would not match.
    EXPECT_EQ(ershou->Key("sig"), SignAdminLoginState({stored, "1", "localhost"}, testing::kTestSecret));
    EXPECT_EQ(b.Get("/admin/cookies.asp").Send().status, 200);
  } else {
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, std::string(kStyleLine) + c.message);
    // A refused attempt must set no cookie of any kind, not merely no login cookie.
    EXPECT_TRUE(r.cookies.empty());
  }
}

// Names match in any letter case and without outer blanks, but passwords keep their case:
// "admin-test-passworD" differs from the right one in its last letter alone and fails. A name or
// password of blanks only counts as empty, so it gets kEmpty and not kFailed.
INSTANTIATE_TEST_SUITE_P(
    Accounts, AdminLogin,
    ::testing::Values(LoginCase{"Exact", "admin", "admin-test-password", ""},
                      LoginCase{"BlanksAndOtherCase", "  ADMIN ", " admin-test-password  ", ""},
                      LoginCase{"Apostrophes", "O'K", "p'w", ""},
                      LoginCase{"WrongPassword", "admin", "admin-test-passworD", kFailed.c_str()},
                      LoginCase{"UnknownName", "nobody", "admin-test-password", kFailed.c_str()},
                      LoginCase{"BlankName", "   ", "admin-test-password", kEmpty.c_str()},
                      LoginCase{"BlankPassword", "admin", "  ", kEmpty.c_str()}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

class AdminLoginFlow : public testing::SiteTest {};

// The account is right, so reading it would give a 302, and a wrong one would give kFailed. The
// message for empty fields shows that the query string was not looked at.
TEST_F(AdminLoginFlow, CredentialsInTheAddressAreNotRead) {
  const PageResult r = Get("/admin/loginchk.asp")
                           .Query("username", "admin")
                           .Query("password", testing::kAdminPassword)
                           .Send();
  EXPECT_EQ(r.body, std::string(kStyleLine) + kEmpty);
  EXPECT_EQ(r.Cookie("ershou"), nullptr);
}

TEST_F(AdminLoginFlow, GivesANewSessionIdAndTheOldOneCarriesNothing) {
  Browser b = NewBrowser();
  // An ASSERT inside the helper ends only the helper; this macro ends the test as well, so later
  // lines don't run without a login.
  ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(b));
  const std::string first = b.CookieValue("TVSESSIONID");
  // With no session cookie at all the comparison of the two ids would say nothing.
  ASSERT_FALSE(first.empty());
  ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(b));
  const std::string second = b.CookieValue("TVSESSIONID");
  EXPECT_NE(second, first);
  EXPECT_EQ(b.Get("/admin/cookies.asp").Send().status, 200);

  // The earlier id, with a valid cookie, is no session any more.
  const PageResult r = Get("/admin/cookies.asp")
                           .Cookie("TVSESSIONID", first)
                           .CookieKeys("ershou", {{"administrator", b.CookieKey("ershou", "administrator")},
                                                  {"dick", "1"},
                                                  {"domain", "localhost"},
                                                  {"sig", b.CookieKey("ershou", "sig")}})
                           .Send();
  // The name and signature are those of the current login, so it is the replaced session id that
  // turns the request away.
  EXPECT_EQ(r.status, 302);
}

TEST_F(AdminLoginFlow, OlderDigestLogsInOnceAndIsReplaced) {
  Db().Execute("INSERT INTO admin (username, password) VALUES ('old', '3cd24fb0d6963f7d')");
  Db().Execute("INSERT INTO admin (username, password) VALUES ('caps', '3C08941968B087E2')");
  Browser b = NewBrowser();
  ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(b, "old", "abc"));
  // rfind with position 0 finds the prefix only at the very start, so 0 means the row now begins
  // with the hash's marker.
  EXPECT_EQ(Scalar("SELECT password FROM admin WHERE username = 'old'").Text().rfind("$argon2id$", 0), 0u);
  // This login is checked against the new hash, and shows that blanks around the password are
  // still dropped.
  ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(b, "old", " abc "));

  const PageResult caps = Post("/admin/loginchk.asp").Form("username", "caps").Form("password", "abc").Send();
  // The same digest in capitals does not match, and the failed attempt must leave the row as it
  // was.
  EXPECT_EQ(caps.body, std::string(kStyleLine) + kFailed);
  EXPECT_EQ(Scalar("SELECT password FROM admin WHERE username = 'caps'").Text(), "3C08941968B087E2");
}

TEST_F(AdminLoginFlow, AFailedAttemptLeavesAnExistingLogin) {
  Browser b = NewBrowser();
  ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(b));
  b.Post("/admin/loginchk.asp").Form("username", "admin").Form("password", "wrong").Send();
  // The wrong password is sent by the browser that is logged in, so its answer must neither end
  // the session's state nor replace the cookie.
  EXPECT_EQ(b.Get("/admin/cookies.asp").Send().status, 200);
}

// Failed logins slow the guesser: past more from one address, that address
// is refused; past many more for a name, every unknown browser; the owner
// from another address, with the captcha, still logs in. (The captcha
// itself: loginchk_captcha_test.cpp.)
class AdminLoginLimits : public testing::SiteTest {
 protected:
  // Without a captcha argument both captcha fields are sent empty, as from a browser that was not
  // asked for one.
  PageResult Login(Browser& b, std::string_view name, std::string_view password, std::string_view address,
                   const testing::ShownCaptcha& captcha = {}) {
    return b.Post("/admin/loginchk.asp")
        .Form("username", name)
        .Form("password", password)
        .Form("captcha", captcha.token)
        .Form("checkcode", captcha.code)
        .RemoteAddress(address)
        .Send();
  }
  // A guesser who reads every captcha.
  void FailWithCaptchas(int n, bool many_addresses) {
    Browser guesser = NewBrowser();
    for (int i = 0; i < n; ++i) {
      const std::string address = many_addresses ? "10.1.0." + std::to_string(i) : "10.0.0.1";
      // " ADMIN" is normalised to the name the tests log in with, so these failures count against
      // "admin". Each answer must be the plain failure, which proves that no bound was met during
      // the loop.
      ASSERT_EQ(Login(guesser, " ADMIN", "guess", address, testing::ReadCaptcha(guesser)).body,
                std::string(kStyleLine) + kFailed);
    }
  }
};

TEST_F(AdminLoginLimits, AFloodFromOneAddressLocksThatAddressOnly) {
  FailWithCaptchas(5, false);
  Browser flooder = NewBrowser();
  // Password and captcha are both right and the browser is new, so the refusal comes from the five
  // failures of this address.
  EXPECT_EQ(Login(flooder, "admin", testing::kAdminPassword, "10.0.0.1", testing::ReadCaptcha(flooder)).body,
            Refused("这个用户名从这个地址登陆失败的次数太多"));
  Browser owner = NewBrowser();
  EXPECT_EQ(Login(owner, "admin", testing::kAdminPassword, "10.0.0.2", testing::ReadCaptcha(owner)).status, 302);
}

TEST_F(AdminLoginLimits, ManyAddressesAtOneNameAreRefusedAtTheirHigherCount) {
  SetInstallation("AdminLoginFailuresPerName", "6");
  FailWithCaptchas(5, true);
  Browser owner = NewBrowser();
  ASSERT_EQ(Login(owner, "admin", testing::kAdminPassword, "10.0.0.2", testing::ReadCaptcha(owner)).status, 302);
  // The sixth failure for the name: five before the owner's login and this one. Had that login
  // cleared the name's count, it would stand at 1 and the stranger below would get in.
  FailWithCaptchas(1, false);
  // A browser that never logged in is refused; the one that did has its
  // own count (its device cookie).
  Browser stranger = NewBrowser();
  EXPECT_EQ(Login(stranger, "admin", testing::kAdminPassword, "10.0.0.3", testing::ReadCaptcha(stranger)).body,
            Refused("这个用户名登陆失败的次数太多"));
  EXPECT_EQ(Login(owner, "admin", testing::kAdminPassword, "10.0.0.3").status, 302);
}

TEST_F(AdminLoginFlow, LogoutEndsTheStateInThisSession) {
  Browser b = NewBrowser();
  ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(b));
  const PageResult out = b.Get("/admin/out.asp").Send();
  EXPECT_EQ(out.status, 302);
  EXPECT_EQ(out.location, "login.asp");
  EXPECT_EQ(out.Cookie("ershou"), nullptr) << "the cookie is left as it is";
  // The browser still sends its signed cookie, so the redirect shows that logging out ended the
  // state kept on the server.
  EXPECT_EQ(b.Get("/admin/cookies.asp").Send().status, 302);
  ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(b));
  EXPECT_EQ(b.Get("/admin/cookies.asp").Send().status, 200);
}

TEST_F(AdminLoginFlow, LoginFormIsNotCached) {
  const PageResult r = Get("/admin/login.asp").Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.Header("Cache-Control"), "no-cache");
  EXPECT_NE(r.body.find("<title>网站管理员登陆</title>"), std::string::npos);
  EXPECT_NE(r.body.find("action=\"loginchk.asp\""), std::string::npos);
  EXPECT_NE(r.body.find("name=\"password\""), std::string::npos);
  EXPECT_NE(r.body.find("确认登陆"), std::string::npos);
  // Nothing has failed yet, so the form must not ask for a captcha.
  EXPECT_EQ(r.body.find("checkcode"), std::string::npos);
}

}  // namespace
}  // namespace tarvenix

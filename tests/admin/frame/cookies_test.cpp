// The administrator login check: every way a state can be incomplete,
// edited, borrowed or ended sends the browser to login.asp with no content;
// a valid state passes and changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "includes/admin_login_state.h"
#include "includes/login_state.h"
#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::Browser;
using testing::KeyValues;
using testing::PageResult;

// Keys signed by the site's own function, so that each case tests one rule.
KeyValues SignedKeys(const std::string& administrator, const std::string& dick, const std::string& domain) {
  // The signature is taken over the same three values that go into the keys, so it matches
  // whatever the caller passes. When such a cookie is refused, the cause is a value and not its
  // signature.
  const AdminLoginState state{administrator, dick, domain};
  return {{"administrator", administrator},
          {"dick", dick},
          {"domain", domain},
          {"sig", SignAdminLoginState(state, testing::kTestSecret)}};
}

// One way to treat a logged-in browser, and the answer expected afterwards. The last two fields
// have defaults, so a case that names just its change is asked on localhost and must be refused.
struct CheckCase {
  // Becomes the test's suffix in the instantiation below, so it must be unique and hold just
  // letters, digits or underscores.
  const char* name;
  // Changes the logged-in browser (or the site) before the check runs.
  std::function<void(testing::SiteTest&, Browser&)> change;
  // The server name of the checking request alone; the login before it does not use this field.
  const char* host = "localhost";
  bool passes = false;
  // GoogleTest finds this friend through the argument's type and prints the case by name instead
  // of dumping its bytes.
  friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

class AdminCheck : public testing::SiteTest, public ::testing::WithParamInterface<CheckCase> {};

// Logs in properly, applies the one change, then asks for the check page. Since each case starts
// from a whole state, a redirect can be put down to that change.
TEST_P(AdminCheck, RedirectsUnlessTheStateIsWhole) {
  const CheckCase& c = GetParam();
  Browser b = NewBrowser();
  // Stops here when the login fails; otherwise the refusal cases would pass merely because there
  // was no state at all.
  ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(b));
  c.change(*this, b);

  const PageResult r = b.Get("/admin/cookies.asp").ServerName(c.host).Send();
  if (c.passes) {
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "");
    EXPECT_TRUE(r.cookies.empty()) << "the check renews nothing";
  } else {
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.location, "login.asp");
    EXPECT_EQ(r.body, "");
  }
  // Holds for both outcomes: a refusal is an ordinary answer and leaves no entry in the error log.
  EXPECT_EQ(ErrorLog(), "");
}

// For the cases that leave the browser alone: the valid one, and the one that differs just in its
// host.
void Nothing(testing::SiteTest&, Browser&) {}

// The cases built with SignedKeys carry a matching signature, so they test how values are
// compared. " 1" and "01" would both equal 1 as numbers, and LOCALHOST equals localhost when case
// is ignored; their refusal shows that the text must match exactly.
INSTANTIATE_TEST_SUITE_P(
    States, AdminCheck,
    ::testing::Values(
        CheckCase{"Valid", Nothing, "localhost", true},
        CheckCase{"NoCookie", [](testing::SiteTest&, Browser& b) { b.Forget("ershou"); }},
        CheckCase{"FreshSession", [](testing::SiteTest&, Browser& b) { b.Forget("TVSESSIONID"); }},
        CheckCase{"DickWithBlank",
                  [](testing::SiteTest&, Browser& b) { b.SetCookieKeys("ershou", SignedKeys("admin", " 1", "localhost")); }},
        CheckCase{"DickZeroOne",
                  [](testing::SiteTest&, Browser& b) { b.SetCookieKeys("ershou", SignedKeys("admin", "01", "localhost")); }},
        CheckCase{"DomainOtherCase",
                  [](testing::SiteTest&, Browser& b) { b.SetCookieKeys("ershou", SignedKeys("admin", "1", "LOCALHOST")); }},
        CheckCase{"EditedAdministrator",
                  [](testing::SiteTest&, Browser& b) {
                    // The name is changed while the signature from the real login stays, so the
                    // two no longer belong together.
                    b.SetCookieKeys("ershou", {{"administrator", "root"},
                                               {"dick", "1"},
                                               {"domain", "localhost"},
                                               {"sig", b.CookieKey("ershou", "sig")}});
                  }},
        CheckCase{"NoSignature",
                  [](testing::SiteTest&, Browser& b) {
                    b.SetCookieKeys("ershou", {{"administrator", "admin"}, {"dick", "1"}, {"domain", "localhost"}});
                  }},
        CheckCase{"MemberSignature",
                  [](testing::SiteTest&, Browser& b) {
                    // Same three values and same secret as an administrator's state, but signed by
                    // the member function. The check must tell the two kinds apart, or a member
                    // named admin could pass as the administrator.
                    const MemberLoginState member{"admin", "1", "localhost"};
                    b.SetCookieKeys("ershou", {{"administrator", "admin"},
                                               {"dick", "1"},
                                               {"domain", "localhost"},
                                               {"sig", SignMemberLoginState(member, testing::kTestSecret)}});
                  }},
        CheckCase{"OtherHost", Nothing, "127.0.0.1"},
        CheckCase{"AfterLogout", [](testing::SiteTest&, Browser& b) { b.Get("/admin/out.asp").Send(); }},
        CheckCase{"DeletedAccount",
                  [](testing::SiteTest& site, Browser&) { site.Db().Execute("DELETE FROM admin WHERE username = 'admin'"); }},
        CheckCase{"AnotherSessionsCookie",
                  [](testing::SiteTest& site, Browser& b) {
                    // A second administrator's signed cookie in this session.
                    testing::AddAdministrator(site, "second", "pw-second");
                    // The second login happens in its own browser and therefore its own session.
                    // Just the ershou keys are carried over, while b keeps the session of the
                    // first login, so a genuine signature for an existing account meets the wrong
                    // session.
                    Browser other = site.NewBrowser();
                    testing::LogInAsAdministrator(other, "second", "pw-second");
                    b.SetCookieKeys("ershou", {{"administrator", other.CookieKey("ershou", "administrator")},
                                               {"dick", "1"},
                                               {"domain", "localhost"},
                                               {"sig", other.CookieKey("ershou", "sig")}});
                  }}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

class AdminIncludePages : public testing::SiteTest {};

TEST_F(AdminIncludePages, ConnAnswersEmptyAndLogsAMissingDatabase) {
  PageResult r = Get("/admin/conn.asp").Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "");
  EXPECT_EQ(ErrorLog(), "");

  std::filesystem::remove(DatabaseFile());
  r = Get("/admin/cookies.asp").Send();  // no database needed to refuse a visitor
  EXPECT_EQ(r.status, 302);
  r = Get("/admin/conn.asp").Send();
  EXPECT_EQ(r.body, "");
  // Two requests ran without the database file, yet one entry is expected: the refused visitor
  // adds none, and the entry's prefix names conn.
  const auto log = ErrorLogEntries();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("\\admin\\conn: AspClassInit   ", 0), 0u) << log[0];
}

// With no state to end, the answer does not even send a cookie that clears one.
TEST_F(AdminIncludePages, OutWithoutAStateOnlyRedirects) {
  const PageResult r = Get("/admin/out.asp").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_TRUE(r.cookies.empty());
}

}  // namespace
}  // namespace tarvenix

#include "support/admin_login.h"

#include <gtest/gtest.h>

#include "admin/admin_login_attempts.h"
#include "schema/admin_password.h"

namespace tarvenix::testing {

void LogInAsAdministrator(Browser& browser, std::string_view username, std::string_view password) {
  const PageResult r =
      browser.Post("/admin/loginchk.asp").Form("username", username).Form("password", password).Send();
  ASSERT_EQ(r.status, 302) << "the administrator login failed: " << r.body;
  ASSERT_EQ(r.location, "index.asp");
  ASSERT_FALSE(browser.CookieKey("ershou", "sig").empty());
  // What the administrator clicks next is a link or form of the area.
  browser.ReferFrom("/admin/index.asp");
}

int64_t AddAdministrator(SiteTest& site, std::string_view username, std::string_view password) {
  site.Db().Execute("INSERT INTO admin (username, password) VALUES (?, ?)",
                    {schema::NormaliseAdminPassword(username), schema::HashAdminPassword(password)});
  return site.Db().LastInsertId();
}

void ForgetAdministratorLoginFailures() { AdminLoginAttempts().Clear(); }

}  // namespace tarvenix::testing

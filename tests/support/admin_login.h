// Logging a test's browser in as an administrator, for the tests of the
// administration pages. The browser then holds the signed `ershou` and the
// session cookie, and every page it requests sees a valid login.
//
// A minimal administration page test:
//
//   #include "support/admin_login.h"
//   #include "support/site_fixture.h"
//
//   class UserList : public tarvenix::testing::SiteTest {};
//
//   TEST_F(UserList, ListsMembersToAnAdministrator) {
//     InsertMember("zhang", "secret1");
//     tarvenix::testing::Browser b = NewBrowser();
//     tarvenix::testing::LogInAsAdministrator(b);
//     tarvenix::testing::PageResult r = b.Get("/admin/userlist.asp").Send();
//     EXPECT_EQ(r.status, 200);
//     EXPECT_NE(r.body.find("zhang"), std::string::npos);
//   }
//
//   TEST_F(UserList, SendsAVisitorToTheLogin) {
//     tarvenix::testing::PageResult r = Get("/admin/userlist.asp").Send();
//     EXPECT_EQ(r.status, 302);
//     EXPECT_EQ(r.location, "login.asp");
//   }
//
// The fresh site of SiteTest has the account "admin" with kAdminPassword;
// AddAdministrator adds another one (password stored as the login expects).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "support/site_fixture.h"

namespace tarvenix::testing {

// Posts the name and password to admin/loginchk and asserts that the login
// succeeded (302 to index.asp with the signed state). The browser then sends
// a Referer of the administration area with every request
// (Browser::ReferFrom), as the area's own links and forms do. Use inside ASSERT_NO_FATAL_FAILURE
// when later steps depend on it.
void LogInAsAdministrator(Browser& browser, std::string_view username = "admin",
                          std::string_view password = kAdminPassword);

// Adds a row to `admin` with the password hashed; returns its id.
int64_t AddAdministrator(SiteTest& site, std::string_view username, std::string_view password);

// A captcha as a login form holds it: the token of its hidden field and the
// code its picture shows.
struct ShownCaptcha {
  std::string token;
  std::string code;
};
// A fresh one, as the form's "看不清，换一张" asks for it (from `address`,
// when given), its code read off its picture as a person would.
ShownCaptcha ReadCaptcha(Browser& browser, std::string_view address = {});
// The one a page's login box shows ({"", ""} when it shows none), its code
// read off the picture the box names.
ShownCaptcha CaptchaOfPage(Browser& browser, std::string_view html);
// Rows 1..10 of the captcha's glyphs of the digits 0..9, one byte each
// (eight pixels, least significant bit leftmost), as its X bitmap writes them.
extern const std::array<std::array<const char*, 10>, 10> kCaptchaGlyphs;
// The code an X bitmap or an SVG picture of the captcha shows; "" when it
// shows none.
std::string CaptchaCodeOf(std::string_view xbitmap);
std::string CaptchaCodeOfSvg(std::string_view svg);

// Forgets the failed administrator logins counted so far (the counter lives
// in the process, across tests).
void ForgetAdministratorLoginFailures();

}  // namespace tarvenix::testing

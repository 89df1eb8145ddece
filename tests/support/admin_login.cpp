#include "support/admin_login.h"

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <vector>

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

const std::array<std::array<const char*, 10>, 10> kCaptchaGlyphs{{
    {"0x3c", "0x18", "0x3c", "0x3c", "0x38", "0xfe", "0x60", "0xff", "0x3c", "0x3c"},
    {"0x66", "0x1c", "0x66", "0x66", "0x3c", "0xfe", "0x30", "0xc0", "0x66", "0x66"},
    {"0xc3", "0x18", "0x60", "0xc0", "0x36", "0x06", "0x18", "0x60", "0xc3", "0xc3"},
    {"0xc3", "0x18", "0x60", "0x60", "0x33", "0x06", "0x0c", "0x30", "0x66", "0xc3"},
    {"0xc3", "0x18", "0x30", "0x1c", "0x33", "0x3e", "0x3e", "0x18", "0x3c", "0x66"},
    {"0xc3", "0x18", "0x18", "0x60", "0x33", "0x60", "0x63", "0x18", "0x66", "0x3c"},
    {"0xc3", "0x18", "0x0c", "0xc0", "0xff", "0xc0", "0xc3", "0x18", "0xc3", "0x18"},
    {"0xc3", "0x18", "0x06", "0xc0", "0x30", "0xc3", "0xc3", "0x18", "0xc3", "0x0c"},
    {"0x66", "0x18", "0x06", "0x66", "0x30", "0x66", "0x66", "0x18", "0x66", "0x06"},
    {"0x3c", "0x7e", "0x7e", "0x38", "0xfe", "0x3c", "0x3c", "0x18", "0x3c", "0x03"},
}};

std::string CaptchaCodeOf(std::string_view xbitmap) {
  std::vector<std::string> bytes;
  const std::regex byte("0x[0-9a-f]{2}");
  for (std::cregex_iterator it(xbitmap.data(), xbitmap.data() + xbitmap.size(), byte), end; it != end; ++it)
    bytes.push_back(it->str());
  if (bytes.size() != 40) return "";
  std::string code;
  for (int d = 0; d < 4; ++d) {
    int digit = -1;
    for (int g = 0; g < 10 && digit < 0; ++g) {
      bool same = true;
      for (int row = 0; row < 10; ++row) same = same && bytes[row * 4 + d] == kCaptchaGlyphs[row][g];
      if (same) digit = g;
    }
    if (digit < 0) return "";
    code += static_cast<char>('0' + digit);
  }
  return code;
}

std::string ReadCaptcha(Browser& browser, std::string_view address) {
  PageCall call = browser.Get("/admin/checkcode.asp");
  if (!address.empty()) call.RemoteAddress(address);
  return CaptchaCodeOf(call.Send().raw_body);
}

void ForgetAdministratorLoginFailures() { AdminLoginAttempts().Clear(); }

}  // namespace tarvenix::testing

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

std::string CaptchaCodeOfSvg(std::string_view svg) {
  std::array<std::array<unsigned, 4>, 10> rows{};
  const std::regex square("<rect x=\"(\\d+)\" y=\"(\\d+)\" width=\"3\" height=\"3\"/>");
  for (std::cregex_iterator it(svg.data(), svg.data() + svg.size(), square), end; it != end; ++it) {
    const int x = std::stoi((*it)[1]) / 3, y = std::stoi((*it)[2]) / 3;
    if (y >= 10 || x >= 32) return "";
    rows[y][x / 8] |= 1u << (x % 8);
  }
  std::string code;
  for (int d = 0; d < 4; ++d) {
    int digit = -1;
    for (int g = 0; g < 10 && digit < 0; ++g) {
      bool same = true;
      for (int row = 0; row < 10; ++row) same = same && rows[row][d] == std::stoul(kCaptchaGlyphs[row][g] + 2, nullptr, 16);
      if (same) digit = g;
    }
    if (digit < 0) return "";
    code += static_cast<char>('0' + digit);
  }
  return code;
}

ShownCaptcha ReadCaptcha(Browser& browser, std::string_view address) {
  PageCall ask = browser.Get("/admin/checkcode.asp").Query("as", "token");
  if (!address.empty()) ask.RemoteAddress(address);
  ShownCaptcha shown{ask.Send().raw_body, ""};
  PageCall picture = browser.Get("/admin/checkcode.asp").Query("as", "svg").Query("captcha", shown.token);
  if (!address.empty()) picture.RemoteAddress(address);
  shown.code = CaptchaCodeOfSvg(picture.Send().raw_body);
  return shown;
}

ShownCaptcha CaptchaOfPage(Browser& browser, std::string_view html) {
  std::cmatch token, picture;
  if (!std::regex_search(html.data(), html.data() + html.size(), token,
                         std::regex("<input type=\"hidden\" name=\"captcha\" value=\"([^\"]*)\">")) ||
      !std::regex_search(html.data(), html.data() + html.size(), picture,
                         std::regex("<img src=\"checkcode\\.asp\\?([^\"]*)\" id=\"captchapicture\"")))
    return {};
  std::string query = picture[1].str();
  for (std::size_t at; (at = query.find("&amp;")) != std::string::npos;) query.replace(at, 5, "&");
  const PageResult r = browser.Get("/admin/checkcode.asp").RawQuery(query).Send();
  return {token[1].str(), CaptchaCodeOfSvg(r.raw_body)};
}

void ForgetAdministratorLoginFailures() { AdminLoginAttempts().Clear(); }

}  // namespace tarvenix::testing

// The captcha image: the X bitmap of a code from 2000 to 9998, drawn with the
// glyph table; the browser holds a signed cookie of it that carries no code,
// and nothing is kept on the server.
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "includes/signed_values.h"
#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::PageResult;

const auto& kGlyphs = testing::kCaptchaGlyphs;

std::string Image(const std::string& code) {
  std::string bits;
  for (int row = 0; row < 10; ++row)
    for (char digit : code) bits += std::string(kGlyphs[row][digit - '0']) + ",";
  bits.pop_back();
  return "    \r\n\r\n\r\n\r\n\r\n#define counter_width 32\r\n#define counter_height 10\r\n"
         "static unsigned char counter_bits[]={\r\n" + bits + "};\r\n";
}

class Captcha : public testing::SiteTest {};

TEST_F(Captcha, DrawsAFreshCodeThatTheBrowserHoldsOnlySigned) {
  // The table above draws the known example.
  EXPECT_NE(Image("2005").find(
                "0x3c,0x3c,0x3c,0xfe,0x66,0x66,0x66,0xfe,0x60,0xc3,0xc3,0x06,0x60,0xc3,0xc3,0x06,0x30,0xc3,0xc3,0x3e,"
                "0x18,0xc3,0xc3,0x60,0x0c,0xc3,0xc3,0xc0,0x06,0xc3,0xc3,0xc3,0x06,0x66,0x66,0x66,0x7e,0x3c,0x3c,0x3c};"),
            std::string::npos);
  std::set<std::string> codes, nonces;
  for (int n = 0; n < 30; ++n) {
    const PageResult r = Get("/admin/checkcode.asp").Query("x", "1").Send();
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.Header("Content-Type"), "image/x-xbitmap");
    const std::string code = testing::CaptchaCodeOf(r.raw_body);
    ASSERT_EQ(code.size(), 4u);
    EXPECT_GE(code, "2000");
    EXPECT_LE(code, "9998");
    EXPECT_EQ(r.raw_body, Image(code));
    // No session: a flood of pictures fills nothing on the server.
    EXPECT_EQ(r.Cookie("TVSESSIONID"), nullptr);
    ASSERT_EQ(r.cookies.size(), 1u);
    const testing::SetCookie* cookie = r.Cookie("ershoucode");
    ASSERT_NE(cookie, nullptr);
    EXPECT_TRUE(cookie->HasAttribute("HttpOnly"));
    EXPECT_TRUE(cookie->HasAttribute("SameSite=Strict"));
    EXPECT_TRUE(cookie->HasAttribute("Max-Age=300"));
    EXPECT_EQ(cookie->Key("nonce").size(), 32u);
    EXPECT_FALSE(cookie->Key("since").empty());
    EXPECT_EQ(cookie->Key("sig").size(), 64u);
    nonces.insert(cookie->Key("nonce"));
    codes.insert(code);
  }
  EXPECT_GT(codes.size(), 20u) << "freshly drawn every time";
  EXPECT_EQ(nonces.size(), 30u);
  EXPECT_EQ(host().Sessions().Size(), 0u);
}

// The login page asks for the same code as an SVG picture, which browsers
// still show: its squares, read back as glyph rows, are the X bitmap's bytes.
TEST_F(Captcha, SvgFormDrawsTheSameGlyphs) {
  const PageResult r = Get("/admin/checkcode.asp").Query("as", "svg").Send();
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.Header("Content-Type"), "image/svg+xml");
  // The code is the one the cookie's signature covers, and no other.
  const testing::SetCookie* cookie = r.Cookie("ershoucode");
  ASSERT_NE(cookie, nullptr);
  std::string code;
  for (int n = 2000; n <= 9998; ++n)
    if (VerifyValues({"admin-captcha", cookie->Key("nonce"), cookie->Key("since"), std::to_string(n)},
                     cookie->Key("sig"), testing::kTestSecret)) {
      EXPECT_TRUE(code.empty()) << "signs one code only";
      code = std::to_string(n);
    }
  ASSERT_EQ(code.size(), 4u);
  ASSERT_EQ(r.raw_body.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"30\">", 0), 0u);

  std::array<std::array<unsigned, 4>, 10> rows{};
  const std::regex square("<rect x=\"(\\d+)\" y=\"(\\d+)\" width=\"3\" height=\"3\"/>");
  for (std::sregex_iterator it(r.raw_body.begin(), r.raw_body.end(), square), end; it != end; ++it) {
    const int x = std::stoi((*it)[1]) / 3, y = std::stoi((*it)[2]) / 3;
    rows[y][x / 8] |= 1u << (x % 8);
  }
  for (int row = 0; row < 10; ++row)
    for (int d = 0; d < 4; ++d)
      EXPECT_EQ(rows[row][d], std::stoul(kGlyphs[row][code[d] - '0'] + 2, nullptr, 16)) << row << "," << d;
}

}  // namespace
}  // namespace tarvenix

// The captcha picture: the X bitmap (or SVG) of a code from 2000 to 9998,
// drawn with the glyph table; with a token of the login form, the token's
// own code at every fetch; without one, a code drawn at random. No cookie,
// nothing kept on the server.
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "includes/captcha_token.h"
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

class Captcha : public testing::SiteTest {
 protected:
  PageResult Picture(std::string_view token, bool svg = false) {
    testing::PageCall call = Get("/admin/checkcode.asp");
    if (svg) call.Query("as", "svg");
    if (!token.empty()) call.Query("captcha", token);
    return call.Send();
  }
};

TEST_F(Captcha, WithoutATokenDrawsAFreshCodeAndKeepsNothing) {
  // The table above draws the known example.
  EXPECT_NE(Image("2005").find(
                "0x3c,0x3c,0x3c,0xfe,0x66,0x66,0x66,0xfe,0x60,0xc3,0xc3,0x06,0x60,0xc3,0xc3,0x06,0x30,0xc3,0xc3,0x3e,"
                "0x18,0xc3,0xc3,0x60,0x0c,0xc3,0xc3,0xc0,0x06,0xc3,0xc3,0xc3,0x06,0x66,0x66,0x66,0x7e,0x3c,0x3c,0x3c};"),
            std::string::npos);
  std::set<std::string> codes;
  for (int n = 0; n < 30; ++n) {
    const PageResult r = Get("/admin/checkcode.asp").Query("x", "1").Send();
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.Header("Content-Type"), "image/x-xbitmap");
    const std::string code = testing::CaptchaCodeOf(r.raw_body);
    ASSERT_EQ(code.size(), 4u);
    EXPECT_GE(code, "2000");
    EXPECT_LE(code, "9998");
    EXPECT_EQ(r.raw_body, Image(code));
    // No cookie, no session: a flood of pictures fills nothing on the server.
    EXPECT_TRUE(r.cookies.empty());
    codes.insert(code);
  }
  EXPECT_GT(codes.size(), 20u) << "freshly drawn every time";
  EXPECT_EQ(host().Sessions().Size(), 0u);
  EXPECT_EQ(SpentCaptchaCount(), 0u);
}

// A token (as "看不清，换一张" asks for one): never cached, distinct every
// time; its picture shows its own code at every fetch, in either form.
TEST_F(Captcha, ATokensPictureShowsItsOwnCodeAtEveryFetch) {
  std::set<std::string> tokens, codes;
  for (int n = 0; n < 20; ++n) {
    const PageResult r = Get("/admin/checkcode.asp").Query("as", "token").Send();
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.Header("Content-Type"), "text/plain");
    EXPECT_EQ(r.Header("Cache-Control"), "no-store");
    EXPECT_TRUE(r.cookies.empty());
    EXPECT_TRUE(std::regex_match(r.raw_body, std::regex("[0-9a-f]{32}\\.[0-9]{10}\\.[0-9a-f]{64}"))) << r.raw_body;
    const std::string code = testing::CaptchaCodeOf(Picture(r.raw_body).raw_body);
    ASSERT_EQ(code.size(), 4u);
    EXPECT_EQ(code, testing::CaptchaCodeOf(Picture(r.raw_body).raw_body));
    EXPECT_EQ(code, testing::CaptchaCodeOfSvg(Picture(r.raw_body, true).raw_body));
    tokens.insert(r.raw_body);
    codes.insert(code);
  }
  EXPECT_EQ(tokens.size(), 20u);
  EXPECT_GT(codes.size(), 10u);
  EXPECT_EQ(SpentCaptchaCount(), 0u) << "pictures spend nothing";
}

// Only tokens this run issued have a code: a changed byte, or a token of an
// earlier run, gets a picture drawn at random, which changes at each fetch.
TEST_F(Captcha, ATokenNotOfThisRunHasNoCode) {
  std::string token = IssueCaptchaToken();
  EXPECT_EQ(CaptchaTokenCode(token).size(), 4u);
  std::string forged = token;
  forged[40] = forged[40] == '0' ? '1' : '0';
  const std::string earlier = token;
  StartNewCaptchaRun();
  for (const std::string& t : {forged, earlier}) {
    EXPECT_EQ(CaptchaTokenCode(t), "");
    std::set<std::string> drawn;
    for (int n = 0; n < 4; ++n) drawn.insert(testing::CaptchaCodeOf(Picture(t).raw_body));
    EXPECT_GT(drawn.size(), 1u);
  }
}

// The SVG picture's squares, read back as glyph rows, are the X bitmap's bytes.
TEST_F(Captcha, SvgFormDrawsTheSameGlyphs) {
  const std::string token = IssueCaptchaToken();
  const PageResult r = Picture(token, true);
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.Header("Content-Type"), "image/svg+xml");
  const std::string code = CaptchaTokenCode(token);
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

// The page `admin/checkcode`: a four-digit check code drawn as an X bitmap.
// With `captcha=TOKEN`, a token the login form holds (captcha_token.h), the
// code is the token's, the same at every fetch; without one (or with one
// this run did not issue) a code drawn at random, which answers nothing.
// Nothing is kept on the server for either. No browser of today shows an
// X bitmap any more, so the login form asks for `as=svg`: the same glyphs
// as squares of an SVG picture. `as=token` answers a fresh token, for the
// form's "看不清，换一张".
#include <sodium.h>

#include <array>
#include <cstdint>
#include <string>

#include "includes/captcha_token.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Rows 1..10 of the glyphs of the digits 0..9, one byte (eight pixels,
// least significant bit leftmost) per row.
constexpr std::array<std::array<std::string_view, 10>, 10> kGlyphs{{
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

// One glyph row's pixels: the byte the table writes as "0xNN".
unsigned GlyphByte(std::string_view cell) { return static_cast<unsigned>(std::stoul(std::string(cell.substr(2)), nullptr, 16)); }

// The code's glyphs as an SVG picture, each pixel a square of kPixel.
std::string SvgPicture(const std::string& digits, int height) {
  constexpr int kPixel = 3;
  const int width = 8 * static_cast<int>(digits.size());
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width * kPixel) +
                    "\" height=\"" + std::to_string(height * kPixel) + "\"><rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>";
  for (int row = 0; row < height; ++row)
    for (size_t d = 0; d < digits.size(); ++d) {
      const unsigned bits = GlyphByte(kGlyphs[row][digits[d] - '0']);
      for (int bit = 0; bit < 8; ++bit)
        if (bits & (1u << bit))  // least significant bit leftmost
          svg += "<rect x=\"" + std::to_string((static_cast<int>(d) * 8 + bit) * kPixel) + "\" y=\"" +
                 std::to_string(row * kPixel) + "\" width=\"" + std::to_string(kPixel) + "\" height=\"" +
                 std::to_string(kPixel) + "\"/>";
    }
  return svg + "</svg>";
}

// A whole number from lo to hi from libsodium's random source.
uint64_t Draw(uint32_t lo, uint32_t hi) { return lo + randombytes_uniform(hi - lo + 1); }

class Class16 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    [[maybe_unused]] static const int sodium_ready = sodium_init();
    if (Request.QueryString("as") == "token") {
      Response.ContentType("text/plain");
      Response.CharSet("");
      Response.CacheControl("no-store");
      Response.Write(IssueCaptchaToken());
      return;
    }
    Response.Write("    \r\n\r\n\r\n");
    const std::string of_token = CaptchaTokenCode(Request.QueryString(kCaptchaTokenField));
    const int64_t drawn = of_token.empty() ? static_cast<int64_t>(Draw(2000, 9998)) : std::stoll(of_token);
    Response.Write("\r\n\r\n");
    Length = 4;

    num = drawn;
    digital = std::to_string(num);  // always four digits
    Width = 8 * static_cast<int>(digital.size());
    Height = 10;
    if (Request.QueryString("as") == "svg") {
      Response.ContentType("image/svg+xml");
      Response.CharSet("");
      Response.Clear();  // an XML picture begins at its first byte
      Response.Write(SvgPicture(digital, Height));
      return;
    }
    Response.ContentType("image/x-xbitmap");
    Response.CharSet("");

    const std::string hc = "\r\n";
    std::string bits;
    for (int row = 0; row < Height; ++row)
      for (char digit : digital) {
        bits += kGlyphs[row][digit - '0'];
        bits += ',';
      }
    bits.pop_back();
    Image = "#define counter_width " + std::to_string(Width) + hc + "#define counter_height " +
            std::to_string(Height) + hc + "static unsigned char counter_bits[]={" + hc + bits + "};" + hc;
    Response.Write(Image);
  }

 private:
  int64_t num = 0;
  std::string Image, digital;
  int Width = 0, Height = 0, Length = 0;
};

}  // namespace

TARVENIX_PAGE("admin/checkcode", Class16);

}  // namespace tarvenix

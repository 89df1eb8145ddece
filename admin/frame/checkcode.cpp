// The page `admin/checkcode`: a four-digit check code drawn as an X bitmap,
// the code kept in the visitor's session as `CheckCode` and nowhere else.
#include <sodium.h>

#include <array>
#include <cstdint>
#include <string>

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

// A whole number from lo to hi from libsodium's random source.
uint64_t Draw(uint32_t lo, uint32_t hi) { return lo + randombytes_uniform(hi - lo + 1); }

class Class16 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    [[maybe_unused]] static const int sodium_ready = sodium_init();
    Response.Write("    \r\n\r\n\r\n");
    const int64_t drawn = static_cast<int64_t>(Draw(2000, 9998));
    Session.Set("CheckCode", drawn);
    Response.Write("\r\n\r\n");
    Length = 4;

    num = drawn;
    digital = std::to_string(num);  // always four digits
    Width = 8 * static_cast<int>(digital.size());
    Height = 10;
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

// The pictures and style sheets the member centre's pages name are part of
// every fresh site.
#include <gtest/gtest.h>

#include <string>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using CentreFiles = testing::SiteTest;

// The cast to unsigned char keeps bytes of 0x80 and above from turning negative where char is
// signed, and at() throws instead of reading past the end.
unsigned Byte(const std::string& s, std::size_t at) { return static_cast<unsigned char>(s.at(at)); }

TEST_F(CentreFiles, GifsAreWholeAndOfTheSizesThePagesName) {
  struct Picture {
    const char* path;
    unsigned width, height;
  };
  for (const Picture& p : {Picture{"/img/alipaybutton.gif", 130, 38}, Picture{"/img/user_icon.gif", 9, 9},
                           Picture{"/img/user_dot.gif", 5, 5}}) {
    const testing::PageResult r = Get(p.path).Send();
    ASSERT_EQ(r.status, 200) << p.path;
    const std::string& gif = r.raw_body;
    ASSERT_GT(gif.size(), 13u) << p.path;
    EXPECT_EQ(gif.substr(0, 6), "GIF89a") << p.path;
    // GIF sizes are 16-bit, low byte first: a width of 130 is stored as 0x82 0x00, and 0x82 | 0x00
    // << 8 gives 130. The shift binds tighter than the |.
    EXPECT_EQ(Byte(gif, 6) | Byte(gif, 7) << 8, p.width) << p.path;
    EXPECT_EQ(Byte(gif, 8) | Byte(gif, 9) << 8, p.height) << p.path;
    // A GIF ends with the trailer byte 0x3B, which is ';', so a picture cut short will hardly
    // pass.
    EXPECT_EQ(gif.back(), ';') << p.path;
  }
}

TEST_F(CentreFiles, MenuColumnGroundIsAWholeBaselineJpeg) {
  const testing::PageResult r = Get("/img/gggbg.jpg").Send();
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.Header("Content-Type"), "image/jpeg");
  const std::string& jpeg = r.raw_body;
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(Byte(jpeg, 0) << 8 | Byte(jpeg, 1), 0xFFD8u);
  EXPECT_EQ(Byte(jpeg, jpeg.size() - 2) << 8 | Byte(jpeg, jpeg.size() - 1), 0xFFD9u);
  // FF C0 marks a baseline frame; a progressive JPEG uses FF C2 instead. Two length bytes and one
  // precision byte follow the marker, which puts the height at +5 and the width at +7, high byte
  // first.
  const std::size_t sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  EXPECT_EQ(Byte(jpeg, sof + 5) << 8 | Byte(jpeg, sof + 6), 8u);    // height
  EXPECT_EQ(Byte(jpeg, sof + 7) << 8 | Byte(jpeg, sof + 8), 214u);  // width: the menu column's
}

TEST_F(CentreFiles, StyleSheetNamedInCapitalsIsTheSiteSheet) {
  const testing::PageResult r = Get("/CSS.CSS").Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, Get("/css.CSS").Send().body);
}

}  // namespace
}  // namespace tarvenix

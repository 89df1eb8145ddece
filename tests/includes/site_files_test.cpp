// The static files the message page names are part of every fresh site.
#include <gtest/gtest.h>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

struct Picture {
  const char* path;
  unsigned width, height;
};

using SiteFiles = testing::SiteTest;

TEST_F(SiteFiles, MessagePagePicturesAreGifsOfTheSizesItNames) {
  for (const Picture& p : {Picture{"/images/ereer.gif", 338, 268}, Picture{"/images/_back.gif", 56, 15}}) {
    auto r = Get(p.path).Send();
    ASSERT_EQ(r.status, 200) << p.path;
    EXPECT_EQ(r.Header("Content-Type"), "image/gif") << p.path;
    const std::string& gif = r.raw_body;
    ASSERT_GT(gif.size(), 13u);
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    auto u16 = [&](std::size_t at) {
      return static_cast<unsigned>(static_cast<unsigned char>(gif[at]) | static_cast<unsigned char>(gif[at + 1]) << 8);
    };
    EXPECT_EQ(u16(6), p.width) << p.path;
    EXPECT_EQ(u16(8), p.height) << p.path;
    EXPECT_EQ(gif.back(), ';') << p.path;  // the trailer: the picture is whole
  }
}

TEST_F(SiteFiles, StyleSheetsAreServedAsCss) {
  for (const char* path : {"/1.CSS", "/css.CSS"}) {
    auto r = Get(path).Send();
    EXPECT_EQ(r.status, 200) << path;
    EXPECT_EQ(r.Header("Content-Type").rfind("text/css", 0), 0u) << path;
    EXPECT_FALSE(r.body.empty()) << path;
  }
}

// xinfo, reg and every page that links css.CSS alone rely on it for the base
// text and for link colours that win over the left column's white link="".
TEST_F(SiteFiles, TheSheetLinkedAloneCarriesTheBaseRules) {
  const std::string css = Get("/css.CSS").Send().body;
  EXPECT_NE(css.find("td, th, p, li, div { font-size: 12px; }"), std::string::npos);
  EXPECT_NE(css.find("a { color: #1f4e8c;"), std::string::npos);
  EXPECT_NE(Get("/1.CSS").Send().body.find("@import url(\"css.CSS\");"), std::string::npos);
}

}  // namespace
}  // namespace tarvenix

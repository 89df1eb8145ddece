// Every picture the shop frame names is part of a fresh site, at the size
// the frame gives it.
#include <regex>
#include <set>
#include <string>

#include "shop_fixture.h"

namespace tarvenix {
namespace {

// The cast keeps bytes from 0x80 up from turning negative where char is signed, which would spoil
// the shifts below; at() throws if a cut-off file ends too early.
unsigned Byte(const std::string& s, std::size_t at) { return static_cast<unsigned char>(s.at(at)); }

class ShopFiles : public shop_testing::ShopTest {};

TEST_F(ShopFiles, EverySliceIsAWholeJpegOfItsCellsSize) {
  // One VIP shop and one ordinary one, so pictures named for only one of them are checked too.
  InsertMember("u1", "pw", {{"vip", 1}});
  InsertMember("u0", "pw", {{"vip", 0}});
  std::string pages;
  for (const char* path : {"/sdindex.asp", "/sdlx.asp"}) {
    for (const char* owner : {"u1", "u0"}) pages += Get(path).Query("username", owner).Send().body;
  }
  static const std::regex picture(R"re(src="(sdpic/[^"]+\.jpg)" width="(\d+)" height="(\d+)")re");
  std::set<std::string> seen;
  for (std::sregex_iterator it(pages.begin(), pages.end(), picture), end; it != end; ++it) {
    const std::string path = (*it)[1];
    // A picture used several times is fetched once and held to the first size found.
    if (!seen.insert(path).second) continue;
    const testing::PageResult r = Get("/" + path).Send();
    ASSERT_EQ(r.status, 200) << path;
    const std::string& jpeg = r.raw_body;
    ASSERT_GT(jpeg.size(), 4u) << path;
    // FF D9 ends a JPEG, so a truncated file fails here.
    EXPECT_EQ(Byte(jpeg, jpeg.size() - 2) << 8 | Byte(jpeg, jpeg.size() - 1), 0xFFD9u) << path;
    // The frame header starts with FF C0 in a baseline JPEG and FF C2 in a progressive one. Two
    // length bytes and one precision byte follow, then height at +5 and width at +7, high byte
    // first: 01 2C is 1 * 256 + 44 = 300.
    std::size_t sof = jpeg.find("\xFF\xC0");
    if (sof == std::string::npos) sof = jpeg.find("\xFF\xC2");
    ASSERT_NE(sof, std::string::npos) << path;
    EXPECT_EQ(std::to_string(Byte(jpeg, sof + 5) << 8 | Byte(jpeg, sof + 6)), (*it)[3].str()) << path;
    EXPECT_EQ(std::to_string(Byte(jpeg, sof + 7) << 8 | Byte(jpeg, sof + 8)), (*it)[2].str()) << path;
  }
  // Without this, a pattern that matched nothing would let the loop pass unchecked.
  EXPECT_GE(seen.size(), 30u);
  static const std::regex background(R"re(background="(sdpic/[^"]+)")re");
  for (std::sregex_iterator it(pages.begin(), pages.end(), background), end; it != end; ++it) {
    EXPECT_EQ(Get("/" + (*it)[1].str()).Send().status, 200) << (*it)[1];
  }
  EXPECT_EQ(Get("/sdpic/spacer.gif").Send().status, 200);
  EXPECT_EQ(Get("/img/vip.gif").Send().status, 200);
}

}  // namespace
}  // namespace tarvenix

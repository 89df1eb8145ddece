// Every picture and style sheet the home page names is served by a fresh
// site, and each picture has the size its tag gives, so the grid fits.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "pages/home/home_fixture.h"

namespace tarvenix {
namespace {

struct Size {
  unsigned width = 0, height = 0;
};

unsigned Byte(const std::string& s, std::size_t at) { return static_cast<unsigned char>(s.at(at)); }

// From a GIF's screen descriptor or a baseline JPEG's frame header; a file
// that is neither gives 0 x 0.
Size PictureSize(const std::string& bytes) {
  if (bytes.rfind("GIF89a", 0) == 0 && bytes.size() > 10)
    return {Byte(bytes, 6) | Byte(bytes, 7) << 8, Byte(bytes, 8) | Byte(bytes, 9) << 8};
  if (bytes.rfind("\xff\xd8", 0) != 0) return {};
  for (std::size_t at = 2; at + 9 < bytes.size() && Byte(bytes, at) == 0xFF;) {
    if (Byte(bytes, at + 1) == 0xC0) return {Byte(bytes, at + 7) << 8 | Byte(bytes, at + 8), Byte(bytes, at + 5) << 8 | Byte(bytes, at + 6)};
    at += 2 + (Byte(bytes, at + 2) << 8 | Byte(bytes, at + 3));
  }
  return {};
}

using HomeFiles = testing::HomeTest;

TEST_F(HomeFiles, EveryNamedPictureIsServedAtItsSize) {
  // Rows in every block, so that every picture a row can show is named.
  InsertNotice({{"b", 1234567890}, {"c", 1}, {"tupian", "x.jpg"}, {"tj", "tui"}});
  InsertNotice({{"tj", "ttui"}, {"class1", 20}});
  InsertGonggao("公告", 0);
  InsertShop("贵宾", "贵宾小店", 1);
  const std::string page = HomeBody();

  const std::regex reference(R"re((?:src|background|href)="([A-Za-z0-9_/]+\.(?:gif|jpg|CSS))")re");
  const std::regex sized(R"re(<img src="([^"]+)" width="(\d+)" height="(\d+)")re");
  std::set<std::string> files;
  for (std::sregex_iterator it(page.begin(), page.end(), reference), end; it != end; ++it) files.insert((*it)[1]);
  for (const char* own : {"indexpic/spacer.gif", "indexpic/index_r2_c1.jpg", "indexpic/index_r2_c4.gif",
                          "indexpic/index_r2_c11.jpg", "indexpic/index_r3_c1.jpg", "indexpic/index_r48_c1.jpg",
                          "image/Ico_List.gif", "images/tupian.jpg", "ad/adceshi.gif", "ad/adceshi2.gif",
                          "ad/ggwtg4.gif", "img/dian.gif", "images/num/pic.gif", "image/22.gif", "CSS.CSS"})
    EXPECT_EQ(files.count(own), 1u) << own;
  for (const std::string& file : files) EXPECT_EQ(Get("/" + file).Send().status, 200) << file;

  for (std::sregex_iterator it(page.begin(), page.end(), sized), end; it != end; ++it) {
    const std::string file = (*it)[1];
    if (file == "indexpic/spacer.gif" || file.rfind("uptupian/", 0) == 0) continue;  // drawn at any size
    const Size size = PictureSize(Get("/" + file).Send().raw_body);
    EXPECT_EQ(size.width, std::stoul((*it)[2])) << file;
    EXPECT_EQ(size.height, std::stoul((*it)[3])) << file;
  }

  // The grid's folder holds exactly the slices the page names.
  std::set<std::string> slices;
  for (const auto& entry : std::filesystem::directory_iterator(SiteRoot() / "indexpic"))
    slices.insert("indexpic/" + entry.path().filename().string());
  std::set<std::string> named;
  for (const std::string& file : files)
    if (file.rfind("indexpic/", 0) == 0) named.insert(file);
  EXPECT_EQ(named, slices);
}

}  // namespace
}  // namespace tarvenix

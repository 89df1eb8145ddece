// The pictures and style sheets the notice management pages name are part
// of every fresh site, and the picture folder is there and empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using ManageFiles = testing::SiteTest;

TEST_F(ManageFiles, ThePagesPicturesAndStyleSheetAreServed) {
  std::vector<std::string> paths = {"/CSS.CSS", "/img/gggbg.jpg", "/img/bg1.gif", "/images/num/jsq.gif"};
  for (char digit = '0'; digit <= '9'; ++digit) paths.push_back(std::string("/images/num/") + digit + ".gif");
  for (const std::string& path : paths) {
    const testing::PageResult r = Get(path).Send();
    EXPECT_EQ(r.status, 200) << path;
    EXPECT_FALSE(r.raw_body.empty()) << path;
    if (path.ends_with(".gif")) {
      EXPECT_EQ(r.raw_body.substr(0, 3), "GIF") << path;
    }
  }
}

TEST_F(ManageFiles, ThePictureFolderStartsEmpty) {
  ASSERT_TRUE(std::filesystem::is_directory(SiteRoot() / "uptupian"));
  for (const auto& entry : std::filesystem::directory_iterator(SiteRoot() / "uptupian"))
    EXPECT_EQ(entry.path().filename(), ".keep");
}

}  // namespace
}  // namespace tarvenix

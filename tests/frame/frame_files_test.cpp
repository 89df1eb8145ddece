// Every picture and style sheet the fragments name is served by a fresh
// site under the name as written, and pictures have the size the tag gives.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "frame/frame_test_support.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

struct Size {
  unsigned width = 0, height = 0;
};

unsigned Byte(const std::string& s, std::size_t at) { return static_cast<unsigned char>(s.at(at)); }

// The size in a GIF's screen descriptor or a baseline JPEG's frame header.
Size PictureSize(const std::string& bytes) {
  if (bytes.rfind("GIF89a", 0) == 0) return {Byte(bytes, 6) | Byte(bytes, 7) << 8, Byte(bytes, 8) | Byte(bytes, 9) << 8};
  if (bytes.rfind("\xff\xd8", 0) == 0) {
    for (std::size_t at = 2; at + 9 < bytes.size();) {
      if (Byte(bytes, at) != 0xFF) break;
      if (Byte(bytes, at + 1) == 0xC0) {
        return {Byte(bytes, at + 7) << 8 | Byte(bytes, at + 8), Byte(bytes, at + 5) << 8 | Byte(bytes, at + 6)};
      }
      at += 2 + (Byte(bytes, at + 2) << 8 | Byte(bytes, at + 3));
    }
  }
  return {};
}

using FrameFiles = testing::SiteTest;

TEST_F(FrameFiles, EveryNamedPictureAndStyleSheetIsServedAtItsSize) {
  const int64_t id = InsertMember("zhang", "secret1", {{"sdname", "张记"}, {"vip", 1}});  // a VIP shop shows its icon
  SetInstallation("SitePublicAddress", "http://www.example.cn/");
  std::string pages;
  for (const char* page : {"/test_frame_top.asp", "/test_frame_top1.asp", "/test_frame_top2.asp",
                           "/test_frame_top3.asp", "/test_frame_left_column.asp", "/test_frame_side_column.asp",
                           "/help.asp"}) {
    pages += Get(page).Send().body;
  }
  pages += Get("/test_frame_member_menu.asp").MemberLogin("zhang", std::to_string(id)).Send().body;

  const std::regex reference(R"((?:src|background|href)="([A-Za-z0-9_/]+\.(?:gif|jpg|CSS|htm))\"|url\(([A-Za-z0-9_/.]+)\))");
  const std::regex sized(R"re(<img src="([^"]+)" width="(\d+)" height="(\d+)")re");
  std::set<std::string> files;
  for (std::sregex_iterator it(pages.begin(), pages.end(), reference), end; it != end; ++it) {
    files.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  }
  files.insert("bank.htm");  // the member menu's banking link
  EXPECT_EQ(files.size(), 30u);  // every picture and sheet of the frame, each once
  for (const std::string& file : files) {
    EXPECT_EQ(Get("/" + file).Send().status, 200) << file;
  }
  for (std::sregex_iterator it(pages.begin(), pages.end(), sized), end; it != end; ++it) {
    const std::string file = (*it)[1];
    const Size size = PictureSize(Get("/" + file).Send().raw_body);
    EXPECT_EQ(size.width, std::stoul((*it)[2])) << file;
    EXPECT_EQ(size.height, std::stoul((*it)[3])) << file;
  }
}

}  // namespace
}  // namespace tarvenix

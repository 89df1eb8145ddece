// Fixed texts go out in a GBK form made once per thread: the same bytes as
// a conversion on every answer, and made again when what they show changes.
#include <gtest/gtest.h>

#include <cstring>

#include "frame/header_blocks.h"
#include "platform/settings/installation.h"
#include "runtime/fixed_text.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Counts the runs of the block's builder. Requests and tests share it, so a test sets it to 0
// before its first request.
int builds = 0;
// A writable array, so that the text can change while its address stays the same.
char changing_text[32] = "旧的文字";

// "<community address>|<changing text>|<navigation block>"
class FixedTextPage : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    // Outlives the page object, so the next request on this thread finds the text already made. A
    // member of the page would be built anew for each request.
    thread_local FixedBlock block;
    block.Write(Response, [] {
      ++builds;
      return "社区：" + Installation().Get("CommunityAddress");
    });
    WriteConstant(Response, "|");
    WriteConstant(Response, changing_text);
    WriteConstant(Response, "|");
    frame::WriteNavigationBlock(*this);
  }
};
TARVENIX_PAGE("test_fixed_text", FixedTextPage);

class FixedText : public testing::SiteTest {
 protected:
  std::string Body() { return Get("/test_fixed_text.asp").Send().body; }
};

TEST_F(FixedText, IsMadeOnceAndAgainAfterTheSettingsChange) {
  builds = 0;
  MutableInstallation().Set("CommunityAddress", "http://a.example/");
  const std::string first = Body();
  EXPECT_EQ(first.substr(0, first.find('|')), "社区：http://a.example/");
  EXPECT_NE(first.find("<a href=\"http://a.example/\" target=\"_blank\">澄岭社区</a>"), std::string::npos);
  // The second answer must match the first byte for byte while `builds` stays at 1, so the block
  // came from what was kept.
  EXPECT_EQ(Body(), first);
  EXPECT_EQ(builds, 1);

  // The `&` tells the two uses of the address apart: the page's own block writes it as it is, the
  // link of the navigation block as `&amp;`.
  MutableInstallation().Set("CommunityAddress", "http://b.example/?x=1&y=2");
  const std::string second = Body();
  EXPECT_EQ(second.substr(0, second.find('|')), "社区：http://b.example/?x=1&y=2");
  EXPECT_NE(second.find("<a href=\"http://b.example/?x=1&amp;y=2\" target=\"_blank\">澄岭社区</a>"),
            std::string::npos);
  EXPECT_EQ(builds, 2);
}

TEST_F(FixedText, AChangedTextAtTheSameAddressIsConvertedAgain) {
  std::strcpy(changing_text, "旧的文字");
  EXPECT_NE(Body().find("|旧的文字|"), std::string::npos);
  // Overwrites the same array, so WriteConstant gets the same pointer as before. A kept form found
  // by address alone would still show the old text.
  std::strcpy(changing_text, "新字");
  EXPECT_NE(Body().find("|新字|"), std::string::npos);
}

}  // namespace
}  // namespace tarvenix

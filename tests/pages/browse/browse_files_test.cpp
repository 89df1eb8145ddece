// Every picture and style sheet the browsing pages name is served by a
// fresh site.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "pages/browse/browse_fixture.h"

namespace tarvenix::testing {
namespace {

using BrowseFiles = BrowseTest;

TEST_F(BrowseFiles, EveryNamedPictureAndStyleSheetIsServed) {
  // A pinned notice with a picture, published today: every picture a row
  // can show, all ten pin digits among the notices.
  std::string pages;
  for (int days : {1234567890, 0}) InsertNotice({{"b", days}, {"c", 1}, {"tupian", "x.jpg"}});
  const int64_t id = InsertNotice({{"fbsj", DayText(-1)}});
  pages += Get("/info.asp").Send().body;
  pages += Get("/xinfo.asp").Query("dick", std::to_string(id)).Send().body;
  pages += Get("/classlist.asp").Send().body;

  const std::regex reference(R"re((?:src|background|href)="([A-Za-z0-9_/]+\.(?:gif|jpg|CSS))"|url\(([A-Za-z0-9_/.]+)\))re");
  std::set<std::string> files;
  for (std::sregex_iterator it(pages.begin(), pages.end(), reference), end; it != end; ++it)
    files.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  for (const char* own : {"image/22.gif", "images/num/pic.gif", "images/num/jsq.gif", "images/num/0.gif",
                          "images/num/9.gif", "images/new.gif", "images/line2.jpg", "images/url/greenback.gif",
                          "img/bg1.gif", "img/gggbg.jpg", "image/bg.jpg"}) {
    EXPECT_EQ(files.count(own), 1u) << own;
  }
  for (const std::string& file : files) EXPECT_EQ(Get("/" + file).Send().status, 200) << file;
}

}  // namespace
}  // namespace tarvenix::testing

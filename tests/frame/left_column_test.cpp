// The left column ggg inside a page: the fifteen newest recommended
// notices, titles cut to twelve characters and then escaped, and the blocks
// around the list.
#include <gtest/gtest.h>

#include "frame/fragments.h"
#include "frame/frame_test_support.h"
#include "includes/connection_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using frame_testing::Between;
using frame_testing::InsertNotice;
using frame_testing::Occurrences;

class CarriesLeftColumn : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    // conn has to come first, because ggg reads through the connection it opens and fails at its
    // first read without one.
    fragment::conn(*this);
    fragment::ggg(*this);
    // Written after the column, so the tests can see that ggg hands the page back with Rs closed.
    Response.Write(std::string("[host: Rs ") + (Rs.IsOpen() ? "open" : "closed") + "]");
  }
};
TARVENIX_PAGE("test_frame_left_column", CarriesLeftColumn);

std::string RecommendedBox(const std::string& body) {
  // The end marker runs on into the next cell because the rows of the list contain "</td>"
  // themselves; a bare "</td>" would end the text inside the first row.
  return Between(body, "<td width=\"202\" bgcolor=\"#FFFFFF\">", "</td>\r\n        <td width=\"6\" background=\"img/gggtui_3.jpg\">");
}

std::string Row(int64_t id, std::string_view shown) {
  // The title goes in as given, so a caller passes it already cut and escaped.
  return "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td height=\"20\">·"
         "<a href=\"xinfo.asp?dick=" +
         std::to_string(id) + "\" target=\"_blank\">" + std::string(shown) + "</a></td></tr></table>\r\n";
}

using LeftColumn = testing::SiteTest;

TEST_F(LeftColumn, ListsTheFifteenNewestApprovedRecommendedNotices) {
  std::vector<int64_t> ids;
  for (int i = 1; i <= 20; ++i) {
    // ids takes the approved notices alone, so ids[0] belongs to 推荐1 and ids[19] to 推荐20. The
    // pending ones inserted in between take ids too, which is why the expected rows look them up
    // here instead of counting.
    ids.push_back(InsertNotice(Db(), "推荐" + std::to_string(i), "tui"));
    InsertNotice(Db(), "待审推荐" + std::to_string(i), "tui", 1, 0);  // not listed
  }
  // "ttui" contains "tui", so a match on part of the value would wrongly list this notice, and as
  // one of the newest.
  InsertNotice(Db(), "图片推荐", "ttui");
  InsertNotice(Db(), "普通信息", "");
  const auto r = Get("/test_frame_left_column.asp").Send();
  const std::string box = RecommendedBox(r.body);
  std::string expected;
  // Newest first: i runs from 19 down to 5, which gives fifteen rows, 推荐20 to 推荐6.
  for (int i = 19; i >= 5; --i) expected += Row(ids[i], "推荐" + std::to_string(i + 1));
  EXPECT_EQ(box, expected);
  EXPECT_NE(r.body.find("[host: Rs closed]"), std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(LeftColumn, TitlesAreCutToTwelveCharactersThenEscaped) {
  // Ten characters and two signs make exactly twelve, so nothing is cut. Escaping first would make
  // nineteen characters, and a cut at twelve would then break "&amp;" apart.
  const int64_t exact = InsertNotice(Db(), "一二三四五六七八九十&<", "tui");       // 12 characters
  // The four signs in front leave room for eight of the ten numerals, so the title ends at 八.
  const int64_t longer = InsertNotice(Db(), "<b>&一二三四五六七八九十", "tui");   // 14 characters
  const std::string box = RecommendedBox(Get("/test_frame_left_column.asp").Send().body);
  EXPECT_EQ(box, Row(longer, "&lt;b&gt;&amp;一二三四五六七八") + Row(exact, "一二三四五六七八九十&amp;&lt;"));
}

TEST_F(LeftColumn, WithoutRecommendedNoticesTheOtherBlocksStand) {
  const std::string body = Get("/test_frame_left_column.asp").Send().body;
  EXPECT_EQ(RecommendedBox(body), "");
  EXPECT_NE(body.find("<a href=\"addxinxi.asp\"><img src=\"img/addxx.jpg\""), std::string::npos);
  const auto first_slot = body.find("<script language=\"JavaScript\" src=\"ads/ad.asp?adid=ggg01\"></script>");
  const auto second_slot = body.find("<script language=\"JavaScript\" src=\"ads/ad.asp?adid=ggg02\"></script>");
  // npos is the largest size_t, so a missing second slot would pass the EXPECT_GT below if it were
  // not ruled out first.
  ASSERT_NE(first_slot, std::string::npos);
  ASSERT_NE(second_slot, std::string::npos);
  EXPECT_LT(first_slot, body.find("img/gggtui_1.jpg"));
  EXPECT_GT(second_slot, body.find("img/gggtui_4.jpg"));
  // Fifteen tools in five rows of three, without addresses by default.
  const std::string tools = Between(body, "img/bianmin_3.jpg\">", "</table>");
  EXPECT_EQ(Occurrences(tools, "<a href=\"#\" target=\"_blank\">"), 15u);
  EXPECT_EQ(Occurrences(tools, "<tr>"), 5u);
  EXPECT_NE(tools.find(">航班时刻</a>"), std::string::npos);
  // The member menu's tools box has this entry as well; the left column stops at fifteen.
  EXPECT_EQ(tools.find("星座运程"), std::string::npos);
  EXPECT_NE(body.find("<link href=\"CSS.CSS\""), std::string::npos);
  EXPECT_NE(body.find("class=\"font_10_e_blue\""), std::string::npos);
  // The host page's marker follows the closing tags directly, so the column finishes the document
  // itself.
  EXPECT_TRUE(frame_testing::EndsWith(body, "</body>\r\n</html>\r\n[host: Rs closed]"));
}

}  // namespace
}  // namespace tarvenix

// Every view of a framed page reads the categories, the type labels and the
// recommended notices afresh: a change between two views shows in the
// second, whichever header or column wrote the first.
#include <gtest/gtest.h>

#include "frame/frame_test_support.h"
#include "frame/header_pages.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using frame_testing::Between;
using frame_testing::InsertNotice;

// Joins the site fixture with a header page as parameter. Inside tarvenix, plain testing is the
// project's own namespace; the leading colons reach GoogleTest's.
class SearchBarAfterAChange : public testing::SiteTest,
                              public ::testing::WithParamInterface<frame_testing::HeaderPage> {};

TEST_P(SearchBarAfterAChange, ShowsTheRowsAndLabelsOfTheSecondView) {
  const std::string first = Get(GetParam().address).Send().body;
  // If the initial rows already held this name, finding it in the second view would prove nothing.
  ASSERT_EQ(first.find("新大类"), std::string::npos);

  // The large paixu brings the new rows to the front. The checks rely on that: id 901 must
  // directly follow the prompt option, and its subcategory must take index 0 of the script array
  // as name, parent id, own id.
  Db().Execute("INSERT INTO class1 (id, class1, paixu) VALUES (901, '新大类', 100000)");
  Db().Execute("INSERT INTO class2 (id, class1, class2, paixu) VALUES (902, 901, '新小类', 100000)");
  Db().Execute("UPDATE config SET leixing3 = '租出去'");
  const std::string second = Get(GetParam().address).Send().body;
  EXPECT_NE(Between(second, "<select name=\"class1\"", "</select>")
                .find("<option value=\"0\" selected>选择大类</option>\r\n<option value=\"901\">新大类</option>"),
            std::string::npos);
  EXPECT_NE(second.find("subcat[0] = new Array(\"新小类\",\"901\",\"902\");"), std::string::npos);
  EXPECT_NE(second.find("<option value=\"3\">租出去</option>"), std::string::npos);

  // Emptying class1 alone is enough, although class2 keeps its rows. The page must then end at the
  // message, with neither content nor footer after it.
  Db().Execute("DELETE FROM class1");
  const std::string third = Get(GetParam().address).Send().body;
  EXPECT_TRUE(frame_testing::EndsWith(third, "</script>\r\n请先添加栏目。"));

  // One row brings the full page back, so the empty state of the third view was not remembered
  // either.
  Db().Execute("INSERT INTO class1 (id, class1, paixu) VALUES (903, '又一类', 1)");
  const std::string fourth = Get(GetParam().address).Send().body;
  EXPECT_NE(fourth.find("<option value=\"903\">又一类</option>"), std::string::npos);
  EXPECT_NE(fourth.find("法律声明："), std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}

// Indexes 0 and 3 are top and top3, the entries with has_search_bar set. Reordering kHeaderPages
// means changing them here as well.
INSTANTIATE_TEST_SUITE_P(Headers, SearchBarAfterAChange,
                         ::testing::Values(frame_testing::kHeaderPages[0], frame_testing::kHeaderPages[3]),
                         [](const auto& info) { return std::string(info.param.header); });

using LeftColumnAfterAChange = testing::SiteTest;

// Through the page of left_column_test that carries the column.
TEST_F(LeftColumnAfterAChange, ListsTheNoticesRecommendedOrWithdrawnSinceTheFirstView) {
  const int64_t kept = InsertNotice(Db(), "一直推荐", "tui");
  const int64_t withdrawn = InsertNotice(Db(), "将被撤下", "tui");
  const std::string first = Get("/test_frame_left_column.asp").Send().body;
  // The closing quote belongs to the search text: without it, id 12 would also be found in a link
  // to 123.
  ASSERT_NE(first.find("xinfo.asp?dick=" + std::to_string(withdrawn) + "\""), std::string::npos);

  Db().Execute("UPDATE xinxi SET tj = '' WHERE id = ?", {withdrawn});
  const int64_t added = InsertNotice(Db(), "新近推荐", "tui");
  // A notice that stays in the list gets a new title, so remembering the rows and refreshing only
  // the membership would fail as well.
  Db().Execute("UPDATE xinxi SET biaoti = '改过的标题' WHERE id = ?", {kept});
  const std::string second = Get("/test_frame_left_column.asp").Send().body;
  EXPECT_EQ(second.find("将被撤下"), std::string::npos);
  EXPECT_NE(second.find("xinfo.asp?dick=" + std::to_string(added) + "\" target=\"_blank\">新近推荐</a>"),
            std::string::npos);
  EXPECT_NE(second.find(">改过的标题</a>"), std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix

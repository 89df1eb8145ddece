// The category overview: every category and sub-category with its count of
// notices, six sub-categories to a line.
#include <gtest/gtest.h>

#include "pages/browse/browse_fixture.h"

namespace tarvenix::testing {
namespace {

// Requests the category overview from a site whose notices and categories the test has just set
// up, and compares the HTML with fragments built here. Heading and Sub write a link followed by
// its bracketed count, so one match proves name, target and number together. TableOf cuts out one
// category's table, which lets the layout test count rows and cells without the neighbouring
// categories. The last tests cover order, escaping and an empty category table.
class CategoryOverview : public BrowseTest {
 protected:
  std::string Overview() { return Get("/classlist.asp").Send().body; }
  static std::string Heading(int64_t category, std::string_view name, int64_t count) {
    return "<a href=info.asp?class1=" + std::to_string(category) + "&dick=1><u><font color=\"#990033\">" +
           std::string(name) + "</font></u></a>[" + std::to_string(count) + "]</td></tr>";
  }
  static std::string Sub(int64_t category, int64_t sub, std::string_view name, int64_t count) {
    return "<a href=info.asp?class1=" + std::to_string(category) + "&class2=" + std::to_string(sub) +
           "&dick=2><font color=\"#000000\">" + std::string(name) + "</font></a>[" + std::to_string(count) + "]";
  }
  // The category's own table, from its heading to its end.
  static std::string TableOf(const std::string& body, int64_t category) {
    // The & right after the number keeps category 3 from matching category 30, and dick=1 keeps
    // the sub-category links out.
    const std::string start = "<a href=info.asp?class1=" + std::to_string(category) + "&dick=1>";
    const std::size_t at = body.find(start);
    if (at == std::string::npos) return {};
    return body.substr(at, body.find("</table>", at) - at);
  }
};

TEST_F(CategoryOverview, CountsEveryNoticeOfACategoryAndOfEachSubCategory) {
  InsertNotice();
  InsertNotice({{"yz", 0}});  // waiting notices count too
  InsertNotice({{"class2", 2}});
  // It adds to category 1's total of 4 but to neither sub-category checked there. Sub-category 3
  // under category 5 stays at 0, so a sub-count needs both columns to match.
  InsertNotice({{"class2", 3}});  // a sub-category of another category
  InsertNotice({{"class1", 5}, {"class2", 4}});
  const std::string body = Overview();
  EXPECT_TRUE(Has(body, Heading(1, "电脑产品", 4)));
  EXPECT_TRUE(Has(body, Sub(1, 1, "台式电脑", 2)));
  EXPECT_TRUE(Has(body, Sub(1, 2, "笔记本电脑", 1)));
  EXPECT_TRUE(Has(body, Heading(5, "家用电器", 1)));
  EXPECT_TRUE(Has(body, Sub(5, 3, "大家电", 0)));
  EXPECT_TRUE(Has(body, Sub(5, 4, "小家电", 1)));
  EXPECT_TRUE(Has(body, Heading(20, "其他类别", 0)));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CategoryOverview, SubCategoriesFillLinesOfSixPaddedWithEmptyCells) {
  Db().Execute("INSERT INTO class1 (id, class1, paixu) VALUES (30, '七个', 0), (31, '六个', 0), (32, '没有', 0)");
  for (int i = 0; i < 7; ++i)
    Db().Execute("INSERT INTO class2 (class1, class2, paixu) VALUES (30, ?, 0)", {"七" + std::to_string(i)});
  for (int i = 0; i < 6; ++i)
    Db().Execute("INSERT INTO class2 (class1, class2, paixu) VALUES (31, ?, 0)", {"六" + std::to_string(i)});
  const std::string body = Overview();
  const std::string empty_cell = "<td width=\"122\" height=\"25\" align=\"center\"></td>";

  const std::string seven = TableOf(body, 30);
  // Seven sub-categories need two lines of six, which is twelve cells, and so five are left empty.
  EXPECT_EQ(Occurrences(seven, "<tr bgcolor=\"#f7f7f7\">"), 2u);
  EXPECT_EQ(Occurrences(seven, "&dick=2>"), 7u);
  EXPECT_EQ(Occurrences(seven, "align=\"center\"></td>"), 5u);
  EXPECT_TRUE(Has(seven, empty_cell));

  const std::string six = TableOf(body, 31);
  // An exact six must not open a second line or leave padding.
  EXPECT_EQ(Occurrences(six, "<tr bgcolor=\"#f7f7f7\">"), 1u);
  EXPECT_EQ(Occurrences(six, "align=\"center\"></td>"), 0u);

  const std::string none = TableOf(body, 32);
  // TableOf returns an empty string when the heading is missing, and the zero count below would
  // then pass for the wrong reason. The cut starts inside the heading row, after its own <tr.
  EXPECT_FALSE(none.empty());
  EXPECT_EQ(Occurrences(none, "<tr"), 0u);  // the heading row alone
}

TEST_F(CategoryOverview, OrderIsTheTablesNotTheSortNumbers) {
  Db().Execute("UPDATE class1 SET paixu = 100 WHERE id = 20");
  const std::string body = Overview();
  EXPECT_LT(body.find(Heading(1, "电脑产品", 0)), body.find(Heading(20, "其他类别", 0)));
}

TEST_F(CategoryOverview, OwnTitleComesFirstAndNamesAreEscaped) {
  Db().Execute("UPDATE class1 SET class1 = '<b>电脑</b>' WHERE id = 1");
  const std::string body = Overview();
  EXPECT_EQ(body.rfind("<title>澄岭信息网-分类列表</title>\r\n<link href=\"1.CSS\"", 0), 0u);
  EXPECT_TRUE(Has(body, Heading(1, "&lt;b&gt;电脑&lt;/b&gt;", 0)));
}

TEST_F(CategoryOverview, NoCategoriesEndTheAnswerInTheHeader) {
  Db().Execute("DELETE FROM class1");
  const std::string body = Overview();
  // The message has to be the very end of the body, so nothing of the overview may follow it.
  EXPECT_TRUE(body.ends_with("请先添加栏目。"));
  EXPECT_FALSE(Has(body, "images/url/greenback.gif"));
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix::testing

// The directory home: the grid of approved top categories between the two
// columns, and the columns as pages of their own.
#include <gtest/gtest.h>

#include "pages/directory/directory_fixture.h"

namespace tarvenix::testing {
namespace {

// The opening of one grid cell; counting it counts the categories shown.
constexpr std::string_view kCell = "<td width='12%' bgcolor='#F4F4F4' align='center'>";
// Runs on through the blanks after the heading's row, so that the text cut out behind it begins
// exactly where the first category row should.
constexpr std::string_view kGridHeading = "分类导航</span></td>\r\n        </tr>\r\n        ";

class DirectoryHome : public DirectoryTest {
 protected:
  // From the grid's heading to the grid table's end.
  static std::string Grid(const std::string& body) { return Between(body, kGridHeading, "</table>"); }
};

// The seeded top categories number 72, which is 9 × 8, so the last row is full and closed. A
// change to the seed data changes these counts and the first and last cells named below.
TEST_F(DirectoryHome, SeededCategoriesFillNineRowsOfEight) {
  const PageResult r = Get("/index_www.asp").Send();
  const std::string grid = Grid(r.body);
  EXPECT_EQ(Occurrences(grid, kCell), 72u);
  EXPECT_EQ(Occurrences(grid, "<tr>"), 9u);
  EXPECT_EQ(Occurrences(grid, "</tr>"), 9u);
  EXPECT_TRUE(Has(grid, std::string("<tr>") + std::string(kCell) + "<a href='sc.asp?classid=65'>音乐mp3</a></td>"));
  EXPECT_TRUE(Has(r.body, "<a href='sc.asp?classid=568'>安全防护</a></td></tr>      </table>"));
  EXPECT_FALSE(Has(grid, "classid=138"));  // a sub-category
  // Two heads: the header's, then the page's own.
  EXPECT_LT(r.body.find("<title>澄岭信息网-"), r.body.find("<title>澄岭信息网-信息内容</title>"));
  // The footer follows the frame.
  const std::size_t frame_end = r.body.find("</table>\r\n</body>\r\n</html>\r\n", r.body.find("bgcolor=\"#E6E6E6\""));
  // The footer's text is looked for after the end of the frame, whose position is searched from
  // the frame's own colour onwards, because the header before it is a document too.
  EXPECT_LT(frame_end, r.body.find("客户留言"));
  EXPECT_EQ(ErrorLog(), "");
}

// The same row is looked for before and after approval, so `verity` alone makes the difference.
// The name holds tags and quotes and must come out escaped.
TEST_F(DirectoryHome, WaitingTopCategoryAppearsOnceApprovedAndEscaped) {
  const int64_t id = InsertCategory("<b>'新'</b>", 0, 0);
  EXPECT_FALSE(Has(Grid(Get("/index_www.asp").Send().body), "classid=" + std::to_string(id)));
  Db().Execute("UPDATE feilei SET verity = 1 WHERE classid = ?", {id});
  const std::string grid = Grid(Get("/index_www.asp").Send().body);
  // The 73rd cell opens a tenth row and is left open.
  EXPECT_TRUE(Has(grid, "</tr><tr>" + std::string(kCell) + "<a href='sc.asp?classid=" + std::to_string(id) +
                            "'>&lt;b&gt;&#39;新&#39;&lt;/b&gt;</a></td>      "));
  // Ten rows are opened but nine closed: a row gets its end tag with its eighth cell, and the 73rd
  // category is the first of its row.
  EXPECT_EQ(Occurrences(grid, "</tr>"), 9u);
}

// The heading must be followed directly by the table's end, with no empty row. The rest of the
// page and the footer still have to appear.
TEST_F(DirectoryHome, NoApprovedTopCategoryLeavesTheHeadingAlone) {
  Db().Execute("UPDATE feilei SET verity = 0");
  const std::string body = Get("/index_www.asp").Send().body;
  EXPECT_TRUE(Has(body, std::string(kGridHeading) + "      </table>"));
  EXPECT_TRUE(Has(body, "实用酷站"));
  EXPECT_TRUE(Has(body, "客户留言"));
}

// The column is a complete document both ways: the text fetched alone must occur unchanged inside
// the home. Anything that depended on how it was opened would break the last comparison.
TEST_F(DirectoryHome, LeftColumnIsTheSameDocumentAloneAndInside) {
  const std::string left = Get("/left.asp").Query("x", "1").Send().body;
  EXPECT_TRUE(left.starts_with("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\""));
  EXPECT_TRUE(left.ends_with("</table>\r\n</body>\r\n</html>\r\n"));
  for (std::string_view slot : {"www01", "www02", "www03"})
    EXPECT_TRUE(Has(left, "src=\"ads/ad.asp?adid=" + std::string(slot) + "\""));
  // The four numbers add up to 52 options in the whole column.
  EXPECT_EQ(Occurrences(left, "<option value="), 14u + 14u + 14u + 10u);
  EXPECT_TRUE(Has(Get("/index_www.asp").Send().body, left));
  // The second left column is a different one: it has the link to `bianmin.asp` but neither the
  // other's advertisements nor its football entry.
  const std::string left2 = Get("/left2.asp").Send().body;
  EXPECT_TRUE(Has(left2, "href=\"bianmin.asp\""));
  EXPECT_FALSE(Has(left2, "足球世界"));
  EXPECT_FALSE(Has(left2, "ads/ad.asp"));
}

// %27 is an encoded apostrophe. The refusal must come before the page writes anything, so no text
// of header, columns or grid may stand beside the notice.
TEST_F(DirectoryHome, GuardRefusalWritesNeitherHeaderNorColumns) {
  const std::string body = Get("/index_www.asp").RawQuery("x=%27").Send().body;
  EXPECT_TRUE(Has(body, "SQL防注入系统提示你"));
  EXPECT_FALSE(Has(body, "热门搜索"));
  EXPECT_FALSE(Has(body, "名站导航"));
  EXPECT_FALSE(Has(body, "分类导航"));
}

// Opened on its own (typed, kept) the main column is the whole document
// the directory home carries, its grid included.
TEST_F(DirectoryHome, RightColumnIsTheSameDocumentAloneAndInside) {
  // Fetched without the home around it, the column still has to read the categories itself, which
  // the full count of 72 cells shows.
  const std::string right = Get("/right.asp").Send().body;
  EXPECT_TRUE(right.starts_with("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\""));
  EXPECT_TRUE(right.ends_with("</table>\r\n</body>\r\n</html>\r\n"));
  EXPECT_EQ(Occurrences(Grid(right), kCell), 72u);
  EXPECT_TRUE(Has(right, "实用酷站"));
  EXPECT_TRUE(Has(Get("/index_www.asp").Send().body, right));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(DirectoryHome, ThemedRowsLeadToTheirCategories) {
  const std::string body = Get("/index_www.asp").Send().body;
  // Cut out up to the end of its own table, so that rows and pictures elsewhere on the page are
  // not counted.
  const std::string themed = Between(body, "实用酷站", "</table>");
  EXPECT_EQ(Occurrences(themed, "<tr bgcolor=\"#EFFFD6\">"), 23u);
  EXPECT_EQ(Occurrences(themed, "images/url/more.3.gif"), 23u);
  // A sample of the 23 rows; the ids are written into the page's links, not taken from the grid
  // above.
  for (int classid : {124, 138, 229, 102})
    EXPECT_TRUE(Has(themed, "<a href=\"sc.asp?classid=" + std::to_string(classid) + "\"><img"));
  EXPECT_TRUE(Has(body, "src=\"ads/ad.asp?adid=www04\""));
}

}  // namespace
}  // namespace tarvenix::testing

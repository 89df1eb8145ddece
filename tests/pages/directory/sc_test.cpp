// The category page `sc`: heading, sub-category line and the grid of
// approved sites, four to a row; what it refuses to link or run.
#include <gtest/gtest.h>

#include "pages/directory/directory_fixture.h"

namespace tarvenix::testing {
namespace {

// The four hard blanks tell a site's cell from the filler below, which closes at once, so neither
// text is counted as the other.
constexpr std::string_view kSiteCell = "<td width='25%' bgcolor='#F4F4F4' align='left'>&nbsp;&nbsp;&nbsp;&nbsp;";
constexpr std::string_view kEmptyCell = "<td width='25%' bgcolor='#F4F4F4' align='left'></td>";

// Cuts the page down to its site rows. Without that, the rows and links of the heading and of the
// frame would be counted with them.
class CategoryPage : public DirectoryTest {
 protected:
  // Takes text and not a number, so that the caller decides exactly what is sent.
  std::string Show(std::string_view classid) { return Get("/sc.asp").Query("classid", classid).Send().body; }
  static std::string Sites(const std::string& body) {
    return Between(body, "</b></td>\r\n      </tr>\r\n", "    </table></td>");
  }
};

// Five sites need two rows of four: 5 cells with a site and 2 × 4 − 5 = 3 empty ones, so the last
// row is full and both rows are closed.
TEST_F(CategoryPage, FiveApprovedSitesFillARowAndAQuarter) {
  const int64_t category = InsertCategory("<本类>");
  // Inserted as waiting, yet it is expected in the line of sub-categories; that line does not ask
  // for approval as the grid of sites does.
  const int64_t sub = InsertCategory("下级'一'", category, 0, 2);
  for (int n = 1; n <= 5; ++n) InsertSite("站" + std::to_string(n), "http://s" + std::to_string(n) + ".cn/", category);
  InsertSite("待审", "http://wait.cn/", category, 0);
  // Approved, but filed one level down. A category lists its own sites and not those of its
  // sub-categories.
  InsertSite("下级站", "http://sub.cn/", sub);
  const std::string body = Show(std::to_string(category));
  EXPECT_TRUE(Has(body, "&nbsp;<font color=\"#292929\"><b>&lt;本类&gt;</b></font>"));
  EXPECT_TRUE(Has(body, "&nbsp;本类的下级分类:&nbsp;<a href='sc.asp?classid=" + std::to_string(sub) +
                            "'>下级&#39;一&#39;</a>&nbsp;</b>"));
  const std::string sites = Sites(body);
  EXPECT_EQ(Occurrences(sites, kSiteCell), 5u);
  EXPECT_EQ(Occurrences(sites, kEmptyCell), 3u);
  EXPECT_EQ(Occurrences(sites, "<tr>"), 2u);
  EXPECT_EQ(Occurrences(sites, "</tr>"), 2u);
  EXPECT_TRUE(Has(sites, std::string(kSiteCell) + "<a href='http://s1.cn/' target='_blank'>站1</a></td>"));
  EXPECT_TRUE(Has(sites, std::string(kEmptyCell) + std::string(kEmptyCell) + std::string(kEmptyCell) + "</tr>"));
  EXPECT_FALSE(Has(sites, "wait.cn"));
  EXPECT_FALSE(Has(sites, "sub.cn"));
  EXPECT_TRUE(Has(body, "客户留言"));  // the footer
  EXPECT_EQ(ErrorLog(), "");
}

// The two edges of filling up. A count that divides by four must add neither empty cells nor a
// second row, and a category without sites must not open a row at all; its line of sub-categories
// says that there are none.
TEST_F(CategoryPage, FourSitesMakeOneClosedRowAndNoneMakeNoRow) {
  const int64_t four = InsertCategory("四");
  for (int n = 1; n <= 4; ++n) InsertSite("站", "http://a.cn/", four);
  const std::string sites = Sites(Show(std::to_string(four)));
  EXPECT_EQ(Occurrences(sites, "</tr>"), 1u);
  EXPECT_EQ(Occurrences(sites, kEmptyCell), 0u);
  const std::string none = Show(std::to_string(InsertCategory("空")));
  EXPECT_TRUE(Has(none, "&nbsp;本类的下级分类:&nbsp;无下级分类</b>"));
  EXPECT_EQ(Occurrences(Sites(none), "<tr>"), 0u);
}

// The rows go straight into the table, past the address test of the submission form, because the
// page has to cope with whatever is stored.
TEST_F(CategoryPage, StoredAddressesAndTitlesNeverRunAsMarkup) {
  const int64_t category = InsertCategory("站");
  // The quote in the address would end the attribute and start another. Escaped, it stays part of
  // the link.
  InsertSite("引号", "http://a.cn/' onmouseover='alert(1)", category);
  // An address that is not a web address costs the site its link, but the title is still shown as
  // plain text. The next row adds a leading blank and capitals, which must not change that.
  InsertSite("脚本", "javascript:alert(1)", category);
  InsertSite("大写脚本", " JavaScript:alert(2)", category);
  InsertSite("<img src=x onerror=alert(3)>", "http://b.cn/", category);
  const std::string sites = Sites(Show(std::to_string(category)));
  EXPECT_TRUE(Has(sites, "<a href='http://a.cn/&#39; onmouseover=&#39;alert(1)' target='_blank'>引号</a>"));
  EXPECT_FALSE(Has(sites, "' onmouseover"));
  EXPECT_TRUE(Has(sites, std::string(kSiteCell) + "脚本</td>"));
  EXPECT_TRUE(Has(sites, std::string(kSiteCell) + "大写脚本</td>"));
  // Leaves out the first letter, so that both spellings of the scheme are covered by one search.
  EXPECT_FALSE(Has(sites, "avascript:"));
  EXPECT_TRUE(Has(sites, ">&lt;img src=x onerror=alert(3)&gt;</a>"));
}

// Waiting keeps a category out of the home's grid, but its page can still be opened by its id.
TEST_F(CategoryPage, WaitingCategoryOpensLikeAnyOther) {
  const int64_t waiting = InsertCategory("待审类", 0, 0);
  EXPECT_TRUE(Has(Show(std::to_string(waiting)), "<b>待审类</b>"));
}

// Without a usable category (none typed, a slip, one deleted since) the
// visitor is led to the directory's home, where every category is; a slip
// is no failure of the site, so nothing is logged.
constexpr std::string_view kNoClassid = "(absent)";

class CategoryPageWithoutCategory : public CategoryPage, public ::testing::WithParamInterface<std::string_view> {};

// The header's search line must be missing from the body, so the redirect is decided before the
// page begins to write.
TEST_P(CategoryPageWithoutCategory, LeadsToTheDirectoryHomeWithoutALogLine) {
  const PageResult r =
      GetParam() == kNoClassid ? Get("/sc.asp").Send() : Get("/sc.asp").Query("classid", GetParam()).Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "index_www.asp");
  EXPECT_FALSE(Has(r.body, "热门搜索："));
  EXPECT_EQ(ErrorLog(), "");
}

// "065", "65.0" and " 65" all come close to the seeded category 65 and still lead home: the id is
// taken only in its plain form. 9999 is well formed but names no category.
INSTANTIATE_TEST_SUITE_P(Values, CategoryPageWithoutCategory,
                         ::testing::Values(kNoClassid, "abc", "", "9999", "065", "65.0", " 65", "1 or 1=1"));

TEST_F(CategoryPage, ADeletedCategoryLeadsToTheWholeHome) {
  // The id is a real one that has just gone, as in a link kept from before the deletion.
  const int64_t gone = InsertCategory("删了");
  Db().Execute("DELETE FROM feilei WHERE classid = ?", {gone});
  const PageResult r = Get("/sc.asp").Query("classid", std::to_string(gone)).Send();
  ASSERT_EQ(r.status, 302);
  // Follows the redirect by hand. The location is relative, so the slash is put before it, and the
  // page behind it must be complete down to the footer.
  const std::string home = Get("/" + r.location).Send().body;
  EXPECT_TRUE(Has(home, "分类导航"));
  EXPECT_TRUE(Has(home, "客户留言"));  // the footer
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix::testing

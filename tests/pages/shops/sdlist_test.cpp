// The shop directory: the named shops, newest member row first, eight a
// page; the page number's rounding and bounds; labels, cuts and escaping;
// the pager text; the early ends.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "pages/shop/shop_fixture.h"

namespace tarvenix {
namespace {

using shop_testing::Has;
using shop_testing::Text;

// The account names the list links, in the order shown.
std::vector<std::string> Listed(const std::string& body) {
  // The pattern demands the target attribute right after the address, so only links written in
  // that form count as shops. It captures the name as it stands in the link, still URL-encoded.
  static const std::regex link(R"re(href="sdindex\.asp\?username=([^"]*)" target="_blank">)re");
  std::vector<std::string> names;
  for (std::sregex_iterator it(body.begin(), body.end(), link), end; it != end; ++it) names.push_back((*it)[1]);
  return names;
}

class ShopDirectory : public shop_testing::ShopTest {
 protected:
  // Shops s1..s9 (s9 newest), and two members without a shop.
  void NineShops() {
    // The member with an empty shop name is added between s4 and s5, and one without a name at the
    // end. A directory that counted either would show a wrong total or push a shop onto the other
    // page.
    for (int i = 1; i <= 9; ++i) {
      const std::string name = "s" + std::to_string(i);
      InsertMember(name, "pw", {{"sdname", "店" + std::to_string(i)}, {"sdjj", "简介"}, {"name", "张三"}});
      if (i == 4) InsertMember("noshop", "pw", {{"sdname", ""}});
    }
    InsertMember("nullshop", "pw");
  }
  // This sends the page key even for an empty text; a test that wants no key calls Get directly.
  testing::PageResult Page(std::string_view page) { return Get("/sdlist.asp").Query("page", page).Send(); }
};

// Counts down, as the newest shop comes first: Names(9, 2) gives the eight names s9 to s2, and
// Names(1, 1) only s1.
std::vector<std::string> Names(int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i >= to; --i) names.push_back("s" + std::to_string(i));
  return names;
}

// The page shown is kept apart from the page asked for, because numbers out of range and fractions
// end on another page: "-4" shows 1 and "3" shows 2.
struct PageCase {
  const char* page;  // nullptr: no page key
  int first, last;   // shops shown, newest first
  int shown_page;
  friend void PrintTo(const PageCase& c, std::ostream* os) { *os << (c.page ? c.page : "(none)"); }
};

class ShopDirectoryPage : public ShopDirectory, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ShopDirectoryPage, ShowsTheRightEightAndTheirPager) {
  NineShops();
  const testing::PageResult r = GetParam().page ? Page(GetParam().page) : Get("/sdlist.asp").Send();
  EXPECT_EQ(Listed(r.body), Names(GetParam().first, GetParam().last));
  const int x = GetParam().shown_page;
  EXPECT_TRUE(Has(Text(r.body), "共有9条记录 分2页显示/当前第" + std::to_string(x) + "页")) << Text(r.body);
  // The neighbours are plain sums without a limit: page 1 links back to page 0 and page 2 on to
  // page 3. Both still work, since the bounds turn 0 into 1 and 3 into 2.
  EXPECT_TRUE(Has(r.body, "<a href=\"sdlist.asp?page=" + std::to_string(x - 1) + "\">上一页</a> <a href=\"sdlist.asp?page=" +
                              std::to_string(x + 1) + "\">下一页</a> <a href=\"sdlist.asp?page=2\">尾页</a>"));
  EXPECT_TRUE(r.body.ends_with("</BODY></HTML>\r\n"));
  EXPECT_EQ(ErrorLog(), "");
}

// Nine shops at eight a page make 2 pages. "1.5" shows page 2, so a fraction is rounded and not
// cut off, and "2.5" ends on page 2 as well.
INSTANTIATE_TEST_SUITE_P(Pages, ShopDirectoryPage,
                         ::testing::Values(PageCase{nullptr, 9, 2, 1}, PageCase{"1", 9, 2, 1}, PageCase{"0", 9, 2, 1},
                                           PageCase{"-4", 9, 2, 1}, PageCase{"2", 1, 1, 2}, PageCase{"3", 1, 1, 2},
                                           PageCase{"2.5", 1, 1, 2}, PageCase{"1.5", 1, 1, 2}));

TEST_F(ShopDirectory, LabelsCutsAndEscaping) {
  // An empty introduction still gets the three dots, so they do not depend on anything having been
  // cut.
  InsertMember("plain", "pw", {{"sdname", "普通店"}, {"vip", 0}, {"sdjj", ""}});
  // The name has 3 + 25 characters and keeps 20, the tag and 17 n's; the introduction has 3 + 130
  // and keeps 120, the tag and 117 j's. Both are counted before escaping. Flag 2 is labelled as
  // VIP here, although the shop's own banner shows no badge for it.
  InsertMember("gold", "pw", {{"sdname", "<i>" + std::string(25, 'n')}, {"vip", 2}, {"sdjj", "<b>" + std::string(130, 'j')}});
  const testing::PageResult r = Get("/sdlist.asp").Send();
  EXPECT_TRUE(Has(r.body, "[<font color=\"#0000FF\">普通用户</font>]→<a href=\"sdindex.asp?username=plain\""));
  EXPECT_TRUE(Has(r.body, "[<font color=\"#db0000\">贵宾用户</font>]→<a href=\"sdindex.asp?username=gold\" "
                          "target=\"_blank\">&lt;i&gt;" + std::string(17, 'n') + "</a>"));
  EXPECT_TRUE(Has(r.body, ">&lt;b&gt;" + std::string(117, 'j') + "...</td>"));
  EXPECT_TRUE(Has(r.body, "<td height=\"66\" valign=\"top\">...</td>"));
  EXPECT_FALSE(Has(r.body, "<i>"));
}

// With no shops there are 0 pages, and the two requests differ: without a key the pager says page
// 1, while an explicit 1 is brought down to the page count and says page 0.
TEST_F(ShopDirectory, NoShopsAtAll) {
  InsertMember("noshop", "pw", {{"sdname", ""}});
  const testing::PageResult r = Get("/sdlist.asp").Send();
  EXPECT_TRUE(Has(r.body, "该类别中暂无任何信息！"));
  EXPECT_TRUE(Has(Text(r.body), "共有0条记录 分0页显示/当前第1页"));
  EXPECT_TRUE(Has(r.body, "<a href=\"sdlist.asp?page=0\">上一页</a>"));
  EXPECT_TRUE(Has(Text(Page("1").body), "当前第0页"));
  EXPECT_EQ(ErrorLog(), "");
}

// The column heading is still there but neither rows nor pager follow, so the number is only read
// after the heading has been written.
TEST_F(ShopDirectory, PageThatIsNoNumberEndsAfterTheHeadingAndIsLogged) {
  NineShops();
  const testing::PageResult r = Page("abc");
  EXPECT_TRUE(Has(r.body, "发布日期"));
  EXPECT_TRUE(Listed(r.body).empty());
  EXPECT_FALSE(Has(r.body, "共有"));
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  EXPECT_TRUE(ErrorLogEntries()[0].starts_with("\\sdlist: AspClassInit   "));
}

TEST_F(ShopDirectory, NoProvinceEndsInsideTheSearchBand) {
  NineShops();
  // The nine shops are in place, so the early end can only come from the empty province table.
  Db().Execute("DELETE FROM sheng");
  const testing::PageResult r = Get("/sdlist.asp").Send();
  EXPECT_TRUE(r.body.ends_with("请先添加栏目。")) << r.body.substr(r.body.size() - 200);
  EXPECT_TRUE(Listed(r.body).empty());
}

}  // namespace
}  // namespace tarvenix

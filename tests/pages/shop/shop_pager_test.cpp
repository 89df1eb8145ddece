// The shop lists' pager: which of first / previous / next / last are links
// and where they lead, for the current page against the page count.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pages/shop/shop_pager.h"

namespace tarvenix {
namespace {

// The page is given both as a number and as the text of the request. The case "02" shows why: the
// pager must repeat "02" in its sentence, while the links count from the number 2 to 1 and 3.
struct PagerCase {
  int64_t pages;
  double page;
  const char* page_text;
  const char* first;  // the page each entry links, "" for grey text
  const char* previous;
  const char* next;
  const char* last;
  friend void PrintTo(const PagerCase& c, std::ostream* os) { *os << c.page_text << " of " << c.pages; }
};

// Builds one expected entry, a link for a page and grey text for an empty string. The account name
// 张 is expected as %D5%C5, its GBK bytes URL-encoded.
std::string Entry(const char* label, const char* page) {
  return *page ? "<a href=\"?page=" + std::string(page) + "&username=%D5%C5#1\">" + label + "</a>&nbsp;"
               : "<font color=\"#767676\">" + std::string(label) + "</font>&nbsp;";
}

class ShopPager : public ::testing::TestWithParam<PagerCase> {};

TEST_P(ShopPager, EntriesLinkWhereThereIsAPageToGo) {
  const PagerCase& c = GetParam();
  // The two layouts must agree on the wording and on the links, so each case is checked against
  // both.
  for (shop::PagerLayout layout : {shop::PagerLayout::kShowcase, shop::PagerLayout::kList}) {
    const std::string html = shop::ShopPagerHtml(
        {.Allrecord = 12, .Allpage = c.pages, .ThisPage = c.page, .this_page_text = c.page_text, .username = "张"},
        layout);
    EXPECT_NE(html.find("共有<font color=\"#C95100\">12</font>条记录"), std::string::npos);
    EXPECT_NE(html.find("现在是第<font color=\"#C95100\">" + std::string(c.page_text) + "</font>页"), std::string::npos);
    // The four entries are searched as one string, which fixes their order and allows nothing
    // between them.
    const std::string entries = Entry("首页", c.first) + Entry("上一页", c.previous) +
                                Entry("下一页", c.next) + Entry("尾页", c.last);
    EXPECT_NE(html.find(entries), std::string::npos) << html;
  }
}

// Page 5 of 3 leads back to 4, not to 3, since previous is the current number less one; with 2
// pages, next and last lead to the same page.
INSTANTIATE_TEST_SUITE_P(Cases, ShopPager,
                         ::testing::Values(PagerCase{3, 1, "1", "", "", "2", "3"},
                                           PagerCase{3, 2, "2", "1", "1", "3", "3"},
                                           PagerCase{3, 3, "3", "1", "2", "", ""},
                                           PagerCase{3, 5, "5", "1", "4", "", ""},
                                           PagerCase{2, 1, "1", "", "", "2", "2"},
                                           PagerCase{3, 2, "02", "1", "1", "3", "3"}));

}  // namespace
}  // namespace tarvenix

/*
 * Turns the counts in a SearchPager into the footer's HTML and reads the page number back from the
 * query string when one of its links is followed. SearchPagerHtml builds four links through Link,
 * which takes each address from PagerHref.
 */
#include "pages/search/search_pager.h"

#include "platform/host/request.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"

namespace tarvenix::search {
namespace {

std::string Figure(int64_t n) { return "<font color=#db0000>" + std::to_string(n) + "</font>"; }

std::string Link(const SearchPager& pager, std::string_view label, int64_t page) {
  return "<a href=\"" + PagerHref(pager, page) + "\">" + std::string(label) + "</a>";
}

}  // namespace

// The first `page` item decides and later ones are ignored: "page=2&page=5" gives 2. Halves go to
// the even number, so "2.5" gives 2 and "3.5" gives 4.
int64_t QueryPageNumber(const Request& request) {
  for (const auto& [name, value] : request.QueryItems()) {
    if (LCase(name) == "page") return CInt(Variant(value));
  }
  return 0;
}

std::string PagerHref(const SearchPager& pager, int64_t page) {
  // URL-encoded values hold no quote, "<" or "&", so the address needs no
  // further escape inside the quoted attribute.
  std::string href = std::string(pager.address) + "?page=" + std::to_string(page);
  // A key with an empty value is still written, as "&leixing=".
  for (const auto& [key, value] : pager.carried) href += "&" + std::string(key) + "=" + UrlEncode(value);
  return href;
}

// Does no clamping: on page 1 of 3 the links lead to pages 1, 0, 2 and 3.
std::string SearchPagerHtml(const SearchPager& pager) {
  return "    </table>\r\n"
         "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
         "<tr>\r\n"
         "<td width=\"768\"><table width=\"100%\" height=\"32\" border=\"0\" cellpadding=\"0\">\r\n"
         "<tr>\r\n"
         "<td width=\"308\"><strong>&nbsp;共有" +
         Figure(pager.record_count) + "条记录 分" + Figure(pager.page_count) + "页显示/当前第" + Figure(pager.page) +
         "页</strong></td>\r\n"
         "<td width=\"250\" align=\"right\"><strong>分页： " +
         Link(pager, "首页", 1) + " " + Link(pager, "上一页", pager.page - 1) + " " +
         Link(pager, "下一页", pager.page + 1) + " " + Link(pager, "尾页", pager.page_count) +
         "&nbsp;</strong></td>\r\n"
         "</tr>\r\n"
         "</table></td>\r\n"
         "</tr>\r\n"
         "</table>\r\n";
}

}  // namespace tarvenix::search

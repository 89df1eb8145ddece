// The footer under a search page's results: the record and page counts,
// the current page, and the four links 首页 / 上一页 / 下一页 / 尾页 back
// to the same page with the search's keys. The links are always written;
// the page clamps a number outside 1..last when it is followed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvenix {
class Request;
}

namespace tarvenix::search {

// The query string's `page` (the name in any letter case) as a 16-bit whole
// number, rounded half to even; 0 when absent. Anything else throws, as
// CInt does.
int64_t QueryPageNumber(const Request& request);

struct SearchPager {
  std::string_view address;  // "search1.asp"
  int64_t record_count = 0;
  int64_t page_count = 0;
  int64_t page = 0;
  // The keys every link repeats after "page", in order, with their values
  // as the request gave them (URL-encoded in the links).
  std::vector<std::pair<std::string_view, std::string>> carried;
};

// One link's address: "search1.asp?page=2&class1=..." .
std::string PagerHref(const SearchPager& pager, int64_t page);

// From the line that closes the results table to the end of the footer.
std::string SearchPagerHtml(const SearchPager& pager);

}  // namespace tarvenix::search

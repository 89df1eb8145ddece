// The pager under the notice list: the record and page counts, the current
// page, and the links 首页 / 上一页 / 下一页 / 尾页 back to the same list,
// grey where they would lead nowhere.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarvenix::browse {

struct ListPager {
  int64_t Allrecord = 0;
  int64_t Allpage = 0;
  // The current page as requested (shown as it came) and as a number.
  std::string this_page_text = "1";
  double this_page = 1;
  // Query keys that every link repeats after "page", in this order, with
  // their values as the request gave them (URL-encoded by the pager).
  std::vector<std::pair<std::string, std::string>> carried;
};

std::string ListPagerHtml(const ListPager& pager);

}  // namespace tarvenix::browse

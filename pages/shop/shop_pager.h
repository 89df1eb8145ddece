// The pager of a shop's two paged lists (the showcase and the notice list):
// the record and page counts, the current page, and first / previous / next
// / last links back to the same page with `page` and `username`.
#pragma once

#include <cstdint>
#include <string>

namespace tarvenix::shop {

// The two copies differ in their first row and indentation only.
enum class PagerLayout { kShowcase, kList };

struct PagerState {
  int64_t Allrecord = 0;
  int64_t Allpage = 0;
  double ThisPage = 1;          // as a number, for the tests and the links
  std::string this_page_text;   // as the list holds it: "1" or the request's text
  std::string username;         // the trimmed request value
};

std::string ShopPagerHtml(const PagerState& state, PagerLayout layout);

}  // namespace tarvenix::shop

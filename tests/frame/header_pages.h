// Pages that carry each header the way the site's pages do: connection,
// header, the page's own content, footer. Registered in headers_test.cpp.
#pragma once

#include <string_view>

namespace tarvenix::frame_testing {

// What the carrying pages write between the header and the footer.
inline constexpr std::string_view kPageContent = "<!--the page's own content-->";

struct HeaderPage {
  std::string_view header;   // "top", "TOP1", "top2", "top3"
  std::string_view address;  // the test page carrying it
  bool has_search_bar;       // top and top3 read the category tables
};

inline constexpr HeaderPage kHeaderPages[] = {
    {"top", "/test_frame_top.asp", true},
    {"TOP1", "/test_frame_top1.asp", false},
    {"top2", "/test_frame_top2.asp", false},
    {"top3", "/test_frame_top3.asp", true},
};

}  // namespace tarvenix::frame_testing

// The grid cells of the category boxes and the pictures that link each box
// to its category's notice list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvenix {
class Page;
}

namespace tarvenix::home {

// A box's cell over the layout columns first..last and `row_span` rows,
// holding the newest `rows` notices of the top category `class1`.
void WriteBoxCell(Page& page, int64_t class1, int64_t rows, int first, int last, int row_span);

// `picture` linked to the notice list of the top category `class1`; an
// empty target opens it in the same window.
std::string CategoryLink(int64_t class1, std::string_view picture, std::string_view target = "_blank");

}  // namespace tarvenix::home

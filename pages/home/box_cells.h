// The grid cells of the category boxes and the pictures that link each box
// to its category's notice list.
#pragma once

#include <cstdint>
#include <string_view>

#include "pages/home/grid.h"

namespace tarvenix {
class Page;
}

namespace tarvenix::home {

// A box's cell over the layout columns first..last and `row_span` rows,
// holding the newest `rows` notices of the top category `class1`. The
// markup before the box is written first; the cell's end is left in
// `markup` for the band to write on.
void WriteBoxCell(Page& page, grid::Markup& markup, int64_t class1, int64_t rows, int first, int last, int row_span);

// The start of a link to the notice list of the top category `class1`; an
// empty target opens it in the same window. Ends with LinkEnd.
grid::Markup& CategoryLinkStart(grid::Markup& markup, int64_t class1, std::string_view target = "_blank");

}  // namespace tarvenix::home

// The two columns of the directory home, each a whole document of its own
// and, as the pages `left` and `right`, an answer of its own.
//
//   left   fixed link panels, football lists and three advertisement slots
//   right  the grid of approved top categories (reads through `conn`, then
//          closes it), the themed rows, a fourth slot and the portal panel
#pragma once

#include <string>

namespace tarvenix {

class Page;

namespace directory {

// The whole document of `left`: the same bytes wherever it is written.
const std::string& LeftColumn();

}  // namespace directory

namespace fragment {

void left(Page& page);
void right(Page& page);

}  // namespace fragment
}  // namespace tarvenix

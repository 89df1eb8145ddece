// The home page's own fragments, called from its body by qualified name:
//
//   fragment::bbb(*this);   // pin countdown, right after the header
//   fragment::tui(*this);   // picture showcase, in its cell of the grid
//
// Each is a page of its own too (`bbb`, `tui`); run alone they have no
// connection, so their first query fails and is logged.
#pragma once

#include <cstdint>

namespace tarvenix {

class Page;
class Connection;
struct DateTime;

namespace home {

// Lowers the pin days of every pinned notice published before today by the
// calendar days since its publish time, to no fewer than 0, and moves that
// time to `now`. Returns the rows changed.
int64_t CountDownPinDays(Connection& conn, const DateTime& now);

}  // namespace home

namespace fragment {

// The countdown on the page's connection at the current time; none while a
// restore is under way. A failure is the caller's.
void bbb(Page& page);
// The picture showcase as the home page carries it: a statement that fails
// is skipped and the showcase goes on.
void tui(Page& page);

}  // namespace fragment
}  // namespace tarvenix

// One notice of a search page's results as one table row of six cells:
// "[sub-category]→title" with links to the category list and the detail
// page, price, city, relative publish date, deal state and validity. The
// same row on every search page.
//
// Each piece that fails (a sub-category or city that no longer exists, a
// city id that is no number) writes nothing and the row goes on.
#pragma once

namespace tarvenix {
class Recordset;
}  // namespace tarvenix

namespace tarvenix::search {

class SearchPage;

// The row for the current record of `rs` (a row of xinxi, all columns);
// the look-ups run on page.conn. `rs` is not moved.
void WriteResultRow(SearchPage& page, const Recordset& rs);

}  // namespace tarvenix::search

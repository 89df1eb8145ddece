// The two pages that delete one row by its id (admin/delhf, admin/delxinxi):
// a message and a link back to the notice list.
#pragma once

#include <string_view>

namespace tarvenix {

class Page;

namespace admin_notices {

// Deletes the row of `table` whose id is the request's `id`, as it came,
// and answers `message`. An id that is no whole number deletes nothing:
// the answer stops after its first line, and the failure is logged. A
// request that no page of the area sent deletes nothing and is answered
// with the refusal in place of `message`.
void DeleteOneRow(Page& page, std::string_view table, std::string_view message);

}  // namespace admin_notices
}  // namespace tarvenix

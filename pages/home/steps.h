// How the home page's blocks meet a failing statement. Up to the start of
// its latest-notices list a failure ends the page body (logged by the body
// frame); from there to the end every failing statement is skipped and the
// next one runs, so a broken block costs only its own output.
#pragma once

#include <functional>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace tarvenix {
class Page;
}

namespace tarvenix::home {

enum class OnFailure { EndBody, SkipStatement };

// Runs one statement; false when it failed and was skipped.
bool Step(Page& page, OnFailure mode, const std::function<void()>& statement);

// Opens `query` into page.Rs (read only; the blocks only read) and calls
// `write_row` for every row it gives, then closes it. Skipping failures, a
// query that fails gives no rows and a failed end test or move ends the list.
void ForEachRow(Page& page, OnFailure mode, std::string_view query, const Params& params,
                const std::function<void(const Recordset&)>& write_row);
// The same over page.Rs, already open.
void WalkRows(Page& page, OnFailure mode, const std::function<void(const Recordset&)>& write_row);

}  // namespace tarvenix::home

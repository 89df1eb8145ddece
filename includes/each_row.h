// Reading the rows of a list or of the log of list moves one at a time,
// each read told to the thread's read log as the data layer's reads are,
// so that a kept block of a page that read a list is made again when the
// list's rows change.
#pragma once

#include <functional>
#include <string_view>

#include "platform/db/connection.h"

struct sqlite3_stmt;

namespace tarvenix::list_positions {

// Runs a read, giving each row to `row` while it asks for more.
void EachRow(Connection& conn, std::string_view sql, const Params& params,
             const std::function<bool(sqlite3_stmt*)>& row);

}  // namespace tarvenix::list_positions

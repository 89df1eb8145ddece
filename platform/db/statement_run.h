// Running one statement the way Execute or Scalar runs it, on whichever
// handle it was prepared on: the connection's own, or the file's writer
// running it for a connection that waits.
#pragma once

#include <cstdint>

#include "platform/db/connection.h"

namespace tarvenix::db {

enum class StatementUse {
  kExecute,  // every row stepped through (a query's first only); changed rows counted
  kScalar,   // the first column of the first row, empty when there is none
};

struct StatementOutcome {
  int64_t changed_rows = 0;
  Variant first_value;
};

// Binds `params` in order; throws DatabaseError when the statement takes
// another number of values.
void BindAll(sqlite3_stmt* stmt, const Params& params);

// Steps the bound statement as `use` asks; throws DatabaseError with
// SQLite's message when it fails. The caller resets it. `logged`: a read
// whose rows go to the thread's read log (see ReadLog).
StatementOutcome StepStatement(sqlite3_stmt* stmt, StatementUse use, bool logged = false);

}  // namespace tarvenix::db

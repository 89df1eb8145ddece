#include "platform/db/statement_run.h"

#include <sqlite3.h>

#include <string>

#include "platform/db/read_log.h"

namespace tarvenix::db {

void BindAll(sqlite3_stmt* stmt, const Params& params) {
  const int expected = sqlite3_bind_parameter_count(stmt);
  if (expected != static_cast<int>(params.size()))
    throw DatabaseError("the statement takes " + std::to_string(expected) + " values, " +
                        std::to_string(params.size()) + " given");
  for (size_t i = 0; i < params.size(); ++i) BindVariant(stmt, static_cast<int>(i + 1), params[i]);
}

StatementOutcome StepStatement(sqlite3_stmt* stmt, StatementUse use, bool logged) {
  sqlite3* db = sqlite3_db_handle(stmt);
  StatementOutcome outcome;
  int rc;
  if (use == StatementUse::kScalar) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      outcome.first_value = ColumnVariant(stmt, 0);
      // A write (RETURNING) goes on to its end, where SQLite commits it
      // outside a transaction and tells the commit hooks, which count the
      // log's length; a reset would commit it untold, and a commit that
      // failed there would go unseen.
      if (!sqlite3_stmt_readonly(stmt))
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
    }
  } else {
    const int64_t before = sqlite3_total_changes64(db);
    // A query's rows are not wanted here; its first step shows whether it runs.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW && !sqlite3_stmt_readonly(stmt)) {
    }
    outcome.changed_rows = sqlite3_total_changes64(db) - before;
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(db));
  if (logged) {
    // Either way it is stepped no further than its first row.
    if (rc == SQLITE_ROW) {
      ReadLog::Row(stmt);
      ReadLog::Stopped(stmt);
    } else {
      ReadLog::Done(stmt);
    }
  }
  return outcome;
}

}  // namespace tarvenix::db

/*
 * Steps a query row by row through a callback, telling the read log of each row before the
 * callback sees it.
 */
#include "includes/each_row.h"

#include <sqlite3.h>

#include "platform/db/read_log.h"
#include "platform/db/statement_use.h"

namespace tarvenix::list_positions {

void EachRow(Connection& conn, std::string_view sql, const Params& params,
             const std::function<bool(sqlite3_stmt*)>& row) {
  sqlite3_stmt* stmt = conn.Prepare(sql, params);
  db::ResetOnExit reset(stmt);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    db::ReadLog::Row(stmt);
    if (!row(stmt)) {
      db::ReadLog::Stopped(stmt);
      return;
    }
  }
  // An error part way throws here, after earlier rows have already gone to `row`.
  if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(sqlite3_db_handle(stmt)));
  db::ReadLog::Done(stmt);
}

}  // namespace tarvenix::list_positions

#include "platform/db/database_copy.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/db/connection.h"

namespace tarvenix::db {

void CopyDatabase(const std::string& from, const std::string& to) {
  Connection source;
  source.Open(from);
  Connection target;
  if (std::filesystem::exists(to))
    target.Open(to);
  else
    target = OpenForSetup(to);

  sqlite3* destination = target.Handle();
  sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source.Handle(), "main");
  if (backup == nullptr) throw DatabaseError(sqlite3_errmsg(destination));
  // One step copies everything; a busy target is waited for by the
  // target's busy timeout, a few more tries cover a source mid-commit.
  int rc;
  for (int tries = 0; (rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED; ++tries) {
    if (tries == 20) break;
    sqlite3_sleep(100);
  }
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) throw DatabaseError(std::string("database copy failed: ") + sqlite3_errstr(rc));
}

}  // namespace tarvenix::db

#include "platform/db/database_copy.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/db/connection.h"
#include "platform/db/file_writer.h"
#include "platform/db/handle.h"
#include "platform/db/private_file.h"

namespace tarvenix::db {

namespace {

// Every page of `source` into `destination`.
void CopyPages(sqlite3* source, sqlite3* destination) {
  sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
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

}  // namespace

void CopyDatabase(const std::string& from, const std::string& to) {
  Connection source;
  source.Open(from);
  Connection target;
  if (std::filesystem::exists(to)) {
    target.Open(to);
  } else {
    CreatePrivateFile(to);
    target = OpenForSetup(to);
  }
  CopyPages(source.Handle(), target.Handle());
}

void ReplaceLiveDatabase(const std::string& from, const std::string& to) {
  FileIdentity live;
  if (!Identify(to, live)) {
    CopyDatabase(from, to);
    return;
  }
  // A handle of its own on the source: nothing of it stays in a pool.
  struct Source {
    sqlite3* db = nullptr;
    ~Source() { sqlite3_close_v2(db); }
  } source;
  FileIdentity found;
  if (!Identify(from, found)) throw DatabaseError("database copy failed: the source file is missing");
  if (sqlite3_open_v2(from.c_str(), &source.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    throw DatabaseError(std::string("database copy failed: ") + sqlite3_errmsg(source.db));
  sqlite3_busy_timeout(source.db, 5000);

  std::shared_ptr<FileWriter> writer = FileWriterOf(to, live);
  EndThisThreadsSnapshots();
  {
    WriteTurn turn;
    turn.Take(writer->gate());
    CopyPages(source.db, writer->handle().db());
    // Readers in a snapshot of the old content start a new one.
    writer->NoteCommit();
  }
  writer->CheckpointIfDue();
}

}  // namespace tarvenix::db

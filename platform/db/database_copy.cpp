#include "platform/db/database_copy.h"

#include <sqlite3.h>

#include <filesystem>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/file_writer.h"
#include "platform/db/handle.h"
#include "platform/db/private_file.h"
#include "platform/db/write_gate.h"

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

// Pages copied in one turn of the source's writers: a few milliseconds
// they wait, after which their writes go on while the copy does.
constexpr int kPagesPerStep = 1024;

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
  FileIdentity id;
  if (!Identify(source.Path(), id)) throw DatabaseError("database copy failed: the source file is missing");
  // Read from the file's writer handle, a step at a time in the writers'
  // turn: a copy read at once holds its snapshot of the file for as long as
  // it runs, and the log cannot start over meanwhile, however much the
  // site writes. What the site writes between steps is written on that
  // same handle, which SQLite then copies into the target as well: the
  // copy, once done, holds the file as it was at its last step, each
  // transaction whole or not at all.
  std::shared_ptr<FileWriter> writer = FileWriterOf(source.Path(), id);
  sqlite3* destination = target.Handle();
  EndThisThreadsSnapshots();
  // A copy under way is known to the writer's handle: it ends in a turn.
  struct Backup {
    FileWriter& writer;
    sqlite3_backup* copy = nullptr;
    ~Backup() { Finish(); }
    void Finish() {
      if (copy == nullptr) return;
      for (WriteTurn turn;;) {
        try {
          turn.Take(writer.gate());
        } catch (const DatabaseError&) {
          continue;  // the turn comes once the writers are done
        }
        sqlite3_backup_finish(std::exchange(copy, nullptr));
        return;
      }
    }
  } guard{*writer};
  sqlite3_backup*& backup = guard.copy;
  int rc = SQLITE_OK;
  for (int tries = 0; rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED;) {
    if (rc != SQLITE_OK) {
      if (++tries == 20) break;
      sqlite3_sleep(100);
    }
    WriteTurn turn;
    turn.Take(writer->gate());
    if (backup == nullptr) {
      backup = sqlite3_backup_init(destination, "main", writer->handle().db(), "main");
      if (backup == nullptr) throw DatabaseError(sqlite3_errmsg(destination));
    }
    rc = sqlite3_backup_step(backup, kPagesPerStep);
    if (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) continue;
    // Ended while the turn is held: the writer's handle lets go of it.
    sqlite3_backup_finish(backup);
    backup = nullptr;
  }
  guard.Finish();
  if (rc != SQLITE_DONE) throw DatabaseError(std::string("database copy failed: ") + sqlite3_errstr(rc));
  // The copy went through the target's log; in the file, the log is let go.
  sqlite3_wal_checkpoint_v2(destination, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void ReplaceLiveDatabase(const std::string& from, const std::string& to) {
  ReplaceLiveDatabase(to, [&]() -> std::optional<std::string> { return from; });
}

bool ReplaceLiveDatabase(const std::string& to, const std::function<std::optional<std::string>()>& source_of) {
  FileIdentity live;
  if (!Identify(to, live)) {
    // No writer of the file yet: none waits for it.
    const std::optional<std::string> from = source_of();
    if (!from) return false;
    CopyDatabase(*from, to);
    return true;
  }
  std::shared_ptr<FileWriter> writer = FileWriterOf(to, live);
  EndThisThreadsSnapshots();
  {
    WriteTurn turn;
    turn.Take(writer->gate());
    const std::optional<std::string> from = source_of();
    if (!from) return false;
    // A handle of its own on the source: nothing of it stays in a pool.
    struct Source {
      sqlite3* db = nullptr;
      ~Source() { sqlite3_close_v2(db); }
    } source;
    FileIdentity found;
    if (!Identify(*from, found)) throw DatabaseError("database copy failed: the source file is missing");
    if (sqlite3_open_v2(from->c_str(), &source.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      throw DatabaseError(std::string("database copy failed: ") + sqlite3_errmsg(source.db));
    sqlite3_busy_timeout(source.db, 5000);
    sqlite3* live_db = writer->handle().db();
    CopyPages(source.db, live_db);
    // Readers in a snapshot of the old content start a new one.
    writer->NoteCommit();
    if (!writer->FlushInTurn()) throw DatabaseError(std::string("database copy failed: ") + sqlite3_errstr(SQLITE_IOERR_FSYNC));
    // The whole file went through the log: copied back now, and the log
    // cut short, before the writers waiting go on, so that it does not stay
    // the size of the file. Readers in it are waited for (briefly: a page
    // reads for a millisecond or two).
    sqlite3_wal_checkpoint_v2(live_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }
  writer->CheckpointIfDue();
  return true;
}

}  // namespace tarvenix::db

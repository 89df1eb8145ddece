#include "platform/db/database_copy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/file_writer.h"
#include "platform/db/handle.h"
#include "platform/db/private_file.h"
#include "platform/db/write_gate.h"

namespace tarvenix::db {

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

namespace {

// SQLite's files beside a database.
constexpr const char* kLogSuffixes[] = {"-wal", "-shm", "-journal"};

void RemoveWithLogs(const std::string& file) noexcept {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  for (const char* suffix : kLogSuffixes) std::filesystem::remove(file + suffix, ignored);
}

// A handle of its own, never pooled, on an existing file.
struct OwnHandle {
  sqlite3* db = nullptr;
  explicit OwnHandle(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      const std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
      sqlite3_close_v2(db);
      throw DatabaseError("database copy failed: " + message);
    }
    sqlite3_busy_timeout(db, 5000);
  }
  ~OwnHandle() { sqlite3_close_v2(db); }
  OwnHandle(const OwnHandle&) = delete;
  OwnHandle& operator=(const OwnHandle&) = delete;
};

// Writes what the system holds of `path` to disk.
void SyncPath(const std::string& path, bool folder) {
  const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) throw DatabaseError("database copy failed: cannot open " + path);
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced) throw DatabaseError(std::string("database copy failed: ") + sqlite3_errstr(SQLITE_IOERR_FSYNC));
}

// The copy of `from` at `copy`, a new file: false when `from` is no
// database (or not a sound one, as far as copying it tells).
bool MakeCopy(const std::string& from, const std::string& copy) {
  FileIdentity found;
  if (!Identify(from, found)) throw DatabaseError("database copy failed: the source file is missing");
  if (!CreatePrivateFile(copy)) throw DatabaseError("database copy failed: cannot create " + copy);
  const OwnHandle source(from);
  const OwnHandle target(copy);
  sqlite3_backup* backup = sqlite3_backup_init(target.db, "main", source.db, "main");
  if (backup == nullptr) throw DatabaseError(std::string("database copy failed: ") + sqlite3_errmsg(target.db));
  // One step copies everything; a few more tries cover a source that is
  // busy longer than the busy timeout (a writer of the backup file).
  int rc;
  for (int tries = 0; (rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED; ++tries) {
    if (tries == 20) break;
    sqlite3_sleep(100);
  }
  sqlite3_backup_finish(backup);
  if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) return false;
  if (rc != SQLITE_DONE) throw DatabaseError(std::string("database copy failed: ") + sqlite3_errstr(rc));
  return true;
}

// The copy as the site keeps its file: in WAL mode, its log (once closed)
// in the file, everything on disk.
void Settle(const std::string& copy) {
  {
    const OwnHandle handle(copy);
    if (sqlite3_exec(handle.db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
      throw DatabaseError(std::string("database copy failed: ") + sqlite3_errmsg(handle.db));
  }  // the last handle's close copies the log into the file and removes it
  for (const char* suffix : kLogSuffixes) {
    std::error_code ec;
    if (std::filesystem::exists(copy + suffix, ec))
      throw DatabaseError("database copy failed: the copy is still open: " + copy);
  }
  SyncPath(copy, false);
}

// Puts `copy` in the place of `live`, the old file's log and its index
// aside first (see SwappingFiles): afterwards `live` names the copy, with
// no log. Throws DatabaseError with `live` as it was.
void Swap(const std::string& copy, const std::string& live) {
  const std::unique_lock swapping = SwappingFiles();
  std::vector<std::pair<std::string, std::string>> aside;
  const auto put_back = [&]() noexcept {
    for (const auto& [from, to] : aside) ::rename(to.c_str(), from.c_str());
  };
  for (const char* suffix : kLogSuffixes) {
    const std::string file = live + suffix;
    const std::string away = live + ".replaced" + suffix;
    if (::rename(file.c_str(), away.c_str()) == 0) {
      aside.emplace_back(file, away);
    } else if (errno != ENOENT) {
      put_back();
      throw DatabaseError("database copy failed: cannot put aside " + file);
    }
  }
  if (::rename(copy.c_str(), live.c_str()) != 0) {
    put_back();
    throw DatabaseError("database copy failed: cannot put the copy in place of " + live);
  }
}

void RemoveAside(const std::string& live) noexcept {
  std::error_code ignored;
  for (const char* suffix : kLogSuffixes) std::filesystem::remove(live + ".replaced" + suffix, ignored);
}

// The turn, waiting for its holders however often a wait for it ends.
void TakePatiently(WriteTurn& turn, WriteGate& gate, std::chrono::steady_clock::time_point until) {
  for (;;) {
    try {
      turn.Take(gate);
      return;
    } catch (const DatabaseError&) {
      if (std::chrono::steady_clock::now() >= until) throw;
    }
  }
}

}  // namespace

std::string RestoreCopyOf(const std::string& live) { return live + ".restoring"; }

RestoreLeftovers ClearRestoreLeftovers(const std::string& live) {
  RestoreLeftovers done;
  const std::string copy = RestoreCopyOf(live);
  std::error_code ec;
  // The copy's rename is the swap: while the copy is there, the live file
  // is the old one, and a log put aside is its own.
  const bool swapped = !std::filesystem::exists(copy, ec);
  for (const char* suffix : kLogSuffixes) {
    const std::string away = live + ".replaced" + suffix;
    if (!std::filesystem::exists(away, ec)) continue;
    const std::string own = live + suffix;
    if (!swapped && !std::filesystem::exists(own, ec)) {
      // One that cannot go back stays where it is rather than be lost.
      if (::rename(away.c_str(), own.c_str()) == 0) done.put_back.push_back(own);
      continue;
    }
    if (std::filesystem::remove(away, ec)) done.removed.push_back(away);
  }
  if (std::filesystem::remove(copy, ec)) done.removed.push_back(copy);
  for (const char* suffix : kLogSuffixes) {
    if (std::filesystem::remove(copy + suffix, ec)) done.removed.push_back(copy + suffix);
  }
  return done;
}

bool ReplaceLiveDatabase(const std::string& from, const std::string& to,
                         const std::function<bool(const std::string& copy)>& ready) {
  const auto until = std::chrono::steady_clock::now() + kLongestRestoreWait;
  const std::string copy = RestoreCopyOf(to);
  // What a restore cut short left behind.
  RemoveWithLogs(copy);
  RemoveAside(to);
  struct RemoveCopy {
    const std::string& copy;
    ~RemoveCopy() { RemoveWithLogs(copy); }
  } remove_copy{copy};

  FileIdentity live;
  std::shared_ptr<FileWriter> writer;
  struct Replacing {
    FileWriter* writer = nullptr;
    ~Replacing() {
      if (writer) writer->ReplacementEnded();
    }
  } replacing;
  WriteTurn turn;
  if (Identify(to, live)) {
    writer = FileWriterOf(to, live);
    writer->ReplacementBegun();
    replacing.writer = writer.get();
    EndThisThreadsSnapshots();
    TakePatiently(turn, writer->gate(), until);
  }
  if (!MakeCopy(from, copy)) return false;
  if (ready && !ready(copy)) return false;
  Settle(copy);
  FileIdentity next;
  if (!Identify(copy, next)) throw DatabaseError("database copy failed: the copy is missing");
  if (!writer) {
    Swap(copy, to);
    SyncPath(std::filesystem::path(to).parent_path().string(), true);
    return true;
  }
  try {
    writer->LockForReplacement(until);
    writer->ClaimFile(next);
    Swap(copy, to);
  } catch (...) {
    writer->ReplacementAbandoned();
    throw;
  }
  writer->FileReplaced(next);
  // The new name on disk before a write that waited is answered in the
  // file it names.
  SyncPath(std::filesystem::path(to).parent_path().string(), true);
  turn.Release();
  RemoveAside(to);
  return true;
}

}  // namespace tarvenix::db

// One open SQLite handle with its cache of prepared statements, and the
// identity of the file it was opened on.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tarvenix::db {

class FileWriter;
class ReadLog;
class SnapshotsOfThread;

// Which file a handle was opened on; a file removed and created again, or
// replaced by a copy, has another identity.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t birth_ns = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the regular file at `path`; false when there is none.
bool Identify(const std::string& path, FileIdentity& id);

class Handle {
 public:
  // `writer`: what the writers of the file share; null for the shared
  // writer handle itself.
  Handle(sqlite3* db, FileIdentity identity, std::shared_ptr<FileWriter> writer);
  ~Handle();
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  sqlite3* db() const { return db_; }
  const FileIdentity& identity() const { return identity_; }
  // The file's writer: its write turn and the handle every write runs on.
  FileWriter& writer() const { return *writer_; }
  // Another file has taken the place of the one this handle opened (a
  // restore): the handle still reads the old one, which is the database no
  // longer, and nothing is to be written on it.
  bool Replaced() const;

  // The prepared statement for `sql`, from the cache or newly prepared;
  // reset and without bindings. Throws DatabaseError.
  sqlite3_stmt* Statement(std::string_view sql) { return Prepared(sql).stmt; }
  struct PreparedStatement {
    sqlite3_stmt* stmt;
    // It touches what this handle alone has: its temporary tables,
    // attached files or settings (PRAGMA). It must run here, not on
    // another handle of the same file.
    bool handle_local;
    // It does nothing but read and change rows (INSERT, UPDATE, DELETE),
    // so it can share a transaction with other such statements.
    bool changes_rows_only;
    // It only reads the file's own tables, so it can share a read
    // transaction with the connection's other reads.
    bool reads_only;
  };
  PreparedStatement Prepared(std::string_view sql);

  // What SQLite's authorizer is told of while a statement is prepared.
  struct Seen {
    bool handle_local = false;
    bool row_change = false;
    bool anything_else = false;
  };
  // A write the file's writer ran for this handle's connection, with what
  // SQLite counted for it there: SQL's changes(), total_changes() and
  // last_insert_rowid() on this handle answer as if it had run here.
  void NoteWriteElsewhere(int64_t changes, int64_t total_changes, int64_t last_insert_id);
  // A write ran on this handle itself: changes() is SQLite's own again.
  void NoteWriteHere() { last_write_elsewhere_ = false; }
  int64_t Changes() const;
  int64_t TotalChanges() const;

  // A connection's reads outside a transaction share one read transaction
  // of this handle: SQLite then takes its locks, looks at the log and
  // checks its page cache once for them all instead of once a statement.
  // Whatever this process commits to the file ends it before the next
  // read, so every read still sees every write of the process done before
  // it, as it would alone. Before a statement that only reads (outside a
  // transaction of the connection's own, where it does nothing).
  void ReadInSnapshot();
  // Before anything but a read, and when the connection is done.
  void EndSnapshot() noexcept;

  // What pages make from the file's tables alone (blocks of an answer),
  // kept on the handle while the file stays as it is, so the next
  // connection on it need not read and build them again.
  struct Derived {
    std::string bytes;
    std::string aside;                    // what its maker wants back with it
    std::shared_ptr<const void> object;  // or what it made, when no text
    // The reads it was made from, when they can be made again: it then
    // outlives changes to the file that leave their rows as they were.
    std::shared_ptr<const ReadLog> reads;
  };
  // The state of the file as this handle reads it now, beginning the
  // connection's read snapshot: the same number while no one, in this
  // process or another, has changed the file. None when it cannot be told
  // (no snapshot), or when this handle has run statements that change what
  // it alone sees (pragmas, attachments, temporary tables).
  std::optional<uint64_t> FileVersion();
  // What was kept under `key` while the file was at `version`; null when
  // nothing, or when the file has changed since.
  const Derived* FindDerived(std::string_view key, uint64_t version) const;
  // What was kept under `key` at an earlier version, with the reads it was
  // made from; null when nothing (what could not be checked is let go).
  const Derived* FindEarlier(std::string_view key);
  // What FindEarlier gave, now found good at `version` (its reads gave the
  // same rows again); null when it is gone or the file changed again.
  const Derived* Renew(std::string_view key, uint64_t version);
  // What FindEarlier gave, found made from rows the file no longer holds.
  void Forget(std::string_view key);
  // Keeps `made` under `key` when the file is still at `version`; what is
  // kept is bounded: past the bound what was used longest ago goes.
  void KeepDerived(std::string_view key, uint64_t version, Derived made);
  // Whether `key` is among the last few hundred keys asked of this handle
  // this way (by blocks not found kept); it is one of them from now on.
  bool AskedBefore(std::string_view key);

  // Makes the handle as good as new for the next connection: statements
  // reset, bindings cleared, an open transaction rolled back. False when
  // the handle cannot be made clean (it is then closed, not reused).
  bool Reset();
  // Every statement reset and its bindings cleared; a transaction stays.
  void ResetStatements() noexcept;

 private:
  void DropIdleStatements();
  void DropDerived();
  // Off the list of the thread that began its snapshot.
  void LeaveThreadsSnapshots() noexcept;
  static int NoteCommit(void* handle, sqlite3* db, const char* database, int frames);
  struct Kept;
  using KeptMap = std::map<std::string, Kept, std::less<>>;
  // Least recently used first.
  using UseOrder = std::list<KeptMap::iterator>;
  struct Kept {
    Derived made;
    uint64_t version;  // the file's when it was made or last found good
    size_t bytes;
    UseOrder::iterator use;
  };
  void Erase(KeptMap::iterator kept);
  void Used(const Kept& kept) const { use_order_.splice(use_order_.end(), use_order_, kept.use); }
  // Steps a statement of the handle's own, outside the cache (which may
  // drop statements a caller still holds), preparing it the first time.
  // With `first_value`, the statement gives a row, whose first column is
  // put there.
  bool StepOwn(sqlite3_stmt*& stmt, const char* sql, int* first_value = nullptr) noexcept;

  sqlite3* db_;
  FileIdentity identity_;
  std::shared_ptr<FileWriter> writer_;
  uint64_t replacements_at_open_ = 0;  // the writer's, when the handle was opened
  std::map<std::string, PreparedStatement, std::less<>> statements_;
  Seen seen_;
  int64_t changes_elsewhere_ = 0;       // rows, over the handle's life
  int64_t last_changes_elsewhere_ = 0;  // of the last write run elsewhere
  bool last_write_elsewhere_ = false;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  bool snapshot_ = false;
  uint64_t snapshot_commits_ = 0;  // the file's commits in this process when it began
  std::shared_ptr<SnapshotsOfThread> snapshot_thread_;  // of the thread that began it
  sqlite3_stmt* version_probe_ = nullptr;
  bool version_known_ = false;  // in this snapshot
  bool local_state_ = false;    // it has prepared a statement of the handle's own state
  std::optional<unsigned> data_version_;  // SQLite's, when last looked at
  std::optional<int> schema_version_;     // the file's, when last looked at
  uint64_t file_version_ = 0;             // drawn anew whenever either changed
  KeptMap derived_;
  // Finding a block marks it used; a const look-up still moves it here.
  mutable UseOrder use_order_;
  size_t derived_bytes_ = 0;
  // The keys' hashes, each in the slot its hash picks.
  std::array<size_t, 256> asked_{};
};

// Ends every read snapshot the handles of the calling thread hold. A thread
// does so before it waits at a file's write gate: a snapshot keeps the part
// of the log it reads from being copied back and the log from starting
// over, and the writers' turn may be held meanwhile to let the log start
// over once the readers in it are done. Every read after a commit of the
// process begins a snapshot anew anyway.
void EndThisThreadsSnapshots() noexcept;

// Opens `path` with the settings every handle of the site uses (write-ahead
// log, busy timeout, synchronous as the DatabaseSynchronous setting says:
// FULL unless NORMAL is chosen), for use on one thread at a time.
// Throws DatabaseError.
sqlite3* OpenConfigured(const std::string& path, int flags);

// A database file put in the place of another under its name (a restore)
// comes without the old file's log: the old "-wal" and "-shm" files go
// aside first, while the handles open on the old file keep reading them.
// A handle opened by the name between those two steps would take the old
// file with a log of nothing, and one opened on the new file with the old
// log still there would read the old file's log into it. So whoever
// opens a database file by its name, and reads its log, holds
// OpeningFiles() meanwhile (OpenConfigured does), and the swap holds
// SwappingFiles(). Opens are rare (handles are pooled); the swap is short.
std::shared_lock<std::shared_mutex> OpeningFiles();
std::unique_lock<std::shared_mutex> SwappingFiles();

}  // namespace tarvenix::db

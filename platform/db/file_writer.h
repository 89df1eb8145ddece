// What the writers of one database file share within the process: the gate
// at which they take turns, and the one handle every write runs on.
//
// In WAL mode SQLite drops a handle's whole page cache whenever another
// handle has committed. With each thread writing on its own handles, every
// write found its handle's cache cold and read its B-tree path again while
// the others waited for the turn; with every write on one handle, no other
// handle of the process commits, and the writer's cache stays warm from one
// write to the next. Reads outside a transaction stay on the per-thread
// handles and run in parallel.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <cstdint>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/handle.h"
#include "platform/db/log_checkpointer.h"
#include "platform/db/statement_run.h"
#include "platform/db/write_gate.h"

struct sqlite3_file;

namespace tarvenix::db {

// One statement that only changes rows, run on the writer for the
// connection that waits for it.
struct QueuedStatement : QueuedWrite {
  QueuedStatement(std::string_view sql, const Params& params, StatementUse use, int64_t last_insert_id)
      : sql(sql), params(params), use(use), last_insert_id_before(last_insert_id) {}

  std::string_view sql;
  const Params& params;
  StatementUse use;
  // The connection's own rowid of its last insert, before and after.
  int64_t last_insert_id_before;
  int64_t last_insert_id_after = 0;
  // What SQLite counted for it on the writer, once it was stepped there.
  bool stepped = false;
  int64_t changes = 0;
  int64_t total_changes = 0;
  StatementOutcome outcome;
  std::optional<std::string> error;  // SQLite's message when it failed
};

class FileWriter : public std::enable_shared_from_this<FileWriter> {
 public:
  FileWriter(std::string path, FileIdentity identity);
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  WriteGate& gate() { return gate_; }
  // The handle writes run on; only for the holder of the turn. Opened at
  // the first write. Throws DatabaseError when the file at the path is no
  // longer the one this writer is for (removed or replaced meanwhile).
  Handle& handle();

  // Runs `statement` on the writer, together with whatever else is queued
  // when this caller gets the turn, or waits while the holder of the turn
  // runs it. Its outcome, or its failure, is in `statement` afterwards,
  // once the batch it ran in is committed; throws the DatabaseError of a
  // busy file when the turn does not come.
  void Run(QueuedStatement& statement);

  // For the holder of a turn taken with WriteTurn::Join: opens the batch's
  // transaction when none is open, then the caller's own savepoint in it.
  // Throws DatabaseError.
  void BeginInBatch();
  // Ends the caller's savepoint: its work kept in the batch, or undone.
  // The error when what was to be kept could not be.
  std::optional<std::string> EndInBatch(bool keep) noexcept;
  // Gives up the caller's turn once its work is in the batch: hands the
  // batch on with the turn when a writer waits and the batch has room,
  // otherwise commits it. Returns once the batch the caller's work is in
  // has been committed: the error when it was not. `visible`, when given,
  // is told as soon as the batch's commit is seen by the file's readers
  // (true) or was undone (false), before it is on disk. With `seen_only`,
  // a caller told `visible` whose batch held its own work alone returns
  // then, without its flush: the next flush of the file takes it along.
  std::optional<std::string> FinishTurn(WriteTurn& turn, const std::function<void(bool)>* visible = nullptr,
                                        bool seen_only = false) noexcept;
  // Commits the open batch, if any, and answers everyone in it. For the
  // holder of the turn.
  void CommitBatch() noexcept;
  // For the holder of the turn, after a commit on the writer outside a
  // batch: waits until every commit so far is on disk. False when the
  // disk failed.
  bool FlushInTurn() noexcept;

  // Has the log copied into the file once it has grown long enough.
  // Called by whoever has just given up a turn in which the writer
  // committed: the copying and its flushes to disk keep no writer waiting,
  // as SQLite's own checkpoint after a commit, inside the turn, did, and
  // no page either, since they run on a thread of their own.
  void CheckpointIfDue() noexcept { log_.CheckpointIfDue(); }

  // Commits to the file by the handles of this process so far, each
  // counted once it is visible to readers.
  uint64_t Commits() const { return commits_.load(std::memory_order_acquire); }
  void NoteCommit() { commits_.fetch_add(1, std::memory_order_release); }

  // Putting another file in the place of this writer's file under its
  // name (a restore), in steps, all by the holder of the turn, which is
  // held from the first to the last. The writer, its gate and the writes
  // waiting at it stay; they write to the new file.
  //
  // Takes SQLite's write lock of the file on the writer's handle, waiting
  // until `until` for writers of other processes, so that none is left
  // writing to the old file. Throws DatabaseError.
  void LockForReplacement(std::chrono::steady_clock::time_point until);
  // The file that is to take the place, `next`, becomes this writer's
  // too. Throws DatabaseError when another writer is for it already.
  void ClaimFile(const FileIdentity& next);
  // Once it has taken the place: what was committed is on disk, the
  // writer's handle on the old file is closed and the next write opens
  // the new one; the handles on the old file are Replaced().
  void FileReplaced(const FileIdentity& next) noexcept;
  // When it could not: the lock is let go, and the writer stays as it was.
  void ReplacementAbandoned() noexcept;
  // How many times the file was replaced.
  uint64_t Replacements() const { return replacements_.load(std::memory_order_acquire); }
  // Between these a restore waits for the turn or holds it to copy and
  // check the file that is to take this one's place: seconds, or a minute
  // on a large site. A write that can as well be left to a later request
  // asks BeingReplaced(), rather than wait for it.
  void ReplacementBegun() noexcept { replacing_.fetch_add(1, std::memory_order_acq_rel); }
  void ReplacementEnded() noexcept { replacing_.fetch_sub(1, std::memory_order_acq_rel); }
  bool BeingReplaced() const noexcept { return replacing_.load(std::memory_order_acquire) > 0; }

 private:
  static int NoteLogFrames(void* writer, sqlite3* db, const char* database, int frames);
  // How the writers of a batch learn its end.
  struct BatchEnd {
    std::mutex mutex;
    std::condition_variable ended_signal;
    bool committed = false;  // its COMMIT ran (or it was undone): readers see the outcome
    bool undone = false;
    bool ended = false;      // on disk too, and answered
    std::optional<std::string> error;
  };
  // Opens the batch's transaction when none is open; false when it cannot.
  bool OpenBatch();
  bool BatchHasRoom() const;
  // One after the other in the batch: each has the outcome it would have
  // had alone, and the failure of one is its own.
  void RunInBatch(const std::vector<QueuedWrite*>& writes);
  // A batch over, to be answered.
  struct EndedBatch {
    std::vector<QueuedWrite*> statements;
    std::shared_ptr<BatchEnd> end;
    std::optional<std::string> error;
    uint64_t commits = 0;         // the log's commits once it was committed
    sqlite3_file* log = nullptr;  // the file's log, to flush
  };
  // In the turn: the batch is over, committed (no error) or lost. Its
  // single statements lost with it run again, each alone; its
  // transactions are told the error.
  EndedBatch TakeEndedBatch(std::optional<std::string> error) noexcept;
  // In the turn or after it: once what the batch committed is on disk,
  // everyone in it is answered.
  void Answer(EndedBatch ended) noexcept;
  void EndBatch(std::optional<std::string> error) noexcept { Answer(TakeEndedBatch(std::move(error))); }
  // Waits until the file's commits up to `commits` are on disk: the log
  // flushed once for every commit made before the flush began. For the
  // writer, which commits without waiting for the disk when the file is
  // to be FULL (see handle()).
  bool Flush(uint64_t commits, sqlite3_file* log) noexcept;
  // The writer's log; for the holder of the turn.
  sqlite3_file* LogFile() noexcept;
  // The statement on the writer; false (with the error in `statement`)
  // when it failed. Outside a transaction, it is one of its own.
  bool RunOne(QueuedStatement& statement);
  bool Exec(const char* sql);

  const std::string path_;
  FileIdentity identity_;  // changed only in the turn, by FileReplaced
  WriteGate gate_;
  std::unique_ptr<Handle> handle_;
  std::atomic<uint64_t> commits_{0};
  std::atomic<uint64_t> replacements_{0};
  std::atomic<int> replacing_{0};  // restores under way
  // The batch: the transaction left open on the writer, for the holder of
  // the turn only.
  bool batch_open_ = false;
  std::chrono::steady_clock::time_point batch_began_;
  int64_t batch_changes_before_ = 0;  // the writer's total changes when it began
  size_t batch_members_ = 0;
  std::vector<QueuedWrite*> batch_statements_;  // waiting for its commit
  std::shared_ptr<BatchEnd> batch_end_;          // for its transactions
  std::shared_ptr<BatchEnd> holders_batch_;      // the batch the holder's own work is in
  // The writer commits with synchronous NORMAL and flushes the log itself,
  // outside the turn, when the file is to be FULL.
  bool flush_commits_ = false;
  std::mutex flush_mutex_;
  // Commits that wrote to the log (counted by SQLite's hook), and those of
  // them on disk (under flush_mutex_): a batch that wrote nothing waits
  // for no flush.
  std::atomic<uint64_t> log_commits_{0};
  uint64_t flushed_commits_ = 0;

  // After the gate: it stops, and gives up any turn, before the gate goes.
  LogCheckpointer log_{path_, identity_, gate_};
};

// The batches the writers of this process ended so far, and the writes
// they held: how many writes one flush to disk served.
struct BatchFigures {
  uint64_t batches = 0;
  uint64_t writes = 0;
};
BatchFigures BatchesSoFar();

// The writer of the file with that identity, shared by every handle on it
// for as long as any of them is open.
std::shared_ptr<FileWriter> FileWriterOf(const std::string& path, const FileIdentity& identity);

}  // namespace tarvenix::db

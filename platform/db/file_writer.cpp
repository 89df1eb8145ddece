#include "platform/db/file_writer.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/statement_use.h"

namespace tarvenix::db {
namespace {

// Enough to let one commit serve every thread's write under a full load,
// few enough that the holder's own request is not kept long.
constexpr size_t kMostWritesTogether = 64;
// A batch takes writers in until it holds this many, or until it has been
// open this long: the first writer in it waits no longer than that, and
// the disk's flush, for its answer.
constexpr size_t kMostInBatch = 64;
constexpr auto kLongestBatch = std::chrono::milliseconds(2);
constexpr const char* kSavepoint = "SAVEPOINT page_transaction";
constexpr const char* kReleaseSavepoint = "RELEASE page_transaction";
constexpr const char* kUndoSavepoint = "ROLLBACK TO page_transaction";

std::atomic<uint64_t> batches_ended{0};
std::atomic<uint64_t> writes_in_batches{0};

QueuedStatement& StatementOf(QueuedWrite* write) { return *static_cast<QueuedStatement*>(write); }

}  // namespace

FileWriter::FileWriter(std::string path, FileIdentity identity) : path_(std::move(path)), identity_(identity) {
  gate_.SetBatchCloser([this] { CommitBatch(); });
}

FileWriter::~FileWriter() = default;

Handle& FileWriter::handle() {
  if (handle_) return *handle_;
  auto handle = std::make_unique<Handle>(OpenConfigured(path_, SQLITE_OPEN_READWRITE), identity_, nullptr);
  // Reads by path, as the handles of the connections did; only the file
  // they opened may take their writes.
  FileIdentity opened;
  if (!Identify(path_, opened) || !(opened == identity_))
    throw DatabaseError("the database file was removed or replaced while open: " + path_);
  // Its commits no longer end in a checkpoint of SQLite's own.
  sqlite3_wal_hook(handle->db(), NoteLogFrames, this);
  // FULL would have every commit wait for the disk inside the turn, and
  // every writer behind it wait too. The writer commits without waiting
  // and flushes the log once the turn is given up, before anyone in the
  // batch is answered: the log on disk then holds the commit, as FULL
  // would have it, while the next batch is being written.
  sqlite3_stmt* mode = nullptr;
  if (sqlite3_prepare_v2(handle->db(), "PRAGMA synchronous", -1, &mode, nullptr) == SQLITE_OK &&
      sqlite3_step(mode) == SQLITE_ROW && sqlite3_column_int(mode, 0) >= 2) {
    sqlite3_finalize(mode);
    mode = nullptr;
    if (sqlite3_exec(handle->db(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
      throw DatabaseError(std::string("synchronous: ") + sqlite3_errmsg(handle->db()));
    flush_commits_ = true;
  }
  sqlite3_finalize(mode);
  handle_ = std::move(handle);
  return *handle_;
}

int FileWriter::NoteLogFrames(void* writer, sqlite3*, const char*, int frames) {
  static_cast<FileWriter*>(writer)->log_commits_.fetch_add(1, std::memory_order_relaxed);
  static_cast<FileWriter*>(writer)->log_.NoteLogFrames(frames);
  return SQLITE_OK;
}

void FileWriter::Run(QueuedStatement& statement) {
  std::vector<QueuedWrite*> writes;
  writes.reserve(kMostWritesTogether);
  EndThisThreadsSnapshots();
  switch (gate_.Queue(statement)) {
    case WriteGate::Queued::kDone:
      return;
    case WriteGate::Queued::kTimedOut:
      throw DatabaseError(sqlite3_errstr(SQLITE_BUSY));
    case WriteGate::Queued::kTurn:
      break;
  }
  WriteTurn turn;
  turn.Adopt(gate_);
  // What is queued, this caller's statement among it; then, while more
  // keeps coming and the batch has room, a few rounds more: waking a
  // thread to take the turn over costs more than the writes of a round.
  bool own_run = false;
  for (;;) {
    gate_.TakeQueued(kMostWritesTogether, writes);
    RunInBatch(writes);
    own_run = own_run || std::find(writes.begin(), writes.end(), &statement) != writes.end();
    if (own_run && (!BatchHasRoom() || gate_.WaitingWrites() == 0)) break;
  }
  // Its outcome, a failed commit's included, is in `statement` by then.
  FinishTurn(turn);
}

bool FileWriter::OpenBatch() {
  if (batch_open_) return true;
  if (!Exec("BEGIN IMMEDIATE")) return false;
  batch_open_ = true;
  batch_began_ = std::chrono::steady_clock::now();
  batch_changes_before_ = sqlite3_total_changes64(handle_->db());
  batch_members_ = 0;
  batch_end_ = std::make_shared<BatchEnd>();
  return true;
}

bool FileWriter::BatchHasRoom() const {
  return batch_open_ && batch_members_ < kMostInBatch &&
         std::chrono::steady_clock::now() - batch_began_ < kLongestBatch;
}

void FileWriter::RunInBatch(const std::vector<QueuedWrite*>& writes) {
  for (QueuedWrite* write : writes) {
    QueuedStatement& statement = StatementOf(write);
    if (!OpenBatch()) {
      // The file is busy for another process: alone, then, and done.
      RunOne(statement);
      NoteCommit();
      if (!FlushInTurn()) statement.error = sqlite3_errstr(SQLITE_IOERR_FSYNC);
      gate_.Finish({write}, nullptr);
      continue;
    }
    if (statement.wake == nullptr) holders_batch_ = batch_end_;  // the holder's own
    ++batch_members_;
    batch_statements_.push_back(write);
    if (RunOne(statement) || !sqlite3_get_autocommit(handle_->db())) continue;
    // Its failure ended the whole transaction (ROLLBACK conflict clause,
    // a full disk): what ran before it in the batch is undone.
    EndBatch(statement.error);
  }
}

void FileWriter::BeginInBatch() {
  if (!OpenBatch()) {
    // What SQLite said, as BEGIN IMMEDIATE on the page's connection would.
    throw DatabaseError(handle_ ? sqlite3_errmsg(handle_->db()) : sqlite3_errstr(SQLITE_CANTOPEN));
  }
  if (!Exec(kSavepoint)) {
    const std::string error = sqlite3_errmsg(handle_->db());
    if (sqlite3_get_autocommit(handle_->db())) EndBatch(error);
    throw DatabaseError(error);
  }
  ++batch_members_;
  holders_batch_ = batch_end_;
}

std::optional<std::string> FileWriter::EndInBatch(bool keep) noexcept {
  if (!batch_open_ || !holders_batch_ || holders_batch_ != batch_end_) return std::nullopt;
  sqlite3* db = handle_->db();
  std::optional<std::string> error;
  if (!sqlite3_get_autocommit(db)) {
    if (keep && Exec(kReleaseSavepoint)) return std::nullopt;
    if (keep) error = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db) && Exec(kUndoSavepoint) && Exec(kReleaseSavepoint)) return error;
  }
  // SQLite ended the transaction on an error of the caller's: the whole
  // batch is gone with it.
  const std::string lost = error.value_or("the transaction was rolled back");
  if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK");
  EndBatch(lost);
  return keep ? std::optional<std::string>(lost) : std::nullopt;
}

std::optional<std::string> FileWriter::FinishTurn(WriteTurn& turn, const std::function<void(bool)>* visible,
                                                  bool seen_only) noexcept {
  const std::shared_ptr<BatchEnd> own = std::exchange(holders_batch_, nullptr);
  // A batch that changed nothing has nothing to wait for the disk with.
  const bool changed = batch_open_ && sqlite3_total_changes64(handle_->db()) != batch_changes_before_;
  // A writer whose readers wait until its commit is seen commits in its own
  // turn: handed on, the commit would come only after the next writer's work.
  if (own && changed && visible == nullptr && BatchHasRoom() && turn.HandOn()) {
    std::unique_lock lock(own->mutex);
    if (visible != nullptr) {
      // Told once the holder's COMMIT has run, before its flush.
      own->ended_signal.wait(lock, [&] { return own->committed; });
      const bool kept = !own->undone;
      lock.unlock();
      (*visible)(kept);
      lock.lock();
    }
    own->ended_signal.wait(lock, [&] { return own->ended; });
    return own->error;
  }
  // Committed in the turn, flushed to disk and answered after it.
  EndedBatch ended;
  // No one else's work in the batch waits for its flush.
  const bool alone = batch_members_ <= 1 && batch_statements_.empty();
  if (batch_open_) {
    if (Exec("COMMIT")) {
      ended = TakeEndedBatch(std::nullopt);
    } else {
      const std::string error = sqlite3_errmsg(handle_->db());
      if (!sqlite3_get_autocommit(handle_->db())) Exec("ROLLBACK");
      ended = TakeEndedBatch(error);
    }
  }
  turn.Release();
  if (visible != nullptr) {
    bool kept = true;
    if (own) {
      std::lock_guard lock(own->mutex);
      kept = !own->undone;
    }
    (*visible)(kept);  // committed, not yet flushed
  }
  if (seen_only && visible != nullptr && alone && own && ended.end == own) {
    std::lock_guard lock(own->mutex);
    own->ended = true;
    own->error = std::move(ended.error);
  } else {
    Answer(std::move(ended));
  }
  CheckpointIfDue();
  if (!own) return std::nullopt;
  std::lock_guard lock(own->mutex);
  return own->error;
}

void FileWriter::CommitBatch() noexcept {
  if (!batch_open_) return;
  if (Exec("COMMIT")) {
    EndBatch(std::nullopt);
    return;
  }
  const std::string error = sqlite3_errmsg(handle_->db());
  if (!sqlite3_get_autocommit(handle_->db())) Exec("ROLLBACK");
  EndBatch(error);
}

FileWriter::EndedBatch FileWriter::TakeEndedBatch(std::optional<std::string> error) noexcept {
  EndedBatch ended;
  batch_open_ = false;
  batches_ended.fetch_add(1, std::memory_order_relaxed);
  writes_in_batches.fetch_add(batch_members_, std::memory_order_relaxed);
  batch_members_ = 0;
  ended.statements = std::move(batch_statements_);
  batch_statements_.clear();
  ended.end = std::move(batch_end_);
  if (error) {
    // A single statement can be run again, alone, and told what it would
    // have been told; a page's transaction cannot.
    for (QueuedWrite* write : ended.statements) RunOne(StatementOf(write));
  }
  // Before anyone waiting is told. Every commit on the writer is counted
  // by whoever ran it, once for all it committed, not by SQLite's hook.
  NoteCommit();
  if (ended.end) {
    std::lock_guard lock(ended.end->mutex);
    ended.end->committed = true;
    ended.end->undone = error.has_value();
    ended.end->ended_signal.notify_all();
  }
  ended.error = std::move(error);
  ended.commits = log_commits_.load(std::memory_order_relaxed);
  ended.log = LogFile();
  return ended;
}

void FileWriter::Answer(EndedBatch ended) noexcept {
  if (!ended.end && ended.statements.empty()) return;
  if (!Flush(ended.commits, ended.log)) {
    const char* failed = sqlite3_errstr(SQLITE_IOERR_FSYNC);
    if (!ended.error) ended.error = failed;
    for (QueuedWrite* write : ended.statements) StatementOf(write).error = failed;
  }
  gate_.Finish(ended.statements, nullptr);
  if (ended.end) {
    std::lock_guard lock(ended.end->mutex);
    ended.end->ended = true;
    ended.end->error = std::move(ended.error);
    ended.end->ended_signal.notify_all();
  }
}

sqlite3_file* FileWriter::LogFile() noexcept {
  if (!flush_commits_ || !handle_) return nullptr;
  sqlite3_file* log = nullptr;
  if (sqlite3_file_control(handle_->db(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK ||
      log == nullptr || log->pMethods == nullptr)
    return nullptr;
  return log;
}

bool FileWriter::Flush(uint64_t commits, sqlite3_file* log) noexcept {
  if (!flush_commits_) return true;
  std::lock_guard lock(flush_mutex_);
  if (flushed_commits_ >= commits) return true;  // a flush begun since has taken it along
  // Everything counted by now is in the log already.
  const uint64_t counted = log_commits_.load(std::memory_order_relaxed);
  if (log == nullptr || log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) != SQLITE_OK) return false;
  flushed_commits_ = counted;
  return true;
}

// Always flushes: a restore commits on the writer without SQLite's hook.
bool FileWriter::FlushInTurn() noexcept {
  return Flush(log_commits_.load(std::memory_order_relaxed) + 1, LogFile());
}

bool FileWriter::RunOne(QueuedStatement& statement) {
  statement.error.reset();
  statement.outcome = StatementOutcome();
  statement.last_insert_id_after = statement.last_insert_id_before;
  statement.stepped = false;
  sqlite3* db = nullptr;
  int64_t total_before = 0;
  try {
    Handle& writer = handle();
    sqlite3_stmt* stmt = writer.Statement(statement.sql);
    db::ResetOnExit reset(stmt);
    BindAll(stmt, statement.params);
    db = writer.db();
    // As if the connection had a handle of its own.
    sqlite3_set_last_insert_rowid(db, statement.last_insert_id_before);
    total_before = sqlite3_total_changes64(db);
    statement.stepped = true;
    statement.outcome = StepStatement(stmt, statement.use);
  } catch (const std::exception& e) {
    statement.error = e.what();
  }
  if (statement.stepped) {
    statement.last_insert_id_after = sqlite3_last_insert_rowid(db);
    statement.changes = sqlite3_changes64(db);
    statement.total_changes = sqlite3_total_changes64(db) - total_before;
  }
  return !statement.error;
}

bool FileWriter::Exec(const char* sql) {
  try {
    sqlite3_stmt* stmt = handle().Statement(sql);
    db::ResetOnExit reset(stmt);
    return sqlite3_step(stmt) == SQLITE_DONE;
  } catch (const std::exception&) {
    return false;
  }
}

BatchFigures BatchesSoFar() {
  return {batches_ended.load(std::memory_order_relaxed), writes_in_batches.load(std::memory_order_relaxed)};
}

namespace {

using WriterKey = std::tuple<dev_t, ino_t, int64_t>;
WriterKey KeyOf(const FileIdentity& identity) { return {identity.device, identity.inode, identity.birth_ns}; }

// The writers by the files they are for; a writer whose file was replaced
// is for both the old file and the new one.
struct Writers {
  std::mutex mutex;
  std::map<WriterKey, std::weak_ptr<FileWriter>> of;
};
Writers& AllWriters() {
  static Writers writers;
  return writers;
}

}  // namespace

void FileWriter::LockForReplacement(std::chrono::steady_clock::time_point until) {
  Handle& writer = handle();
  for (;;) {
    // Waits the handle's busy timeout each time.
    if (Exec("BEGIN IMMEDIATE")) return;
    const int rc = sqlite3_errcode(writer.db());
    if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= until)
      throw DatabaseError(sqlite3_errmsg(writer.db()));
  }
}

void FileWriter::ClaimFile(const FileIdentity& next) {
  Writers& writers = AllWriters();
  std::lock_guard lock(writers.mutex);
  std::weak_ptr<FileWriter>& entry = writers.of[KeyOf(next)];
  const std::shared_ptr<FileWriter> other = entry.lock();
  if (other && other.get() != this) throw DatabaseError("the file to put in place is open: " + path_);
  entry = weak_from_this();
}

void FileWriter::FileReplaced(const FileIdentity& next) noexcept {
  {
    // A batch answered after its turn flushes the log of the handle that
    // goes now: flushed here, it finds that done.
    std::lock_guard lock(flush_mutex_);
    if (sqlite3_file* log = LogFile()) log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
    flushed_commits_ = log_commits_.load(std::memory_order_relaxed);
  }
  handle_.reset();  // its lock of the old file goes with it
  flush_commits_ = false;
  identity_ = next;
  replacements_.fetch_add(1, std::memory_order_release);
  log_.FileReplaced();
  // Readers in a snapshot of the old file begin anew.
  NoteCommit();
}

void FileWriter::ReplacementAbandoned() noexcept {
  if (handle_ && !sqlite3_get_autocommit(handle_->db())) Exec("ROLLBACK");
}

std::shared_ptr<FileWriter> FileWriterOf(const std::string& path, const FileIdentity& identity) {
  Writers& all = AllWriters();
  std::lock_guard lock(all.mutex);
  auto& writers = all.of;
  std::weak_ptr<FileWriter>& entry = writers[KeyOf(identity)];
  if (std::shared_ptr<FileWriter> writer = entry.lock()) return writer;
  auto writer = std::make_shared<FileWriter>(path, identity);
  entry = writer;
  // Files whose handles are all closed (removed, replaced) leave nothing behind.
  std::erase_if(writers, [](const auto& e) { return e.second.expired(); });
  return writer;
}

}  // namespace tarvenix::db

#include "platform/db/connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/db/connection_text.h"
#include "platform/db/file_lookup.h"
#include "platform/db/file_watch.h"
#include "platform/db/file_writer.h"
#include "platform/db/handle.h"
#include "platform/db/handle_pool.h"
#include "platform/db/messages.h"
#include "platform/db/read_log.h"
#include "platform/db/statement_run.h"
#include "platform/db/statement_use.h"

namespace tarvenix {
namespace {

// Absolute, without "." or ".." segments or doubled slashes: what MapPath
// gives every page.
bool IsAbsoluteAndNormal(std::string_view path) {
  if (path.empty() || path.front() != '/' || path.find("//") != std::string_view::npos) return false;
  for (size_t start = 1; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

constexpr const char* kFileReplaced = "the database file was replaced while the statement waited for its turn";

// Pages open two connections per request, each with a path that is normal
// already; parsing it again cost more than taking a pooled handle.
std::string AbsoluteFilePath(const std::string& path) {
  if (IsAbsoluteAndNormal(path)) return path;
  return std::filesystem::absolute(path).lexically_normal().string();
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection() {
  EndWriting(false);
  EndReading();
  if (transaction_ != nullptr) transaction_->conn_ = nullptr;
}

void Connection::EndReading() noexcept {
  if (handle_) handle_->get().EndSnapshot();
  for (const auto& left : left_) left->get().EndSnapshot();
}

void Connection::FollowReplacedFile() {
  if (!handle_ || own_writer_ || writing_ != nullptr || !handle_->get().Replaced()) return;
  db::FileIdentity id;
  if (!db::IdentifyWatched(path_, id)) return;  // gone: the old file is all there is
  std::unique_ptr<db::PooledHandle> next = db::AcquireHandle(path_, id);
  left_.push_back(std::exchange(handle_, std::move(next)));
}

Connection::Connection(Connection&& other) noexcept
    : handle_(std::move(other.handle_)),
      left_(std::move(other.left_)),
      path_(std::move(other.path_)),
      own_writer_(other.own_writer_),
      turn_(std::move(other.turn_)),
      writing_(std::exchange(other.writing_, nullptr)),
      transaction_(std::exchange(other.transaction_, nullptr)),
      last_insert_id_(other.last_insert_id_) {
  // The transaction follows the turn and the handle it runs on.
  if (transaction_ != nullptr) transaction_->conn_ = this;
}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    EndWriting(false);
    EndReading();
    if (transaction_ != nullptr) transaction_->conn_ = nullptr;
    handle_ = std::move(other.handle_);
    left_ = std::move(other.left_);
    path_ = std::move(other.path_);
    own_writer_ = other.own_writer_;
    turn_ = std::move(other.turn_);
    writing_ = std::exchange(other.writing_, nullptr);
    transaction_ = std::exchange(other.transaction_, nullptr);
    if (transaction_ != nullptr) transaction_->conn_ = this;
    last_insert_id_ = other.last_insert_id_;
  }
  return *this;
}

void Connection::Open(std::string_view connection_text) {
  if (IsOpen()) throw DatabaseError(db::kObjectOpen);
  const std::string named = db::DatabasePath(connection_text);
  std::string path = AbsoluteFilePath(named);
  // The file's identity, read for the pool anyway, also tells it is there:
  // the look-up without regard to case runs only for a name not found.
  db::FileIdentity id;
  if (db::IdentifyWatched(path, id)) {
    handle_ = db::AcquireHandle(path, id);
  } else {
    path = AbsoluteFilePath(db::FindIgnoringCase(named).string());
    handle_ = db::AcquireHandle(path);
  }
  path_ = std::move(path);
  own_writer_ = false;
  last_insert_id_ = sqlite3_last_insert_rowid(handle_->get().db());
}

void Connection::OpenBeside(const Connection& opened) {
  if (IsOpen()) throw DatabaseError(db::kObjectOpen);
  const db::FileIdentity id = opened.Reader().identity();
  handle_ = db::AcquireHandle(opened.path_, id);
  path_ = opened.path_;
  own_writer_ = false;
  last_insert_id_ = sqlite3_last_insert_rowid(handle_->get().db());
}

void Connection::Close() {
  if (!IsOpen()) throw DatabaseError(db::kObjectClosed);
  EndWriting(false);
  EndReading();
  handle_.reset();
  left_.clear();
}

bool Connection::IsOpen() const { return handle_ != nullptr; }

std::optional<uint64_t> Connection::FileVersion() {
  // A transaction reads on the writer, which sees its own uncommitted rows.
  if (!IsOpen() || writing_ != nullptr || own_writer_) return std::nullopt;
  FollowReplacedFile();
  return Reader().FileVersion();
}

const db::Handle::Derived* Connection::FindDerived(std::string_view key, uint64_t version) {
  if (!IsOpen()) return nullptr;
  db::Handle& reader = Reader();
  if (const db::Handle::Derived* kept = reader.FindDerived(key, version)) return kept;
  const db::Handle::Derived* earlier = reader.FindEarlier(key);
  if (earlier == nullptr) return nullptr;
  // Made before the file last changed: still what it would be made now
  // when every read it was made from gives the same rows, in the same
  // snapshot as the rest of the page. Held here: reading may let go of
  // what the handle keeps.
  const std::shared_ptr<const db::ReadLog> reads = earlier->reads;
  if (!ReadsStillGive(*reads) || FileVersion() != version) {
    reader.Forget(key);
    return nullptr;
  }
  return reader.Renew(key, version);
}

bool Connection::ReadsStillGive(const db::ReadLog& reads) {
  if (!IsOpen() || writing_ != nullptr) return false;
  return reads.StillGives([&](std::string_view sql) {
    const db::Handle::PreparedStatement prepared = PrepareOnReader(sql);
    if (!prepared.reads_only) throw DatabaseError("not a plain read");
    return prepared.stmt;
  });
}

void Connection::KeepDerived(std::string_view key, uint64_t version, db::Handle::Derived made) {
  if (IsOpen()) Reader().KeepDerived(key, version, std::move(made));
}

bool Connection::AskedBefore(std::string_view key) { return IsOpen() && Reader().AskedBefore(key); }

bool Connection::FileBeingReplaced() const { return IsOpen() && !own_writer_ && Reader().writer().BeingReplaced(); }

db::Handle& Connection::Reader() const {
  if (!IsOpen()) throw DatabaseError(db::kObjectClosed);
  return handle_->get();
}

db::Handle& Connection::WriterHandle() const {
  db::Handle& reader = Reader();
  return own_writer_ ? reader : reader.writer().handle();
}

db::Handle& Connection::Current() const { return writing_ != nullptr ? *writing_ : Reader(); }

sqlite3* Connection::Handle() {
  FollowReplacedFile();
  db::Handle& current = Current();
  db::ReadLog::Unrecordable();
  // Whatever the caller steps on it runs outside the connection's reads.
  if (writing_ == nullptr) current.EndSnapshot();
  return current.db();
}

db::Handle::PreparedStatement Connection::PrepareOnReader(std::string_view sql) {
  db::Handle& reader = Reader();
  const db::Handle::PreparedStatement prepared = reader.Prepared(sql);
  // A set-up connection's handle writes for itself; its reads stay alone.
  if (prepared.reads_only && !own_writer_)
    reader.ReadInSnapshot();
  else
    reader.EndSnapshot();
  return prepared;
}

const std::string& Connection::Path() const { return path_; }

sqlite3_stmt* Connection::Prepare(std::string_view sql, const Params& params) {
  if (writing_ != nullptr) {
    db::ReadLog::Unrecordable();
    sqlite3_stmt* stmt = writing_->Statement(sql);
    db::BindAll(stmt, params);
    return stmt;
  }
  FollowReplacedFile();
  const db::Handle::PreparedStatement prepared = PrepareOnReader(sql);
  db::BindAll(prepared.stmt, params);
  db::ReadLog::Began(prepared.stmt, sql, params, prepared.reads_only);
  return prepared.stmt;
}

db::StatementOutcome Connection::Run(std::string_view sql, const Params& params, db::StatementUse use) {
  FollowReplacedFile();
  db::Handle& reader = Reader();
  db::Handle* runner = writing_;
  struct CheckpointAfterTurn {
    db::FileWriter* file = nullptr;
    ~CheckpointAfterTurn() {
      if (file != nullptr) file->CheckpointIfDue();
    }
  } checkpoint;
  db::WriteTurn turn;  // given up after the statement's reset below
  // Anything but a read may have committed once the statement is reset:
  // connections reading in a snapshot of the file are told then (not for
  // queued writes: their writer tells them, once for all it ran together).
  struct NoteCommitAfterReset {
    db::FileWriter* file = nullptr;
    ~NoteCommitAfterReset() {
      if (file != nullptr) file->NoteCommit();
    }
  } note_commit;
  sqlite3_stmt* stmt = nullptr;
  bool plain_read = false;
  if (runner == nullptr) {
    runner = &reader;
    const db::Handle::PreparedStatement own = PrepareOnReader(sql);
    stmt = own.stmt;
    plain_read = own.reads_only;
    // A write outside a transaction runs on the file's writer unless it
    // needs what only this connection's handle has. On a handle left inside
    // a BEGIN of the page's own, everything stays on that handle, as it
    // always did.
    if (!sqlite3_stmt_readonly(stmt) && sqlite3_get_autocommit(reader.db())) {
      db::ReadLog::Unrecordable();
      if (own.changes_rows_only && !own.handle_local && !own_writer_) {
        // Only the statement's own values are bound on the writer; their
        // number is checked here, where the statement was prepared.
        if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(params.size())) db::BindAll(stmt, params);
        db::QueuedStatement queued(sql, params, use, last_insert_id_);
        reader.writer().Run(queued);
        last_insert_id_ = queued.last_insert_id_after;
        if (queued.stepped) reader.NoteWriteElsewhere(queued.changes, queued.total_changes, last_insert_id_);
        if (queued.error) throw DatabaseError(*queued.error);
        return std::move(queued.outcome);
      }
      turn.Take(reader.writer().gate());
      // Run on this handle, it would write to a file that is no longer the
      // database.
      if (own.handle_local && reader.Replaced()) throw DatabaseError(kFileReplaced);
      if (!own.handle_local) {
        runner = &WriterHandle();
        stmt = runner->Statement(sql);
        checkpoint.file = &reader.writer();
      }
    }
    if (!own.reads_only) note_commit.file = &reader.writer();
  } else {
    stmt = runner->Statement(sql);
  }
  db::BindAll(stmt, params);
  db::ReadLog::Began(stmt, sql, params, plain_read);
  sqlite3* db = runner->db();
  // The handle's figure is this connection's own while the statement runs,
  // and read back before the turn is given up, when no other connection can
  // have used the handle since: as if the connection had a handle of its own.
  // So are the counts of what a write on the file's writer changed.
  struct OwnCounts {
    Connection& conn;
    db::Handle& reader;
    sqlite3* db;
    bool writes;
    int64_t total_before = 0;
    OwnCounts(Connection& c, db::Handle& r, sqlite3* h, bool w) : conn(c), reader(r), db(h), writes(w) {
      if (!writes) return;
      sqlite3_set_last_insert_rowid(db, conn.last_insert_id_);
      total_before = sqlite3_total_changes64(db);
    }
    ~OwnCounts() {
      if (!writes) return;
      conn.last_insert_id_ = sqlite3_last_insert_rowid(db);
      if (db == reader.db())
        reader.NoteWriteHere();
      else
        reader.NoteWriteElsewhere(sqlite3_changes64(db), sqlite3_total_changes64(db) - total_before,
                                  conn.last_insert_id_);
    }
  } own_counts{*this, reader, db, !sqlite3_stmt_readonly(stmt)};
  // A write of its own on the file's writer has committed once the
  // statement is reset; on disk before the turn is given up and the page
  // is answered.
  struct FlushAfterReset {
    db::FileWriter* file = nullptr;
    ~FlushAfterReset() {
      if (file != nullptr && !file->FlushInTurn()) file = nullptr;
    }
  } flush{checkpoint.file};
  db::ResetOnExit reset(stmt);
  return db::StepStatement(stmt, use, plain_read);
}

int64_t Connection::Execute(std::string_view sql, const Params& params) {
  return Run(sql, params, db::StatementUse::kExecute).changed_rows;
}

Variant Connection::Scalar(std::string_view sql, const Params& params) {
  return Run(sql, params, db::StatementUse::kScalar).first_value;
}

int64_t Connection::LastInsertId() const {
  // A set-up connection's handle is its own; it may also have been written
  // through directly (scripts).
  if (own_writer_) return sqlite3_last_insert_rowid(Reader().db());
  Reader();  // throws when closed
  return last_insert_id_;
}

bool Connection::BeginWriting() {
  if (writing_ != nullptr) return false;
  FollowReplacedFile();
  db::Handle& reader = Reader();
  reader.EndSnapshot();
  // A set-up connection writes on a handle of its own: the batch on the
  // file's writer must be committed before it can.
  if (own_writer_)
    turn_.Take(reader.writer().gate());
  else
    turn_.Join(reader.writer().gate());
  try {
    writing_ = &WriterHandle();
  } catch (...) {
    turn_.Release();
    throw;
  }
  return true;
}

std::optional<std::string> Connection::EndWriting(bool keep, const std::function<void(bool)>* visible,
                                                  bool seen_only) noexcept {
  if (writing_ == nullptr) {
    if (visible != nullptr) (*visible)(false);
    return std::nullopt;
  }
  db::Handle* writing = std::exchange(writing_, nullptr);
  db::FileWriter& writer = handle_->get().writer();
  if (own_writer_) {
    // The next holder of the turn must find the file as good as new: no
    // transaction left open, no statement left running.
    writing->Reset();
    writer.NoteCommit();
    turn_.Release();
    if (visible != nullptr) (*visible)(keep);
    return std::nullopt;
  }
  // No statement of the page left running on the writer; what it wrote
  // stays in the batch, or is undone, and the batch goes on.
  writing->ResetStatements();
  std::optional<std::string> error = writer.EndInBatch(keep);
  // What could not be kept in the batch is undone, whatever the batch does.
  const bool own_kept = keep && !error;
  std::function<void(bool)> told;
  if (visible != nullptr) told = [&](bool kept) { (*visible)(kept && own_kept); };
  std::optional<std::string> committed = writer.FinishTurn(turn_, told ? &told : nullptr, seen_only);
  if (!keep) return std::nullopt;
  return error ? error : committed;
}

Connection::Transaction::Transaction(Connection& c) : conn_(&c) {
  // Writers of this process wait at the file's gate. A set-up connection's
  // BEGIN IMMEDIATE takes SQLite's write lock now, so a writer of another
  // process waits instead of failing later when its read turns into a
  // write; a page's transaction is a savepoint in the batch on the file's
  // writer, which did the same when the batch began.
  if (!conn_->BeginWriting()) throw DatabaseError("cannot start a transaction within a transaction");
  try {
    if (conn_->own_writer_)
      conn_->Execute("BEGIN IMMEDIATE");
    else
      conn_->Reader().writer().BeginInBatch();
  } catch (...) {
    conn_->EndWriting(false);
    throw;
  }
  conn_->transaction_ = this;
}

Connection::Transaction::~Transaction() {
  if (conn_ == nullptr) return;  // the connection rolled back when it went
  if (!done_) conn_->EndWriting(false);  // rolls back
  if (conn_->transaction_ == this) conn_->transaction_ = nullptr;
}

void Connection::Transaction::Commit() { Commit(nullptr); }

void Connection::Transaction::Commit(const std::function<void(bool)>& visible) { Commit(visible, false); }

void Connection::Transaction::CommitSeen(const std::function<void(bool)>& visible) { Commit(visible, true); }

void Connection::Transaction::Commit(const std::function<void(bool)>& visible, bool seen_only) {
  if (done_ || conn_ == nullptr) throw DatabaseError("the transaction has already ended");
  const std::function<void(bool)>* told = visible ? &visible : nullptr;
  if (conn_->own_writer_) {
    conn_->Execute("COMMIT");
    done_ = true;
    conn_->EndWriting(false);
    if (told != nullptr) (*told)(true);
    return;
  }
  // Returns once the batch holding this transaction's writes is on disk
  // (as far as the file's synchronous setting promises): the page answers
  // success only after that.
  done_ = true;
  if (std::optional<std::string> error = conn_->EndWriting(true, told, seen_only)) throw DatabaseError(*error);
}

Connection OpenForSetup(const std::string& path) {
  Connection conn;
  conn.path_ = AbsoluteFilePath(path);
  conn.handle_ = db::OpenSetupHandle(conn.path_);
  conn.own_writer_ = true;
  return conn;
}

}  // namespace tarvenix

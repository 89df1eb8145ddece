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
constexpr int kMostRounds = 8;

QueuedStatement& StatementOf(QueuedWrite* write) { return *static_cast<QueuedStatement*>(write); }

}  // namespace

FileWriter::FileWriter(std::string path, FileIdentity identity) : path_(std::move(path)), identity_(identity) {}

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
  handle_ = std::move(handle);
  return *handle_;
}

int FileWriter::NoteLogFrames(void* writer, sqlite3*, const char*, int frames) {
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
  // What is queued, this caller's statement among it; then, while more
  // keeps coming, a few rounds more: waking a thread to take the turn
  // over costs more than the writes of a round.
  bool own_done = false;
  for (int round = 1;; ++round) {
    gate_.TakeQueued(kMostWritesTogether, writes);
    RunTogether(writes);
    // Before anyone waiting is told. Every commit on the writer is counted
    // by whoever ran it (here, the end of a transaction, a write in the
    // turn), once for all it committed, not by SQLite's hook.
    NoteCommit();
    own_done = own_done || std::find(writes.begin(), writes.end(), &statement) != writes.end();
    if (own_done && (round >= kMostRounds || gate_.WaitingWrites() == 0)) break;
    gate_.Finish(writes, &statement);
  }
  gate_.FinishAndRelease(writes, &statement);
  CheckpointIfDue();
}

void FileWriter::RunTogether(const std::vector<QueuedWrite*>& writes) {
  if (writes.size() == 1 || !Exec("BEGIN IMMEDIATE")) {
    for (QueuedWrite* write : writes) RunOne(StatementOf(write));
    return;
  }
  for (QueuedWrite* write : writes) {
    if (RunOne(StatementOf(write)) || !sqlite3_get_autocommit(handle_->db())) continue;
    // Its failure ended the whole transaction (ROLLBACK conflict clause,
    // a full disk): what ran before it is undone. Each runs alone again.
    for (QueuedWrite* again : writes) RunOne(StatementOf(again));
    return;
  }
  if (!Exec("COMMIT")) {
    if (!sqlite3_get_autocommit(handle_->db())) Exec("ROLLBACK");
    for (QueuedWrite* write : writes) RunOne(StatementOf(write));
  }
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

std::shared_ptr<FileWriter> FileWriterOf(const std::string& path, const FileIdentity& identity) {
  static std::mutex mutex;
  static std::map<std::tuple<dev_t, ino_t, int64_t>, std::weak_ptr<FileWriter>> writers;
  std::lock_guard lock(mutex);
  std::weak_ptr<FileWriter>& entry = writers[{identity.device, identity.inode, identity.birth_ns}];
  if (std::shared_ptr<FileWriter> writer = entry.lock()) return writer;
  auto writer = std::make_shared<FileWriter>(path, identity);
  entry = writer;
  // Files whose handles are all closed (removed, replaced) leave nothing behind.
  std::erase_if(writers, [](const auto& e) { return e.second.expired(); });
  return writer;
}

}  // namespace tarvenix::db

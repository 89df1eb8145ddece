#include "admin/maintenance/console_run.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "admin/maintenance/console_check.h"
#include "platform/db/connection.h"
#include "platform/db/file_writer.h"
#include "platform/db/handle.h"
#include "platform/db/write_gate.h"

namespace tarvenix::maintenance {
namespace {
using Clock = std::chrono::steady_clock;

// Virtual machine steps between two looks at the clock.
constexpr int kStepsPerLook = 1000;
// What stopped a statement, in the page's own words.
constexpr const char* kFileReplaced = "语句等待执行时数据库被恢复了，语句没有执行";
constexpr const char* kServerStopping = "服务器正在停止，语句没有执行";
constexpr const char* kAnotherRunning = "控制台的另一条语句还在执行，请稍后再试";
constexpr const char* kInterruptedByStop = "语句被中断：服务器正在停止";

// How long the console's handle waits for another process that writes.
constexpr int kBusyTimeoutMs = 5000;

// The console statement that runs now, if any: one at a time, so that
// statements typed again and again cannot take every thread of the site.
std::mutex running_mutex;
bool slot_taken = false;
sqlite3* running = nullptr;  // while it can be interrupted
bool stopping = false;
std::atomic<bool> stop_asked{false};

// Holds the one slot for the length of a statement.
class Slot {
 public:
  Slot() {
    std::lock_guard lock(running_mutex);
    refusal_ = stopping ? kServerStopping : slot_taken ? kAnotherRunning : "";
    if (refusal_.empty()) slot_taken = true;
  }
  ~Slot() {
    if (!refusal_.empty()) return;
    std::lock_guard lock(running_mutex);
    slot_taken = false;
  }
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;
  const std::string& refusal() const { return refusal_; }

 private:
  std::string refusal_;
};

// Makes `db` what a stop interrupts, until it goes; goes before the handle
// closes.
class Interruptible {
 public:
  explicit Interruptible(sqlite3* db) {
    std::lock_guard lock(running_mutex);
    running = db;
  }
  ~Interruptible() {
    std::lock_guard lock(running_mutex);
    running = nullptr;
  }
  Interruptible(const Interruptible&) = delete;
  Interruptible& operator=(const Interruptible&) = delete;
};

struct Deadline {
  Clock::time_point at;
  std::chrono::milliseconds limit;
  bool passed = false;
};

int LookAtClock(void* context) {
  Deadline& deadline = *static_cast<Deadline*>(context);
  if (stop_asked.load(std::memory_order_relaxed)) return 1;
  if (Clock::now() < deadline.at) return 0;
  deadline.passed = true;
  return 1;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

class OwnHandle {
 public:
  explicit OwnHandle(const std::filesystem::path& file) {
    // Not while a restore puts another file in the live file's place: the
    // file and its log are opened together (see db::OpeningFiles).
    const auto opening = db::OpeningFiles();
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      failure_ = db_ != nullptr ? sqlite3_errmsg(db_) : "unable to open database file";
      return;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The site's log is copied into the file by the site's own checkpointer.
    sqlite3_wal_autocheckpoint(db_, 0);
    // Its first read opens the log.
    if (!Exec(db_, "PRAGMA schema_version")) failure_ = sqlite3_errmsg(db_);
  }
  ~OwnHandle() { sqlite3_close_v2(db_); }
  OwnHandle(const OwnHandle&) = delete;
  OwnHandle& operator=(const OwnHandle&) = delete;
  sqlite3* db() const { return db_; }
  const std::string& failure() const { return failure_; }

 private:
  sqlite3* db_ = nullptr;
  std::string failure_;
};

struct Finalize {
  sqlite3_stmt* stmt;
  ~Finalize() { sqlite3_finalize(stmt); }
};

// Steps `stmt` to its end, or until the bounds of its answer; "" when it
// got there, otherwise what stopped it.
std::string StepToEnd(sqlite3* db, sqlite3_stmt* stmt, const ConsoleLimits& limits, const Deadline& deadline) {
  size_t rows = 0;
  size_t bytes = 0;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    ++rows;
    for (int column = 0, n = sqlite3_column_count(stmt); column < n; ++column)
      bytes += static_cast<size_t>(sqlite3_column_bytes(stmt, column));
    // Nothing of the answer is shown: reading ends here, and so does the
    // statement, with what it changed so far.
    if (rows >= limits.rows || bytes >= limits.bytes) return "";
  }
  if (rc == SQLITE_DONE) return "";
  if (rc == SQLITE_INTERRUPT || sqlite3_errcode(db) == SQLITE_INTERRUPT) {
    if (deadline.passed)
      return "语句被中断：执行时间超过了控制台允许的" + std::to_string(deadline.limit.count()) + "毫秒";
    return kInterruptedByStop;
  }
  return sqlite3_errmsg(db);
}

// A statement that writes: in a transaction of its own while the site's
// write turn is held, the limit counted from when the turn came.
std::string RunWriting(const std::filesystem::path& live, sqlite3* db, sqlite3_stmt* stmt, const ConsoleLimits& limits,
                       Deadline& deadline) {
  db::FileIdentity identity;
  if (!db::Identify(live.string(), identity)) return "unable to open database file";
  std::shared_ptr<db::FileWriter> writer = db::FileWriterOf(live.string(), identity);
  std::string failure;
  bool committed = false;
  db::EndThisThreadsSnapshots();
  try {
    db::WriteTurn turn;
    turn.Take(writer->gate());
    // A restore that ran while it waited put another file in its place.
    int moved = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved)
      return kFileReplaced;
    if (!Exec(db, "BEGIN IMMEDIATE")) return sqlite3_errmsg(db);
    deadline.at = Clock::now() + deadline.limit;
    sqlite3_progress_handler(db, kStepsPerLook, LookAtClock, &deadline);
    failure = StepToEnd(db, stmt, limits, deadline);
    sqlite3_reset(stmt);
    // The commit or the rollback is not cut short.
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    if (failure.empty() && !Exec(db, "COMMIT")) failure = sqlite3_errmsg(db);
    if (!failure.empty())
      Exec(db, "ROLLBACK");
    else
      committed = true;
    // Readers in a snapshot from before it start a new one.
    if (committed) writer->NoteCommit();
  } catch (const DatabaseError& e) {
    return e.what();
  }
  if (committed) writer->CheckpointIfDue();
  return failure;
}

}  // namespace

std::string RunConsoleStatement(const std::filesystem::path& live, const std::string& sql, const ConsoleLimits& limits) {
  const Slot slot;
  if (!slot.refusal().empty()) return slot.refusal();
  const OwnHandle handle(live);
  if (!handle.failure().empty()) return handle.failure();
  sqlite3* db = handle.db();
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, limits.value_bytes);
  ConsoleJudge judge;
  FenceConsoleHandle(db, judge);
  const Interruptible interruptible(db);
  std::string refusal;
  const Finalize statement{PrepareConsoleStatement(db, judge, sql, refusal)};
  if (statement.stmt == nullptr) return refusal;
  if (stop_asked.load()) return kInterruptedByStop;

  // An EXPLAIN lists a program without running it.
  if (sqlite3_stmt_readonly(statement.stmt) == 0 && sqlite3_stmt_isexplain(statement.stmt) == 0) {
    Deadline deadline{Clock::time_point(), std::min(limits.write, limits.read)};
    return RunWriting(live, db, statement.stmt, limits, deadline);
  }
  Deadline deadline{Clock::now() + limits.read, limits.read};
  sqlite3_progress_handler(db, kStepsPerLook, LookAtClock, &deadline);
  return StepToEnd(db, statement.stmt, limits, deadline);
}

void StopConsoleStatements() noexcept {
  std::lock_guard lock(running_mutex);
  stopping = true;
  stop_asked.store(true);
  if (running != nullptr) sqlite3_interrupt(running);
}

void AllowConsoleStatements() noexcept {
  std::lock_guard lock(running_mutex);
  stopping = false;
  stop_asked.store(false);
}

}  // namespace tarvenix::maintenance

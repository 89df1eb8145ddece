#include "platform/db/log_checkpointer.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>
#include <utility>

namespace tarvenix::db {
namespace {

// How long the writers wait at most, while the log is started over, for
// the readers still in it: a page reads for a millisecond or two.
constexpr int kMostReaderNaps = 100;
constexpr auto kReaderNap = std::chrono::microseconds(100);
// Copies after the first, for the frames that came during it.
constexpr int kMostCatchUps = 3;
// Few enough frames to copy while the writers wait.
constexpr int kFewFrames = 10;

// The checkpointer's busy handler while the log must start over: short
// naps, and not many, since every writer waits meanwhile.
int NapForReaders(void*, int naps_so_far) {
  if (naps_so_far >= kMostReaderNaps) return 0;
  std::this_thread::sleep_for(kReaderNap);
  return 1;
}

void Sync(sqlite3* db, int op) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", op, &file) == SQLITE_OK && file != nullptr && file->pMethods != nullptr)
    file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
}

// Writes what the system still holds of the file and of its log to disk.
void FlushToDisk(sqlite3* db) {
  Sync(db, SQLITE_FCNTL_FILE_POINTER);
  Sync(db, SQLITE_FCNTL_JOURNAL_POINTER);
}

}  // namespace

LogCheckpointer::LogCheckpointer(std::string path, FileIdentity identity, WriteGate& gate)
    : path_(std::move(path)), identity_(identity), gate_(gate) {}

LogCheckpointer::~LogCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  asked_.notify_one();
  copied_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void LogCheckpointer::NoteLogFrames(int frames) {
  // A log shorter than after the commit before has started over.
  if (frames < log_frames_.exchange(frames, std::memory_order_relaxed))
    log_restarts_.fetch_add(1, std::memory_order_relaxed);
}

bool LogCheckpointer::Due() const {
  const int frames = log_frames_.load(std::memory_order_relaxed);
  if (frames < kCheckpointFrames) return false;
  // The log starts over only when no reader still reads from it; under a
  // steady load of reads it stays long, and a copy after every turn would
  // flush both files to disk for the few frames the turn added. Once a
  // checkpoint's worth of frames has come since the last, then.
  return log_restarts_.load(std::memory_order_relaxed) != checkpointed_restarts_.load(std::memory_order_relaxed) ||
         frames - checkpointed_frames_.load(std::memory_order_relaxed) >= kCheckpointFrames;
}

void LogCheckpointer::CheckpointIfDue() noexcept {
  if (!Due()) return;
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  if (!wanted_) {
    if (!thread_.joinable()) {
      try {
        thread_ = std::thread(&LogCheckpointer::Run, this);
      } catch (const std::system_error&) {
        return;  // the next turn asks again
      }
    }
    wanted_ = true;
    asked_.notify_one();
  }
  if (log_frames_.load(std::memory_order_relaxed) >= kWaitFrames)
    copied_.wait(lock, [this] { return !wanted_ || stopping_; });
}

void LogCheckpointer::FileReplaced() noexcept {
  std::lock_guard lock(mutex_);
  reopen_ = true;
  log_frames_.store(0, std::memory_order_relaxed);
  checkpointed_frames_.store(0, std::memory_order_relaxed);
}

void LogCheckpointer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    asked_.wait(lock, [this] { return wanted_ || stopping_; });
    if (stopping_) return;
    // Closed on the thread that uses it; a copy under way on the old file
    // only copied that file's log.
    if (std::exchange(reopen_, false)) handle_.reset();
    lock.unlock();
    Checkpoint();
    lock.lock();
    wanted_ = false;
    copied_.notify_all();
  }
}

int LogCheckpointer::CopyPassively() {
  // PASSIVE waits for no one: what readers still need stays in the log
  // for a later copy.
  int copied = 0;
  sqlite3_wal_checkpoint_v2(handle_->db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, &copied);
  return copied;
}

void LogCheckpointer::Checkpoint() noexcept {
  if (!Due()) return;
  const int frames = log_frames_.load(std::memory_order_relaxed);
  const int restarts = log_restarts_.load(std::memory_order_relaxed);
  checkpointed_frames_.store(frames, std::memory_order_relaxed);
  checkpointed_restarts_.store(restarts, std::memory_order_relaxed);
  try {
    if (!handle_) handle_ = std::make_unique<Handle>(OpenConfigured(path_, SQLITE_OPEN_READWRITE), identity_, nullptr);
    int copied = CopyPassively();
    if (frames >= kRestartFrames) {
      RestartLog();
      return;
    }
    // A log wholly in the file starts over at the next write, if no reader
    // is in it. Under a light load only a few frames come while it is
    // copied back: copied as well, the log stays short. Under a heavy one
    // more always come, and going after them would only flush the log to
    // disk again and again.
    for (int round = 0; round < kMostCatchUps; ++round) {
      const int behind = log_frames_.load(std::memory_order_relaxed) - copied;
      if (behind <= 0 || behind > kCheckpointFrames / 10) break;
      copied = CopyPassively();
    }
    if (log_frames_.load(std::memory_order_relaxed) - copied <= kFewFrames &&
        log_restarts_.load(std::memory_order_relaxed) == restarts)
      StartLogOverIfIdle(copied);
  } catch (const std::exception&) {
    // The next copy due tries again.
  }
}

void LogCheckpointer::StartLogOverIfIdle(int copied) {
  // The log starts over at the next write only if that write begins once
  // all of it is in the file, and writes keep beginning while it is
  // copied. In a turn of its own, when no writer waits for the turn and
  // only a few frames are left, the checkpointer copies them and starts
  // the log over: a writer that comes meanwhile waits a moment. A reader
  // in the log is not waited for; the log then goes on as it is. The file
  // is flushed first, so that the flush in the turn is short.
  FlushToDisk(handle_->db());
  WriteTurn turn;
  turn.Take(gate_);
  if (gate_.WaitingWrites() > 0 || log_frames_.load(std::memory_order_relaxed) - copied > kFewFrames) return;
  sqlite3_busy_handler(handle_->db(), nullptr, nullptr);
  sqlite3_wal_checkpoint_v2(handle_->db(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
}

void LogCheckpointer::RestartLog() {
  // The log starts over once all of it is in the file and no reader is
  // left in it. Copied back outside a turn, it never is: writers add to
  // it meanwhile, and the readers who began before the copy ended still
  // read from it. So once in a while the writers wait: with the turn held
  // nothing is added, what came since the copy above goes in, and the
  // readers in the log are waited for (new ones read the file alone).
  //
  // What was copied is still in the system's cache, and the copy in the
  // turn flushes both files: every writer would wait while all of it went
  // to disk. Flushed first, and copied once more, the turn has only what
  // came meanwhile to copy and flush.
  FlushToDisk(handle_->db());
  CopyPassively();
  FlushToDisk(handle_->db());
  WriteTurn turn;
  turn.Take(gate_);
  sqlite3_busy_handler(handle_->db(), NapForReaders, nullptr);
  sqlite3_wal_checkpoint_v2(handle_->db(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
}

}  // namespace tarvenix::db

#include "platform/db/write_gate.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/handle.h"

namespace tarvenix::db {
namespace {

// As long as a handle's busy timeout.
constexpr auto kLongestWait = std::chrono::milliseconds(5000);

// Each thread waits for one write at a time; a signal of the thread's own
// outlives any write it is given for.
WakeSignal& ThisThreadsWake() {
  thread_local WakeSignal wake;
  return wake;
}

}  // namespace

bool WriteGate::Take() {
  std::unique_lock lock(mutex_);
  ++takers_waiting_;
  const bool got = freed_.wait_for(lock, kLongestWait, [&] { return !taken_ || handed_to_taker_; });
  --takers_waiting_;
  if (!got) return false;
  taken_ = true;
  handed_to_taker_ = false;
  taker_had_last_ = true;
  return true;
}

void WriteGate::Release() {
  QueuedWrite* next = nullptr;
  {
    std::lock_guard lock(mutex_);
    next = PassTurn();
  }
  if (next != nullptr)
    next->wake->Release();
  else
    freed_.notify_all();
}

QueuedWrite* WriteGate::PassTurn() {
  // A caller of Take() waiting gets every other turn, handed to it rather
  // than freed: queued writes coming in meanwhile would otherwise take it
  // first, again and again, while the caller waits its time out.
  if (takers_waiting_ > 0 && (!taker_had_last_ || queue_.empty())) {
    handed_to_taker_ = true;
    return nullptr;
  }
  if (!queue_.empty()) {
    QueuedWrite* next = queue_.front();
    next->given_turn = true;
    taker_had_last_ = false;
    return next;
  }
  taken_ = false;
  return nullptr;
}

bool WriteGate::HandOnIfWaited() {
  QueuedWrite* next = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (takers_waiting_ == 0 && queue_.empty()) return false;
    next = PassTurn();
  }
  if (next != nullptr)
    next->wake->Release();
  else
    freed_.notify_all();
  return true;
}

WriteGate::Queued WriteGate::Queue(QueuedWrite& write) {
  WakeSignal& wake = ThisThreadsWake();
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(&write);
    if (!taken_) {
      taken_ = true;
      taker_had_last_ = false;
      return Queued::kTurn;
    }
    write.wake = &wake;
  }
  const bool woken = wake.TryAcquireUntil(std::chrono::steady_clock::now() + kLongestWait);
  std::unique_lock lock(mutex_);
  if (!woken) {
    if (!write.claimed && !write.given_turn) {
      queue_.erase(std::find(queue_.begin(), queue_.end(), &write));
      return Queued::kTimedOut;
    }
    // Its wake-up is on its way (being run, run, or given the turn).
    lock.unlock();
    wake.Acquire();
    lock.lock();
  }
  if (write.done) return Queued::kDone;
  // Its signal was given and taken: nothing may give it again for this write.
  write.wake = nullptr;
  return Queued::kTurn;
}

void WriteGate::TakeQueued(size_t most, std::vector<QueuedWrite*>& writes) {
  std::lock_guard lock(mutex_);
  writes.clear();
  while (!queue_.empty() && writes.size() < most) {
    queue_.front()->claimed = true;
    writes.push_back(queue_.front());
    queue_.pop_front();
  }
}

size_t WriteGate::WaitingWrites() {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void WriteGate::MarkDone(const std::vector<QueuedWrite*>& writes) {
  for (QueuedWrite* write : writes) write->done = true;
}

void WriteGate::Wake(const std::vector<QueuedWrite*>& writes, const QueuedWrite* own) {
  for (QueuedWrite* write : writes)
    if (write != own && write->wake != nullptr) write->wake->Release();
}

void WriteGate::Finish(const std::vector<QueuedWrite*>& writes, const QueuedWrite* own) {
  {
    std::lock_guard lock(mutex_);
    MarkDone(writes);
  }
  Wake(writes, own);
}

void WriteGate::FinishAndRelease(const std::vector<QueuedWrite*>& writes, const QueuedWrite* own) {
  QueuedWrite* next = nullptr;
  {
    std::lock_guard lock(mutex_);
    MarkDone(writes);
    next = PassTurn();
  }
  if (next != nullptr)
    next->wake->Release();
  else
    freed_.notify_all();
  Wake(writes, own);
}

WriteTurn::WriteTurn(WriteTurn&& other) noexcept : gate_(std::exchange(other.gate_, nullptr)) {}

WriteTurn& WriteTurn::operator=(WriteTurn&& other) noexcept {
  if (this != &other) {
    Release();
    gate_ = std::exchange(other.gate_, nullptr);
  }
  return *this;
}

void WriteTurn::Take(WriteGate& gate) {
  Join(gate);
  gate.CloseBatch();
}

void WriteTurn::Join(WriteGate& gate) {
  Release();
  EndThisThreadsSnapshots();
  if (!gate.Take()) throw DatabaseError(sqlite3_errstr(SQLITE_BUSY));
  gate_ = &gate;
}

void WriteTurn::Adopt(WriteGate& gate) {
  Release();
  gate_ = &gate;
}

bool WriteTurn::HandOn() {
  if (gate_ == nullptr || !gate_->HandOnIfWaited()) return false;
  gate_ = nullptr;
  return true;
}

void WriteTurn::Release() {
  if (gate_ == nullptr) return;
  WriteGate* gate = std::exchange(gate_, nullptr);
  gate->CloseBatch();
  gate->Release();
}

}  // namespace tarvenix::db

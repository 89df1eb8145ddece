// Writers of one database file take turns inside the process before they
// reach SQLite. SQLite lets one writer in at a time and makes the others
// poll with sleeps of 1 ms growing to 100 ms; under a load of writing
// requests (every view of a notice counts) that polling, not the writing,
// is what the requests wait for. A turn here is handed on the moment the
// writer before is done.
//
// Single statements that only change rows need no turn of their own: they
// queue, and the next holder of the turn runs all that are queued, one
// after the other in one transaction. One commit then serves many writes,
// and the turn changes hands once for them all instead of once each.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/db/wake_signal.h"

namespace tarvenix::db {

// A write waiting for a holder of the turn to run it; what it holds is
// the business of whoever runs it.
struct QueuedWrite {
  // Set under the gate's lock.
  bool claimed = false;     // taken off the queue by a holder of the turn
  bool done = false;        // run, its outcome in place
  bool given_turn = false;  // its thread holds the turn now
  WakeSignal* wake = nullptr;  // its waiting thread's, when it waits
};

// The gate of one file. A turn belongs to whoever took it, not to a
// thread: a connection that wants to write while another connection of
// its own thread holds the turn waits and is told the file is busy, as
// SQLite would tell it, instead of joining the other's work.
class WriteGate {
 public:
  // A turn of the caller's own (a transaction, a statement that cannot
  // share one). Waits as long as SQLite would wait for the file; false
  // when the turn did not come in that time.
  bool Take();
  // Gives up a turn: to the thread of the oldest queued write, or to
  // whoever asks next.
  void Release();

  enum class Queued {
    kDone,      // a holder of the turn has run it
    kTurn,      // the caller holds the turn now, `write` still queued
    kTimedOut,  // neither came in time; `write` is no longer queued
  };
  Queued Queue(QueuedWrite& write);
  // For the holder of the turn: the oldest queued writes, at most `most`,
  // taken off the queue.
  void TakeQueued(size_t most, std::vector<QueuedWrite*>& writes);
  // How many writes wait in the queue now.
  size_t WaitingWrites();
  // For the holder of the turn: marks `writes` done and wakes their
  // threads (not `own`'s, the caller's); keeps the turn.
  void Finish(const std::vector<QueuedWrite*>& writes, const QueuedWrite* own);
  // The same, and gives up the turn. The next holder is woken first: the
  // others' wake-ups then cost the file no time.
  void FinishAndRelease(const std::vector<QueuedWrite*>& writes, const QueuedWrite* own);

 private:
  // Under the lock, as the holder gives up the turn: hands it to the
  // thread of the oldest queued write (returned, to be woken), or frees it.
  QueuedWrite* PassTurn();
  void MarkDone(const std::vector<QueuedWrite*>& writes);
  static void Wake(const std::vector<QueuedWrite*>& writes, const QueuedWrite* own);

  std::mutex mutex_;
  std::condition_variable freed_;  // for Take(): the turn is free
  bool taken_ = false;
  int takers_waiting_ = 0;         // threads in Take()
  bool handed_to_taker_ = false;   // the turn is kept for one of them
  bool taker_had_last_ = false;    // the last turn given went to Take()
  std::deque<QueuedWrite*> queue_;
};

// Holds a file's turn: for one statement that writes outside a
// transaction, or from BEGIN to the end of a transaction.
class WriteTurn {
 public:
  WriteTurn() = default;
  ~WriteTurn() { Release(); }
  WriteTurn(WriteTurn&& other) noexcept;
  WriteTurn& operator=(WriteTurn&& other) noexcept;

  // Waits for the turn; when it does not come in time, throws the
  // DatabaseError SQLite gives for a file that stays busy.
  void Take(WriteGate& gate);
  void Release();
  bool held() const { return gate_ != nullptr; }

 private:
  WriteGate* gate_ = nullptr;
};

}  // namespace tarvenix::db

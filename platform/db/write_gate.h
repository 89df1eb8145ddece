// Writers of one database file take turns inside the process before they
// reach SQLite. SQLite lets one writer in at a time and makes the others
// poll with sleeps of 1 ms growing to 100 ms; under a load of writing
// requests (every view of a notice counts) that polling, not the writing,
// is what the requests wait for. A turn here is handed on the moment the
// writer before is done.
//
// Commits are grouped: one flush of the log to disk serves many writers.
// The file runs with synchronous=FULL (see the DatabaseSynchronous
// setting), so a commit returns only once the log holds it on disk; one
// writer after the other, each waiting for its own flush, would be bound
// by the disk. Instead the writers that wait for the turn share one
// transaction on the file's writer handle, a batch (file_writer.h):
//  - The first holder of the turn opens it (BEGIN IMMEDIATE). A page's
//    transaction (Connection::Transaction) is a savepoint in it; Commit()
//    releases the savepoint, a transaction given up rolls back to it and
//    fails alone.
//  - The holder then hands the turn, the batch still open, to the next
//    writer waiting; when none waits, or the batch holds 64 writers or has
//    been open 2 ms, it commits the batch instead, once, and gives the
//    turn up.
//  - Everyone in the batch waits until that commit and is answered after
//    it: Commit() returns (and the page answers success) only once the
//    batch is on disk. The writer handle itself commits without waiting
//    for the disk and flushes the log once the turn is given up: the next
//    batch is written while the last one goes to disk, and one flush
//    serves every batch committed before it began. When the commit fails, or an error of one writer
//    makes SQLite end the whole transaction, every transaction in the
//    batch is told it failed and its page answers its failure.
//  - Reads inside a transaction run on the writer handle, so they see the
//    batch's earlier writes, as they would after those commits; no one
//    outside the batch sees them before the commit.
//  - Work that cannot join a batch (a set-up connection, a statement that
//    is not a row change, the log's restart, a restore) takes the turn
//    with WriteTurn::Take, which commits the open batch first.
//
// Single statements that only change rows need no turn of their own: they
// queue, and the next holder of the turn runs all that are queued, one
// after the other, in the batch. Each is answered at the batch's commit;
// when the batch is lost they run again, each alone, and are told what
// they would have been told alone.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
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

  // For the holder of the turn: gives it to a writer waiting for it, if
  // any (true), or keeps it (false). One that is handed the turn always
  // takes it, so a batch left open with it is never left alone.
  bool HandOnIfWaited();

  // Set once by the file's writer: commits the batch of transactions left
  // open on the writer (see file_writer.h), if any. Run by whoever holds
  // the turn for work that cannot join the batch, and before a turn is
  // given up for good.
  void SetBatchCloser(std::function<void()> close) { close_batch_ = std::move(close); }
  void CloseBatch() {
    if (close_batch_) close_batch_();
  }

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
  std::function<void()> close_batch_;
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
  // DatabaseError SQLite gives for a file that stays busy. The batch left
  // open by the holders before is committed first.
  void Take(WriteGate& gate);
  // The same for a transaction of a page, which joins that batch instead.
  void Join(WriteGate& gate);
  // The turn a queued write was given (WriteGate::Queue's kTurn).
  void Adopt(WriteGate& gate);
  // Gives it to a writer waiting for it, the batch still open; false (the
  // turn kept) when none waits.
  bool HandOn();
  // Gives it up for good, the batch committed first.
  void Release();
  bool held() const { return gate_ != nullptr; }

 private:
  WriteGate* gate_ = nullptr;
};

}  // namespace tarvenix::db

// Views of the notice page, counted in memory and stored in batches. Every
// view used to be a write of its own, and the file's one writer, not the
// page, set the pace; a view count is no ledger, so views now add to a
// pending count of their notice, and a store adds every pending count to
// `xinxi.llcs` in one transaction. The advertisements' views and clicks are
// counted the same way, each in its own column (PendingCounts over another
// CountedColumn).
//
// The count a visitor sees stays exact: the stored `llcs`, read with the
// notice, plus what is pending for it. A store that commits while a view
// reads is told apart by a counter raised before its COMMIT and after it
// (the reader checks it did not move, as with a sequence lock): a view then
// reads the stored count again instead of showing it once too few or too
// many times.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/connection.h"

namespace tarvenix {

// A whole-number counter column of a table whose rows are keyed by `id`.
// Names of the program's own, never from a request.
struct CountedColumn {
  std::string_view table;
  std::string_view column;
};

inline constexpr CountedColumn kNoticeViewsColumn{"xinxi", "llcs"};

class PendingCounts {
 public:
  // Past this many rows with pending counts, a store is asked for at once.
  static constexpr size_t kDefaultPendingBound = 10000;

  // The counts of `column` in the database file at `path`. `on_bound` is
  // called (on the counting thread) when the pending rows pass `bound`.
  PendingCounts(std::string path, size_t bound = kDefaultPendingBound, std::function<void()> on_bound = {},
                CountedColumn column = kNoticeViewsColumn);
  PendingCounts(const PendingCounts&) = delete;
  PendingCounts& operator=(const PendingCounts&) = delete;

  const std::string& Path() const { return path_; }

  // Taken before the notice's row is read: what Count checks the stored
  // count against. Waits while a store commits.
  uint64_t BeforeRead() const;

  // Counts one view of `id` and gives the count to show: `stored` (its
  // llcs, read on `conn` after `mark` was taken) plus its pending views,
  // this one included. When a store committed since `mark`, the stored
  // count is read again on `conn`.
  int64_t Count(Connection& conn, int64_t id, int64_t stored, uint64_t mark);
  // Counts one view of `id`, showing nothing.
  void Add(int64_t id);
  // The count to show without counting: as Count, this view not added.
  int64_t Shown(Connection& conn, int64_t id, int64_t stored, uint64_t mark);
  // Drops what is pending for `id` (its stored count was set anew). A store
  // under way still writes what it took.
  void Forget(int64_t id);

  // Stores every pending view in one transaction on a connection of its
  // own, one statement a notice. False when it failed (logged); the views
  // then stay pending for the next store. A file that is gone drops them.
  bool Store();

  // Notices with views not yet stored.
  size_t PendingNotices() const {
    const int64_t n = pending_notices_.load(std::memory_order_relaxed);
    return n > 0 ? static_cast<size_t>(n) : 0;  // a view and a store may pass each other
  }

 private:
  struct Shard {
    mutable std::mutex mutex;
    std::unordered_map<int64_t, int64_t> pending;  // views since the last store began
    std::unordered_map<int64_t, int64_t> storing;  // views the store under way writes
  };
  static constexpr size_t kShards = 64;
  Shard& ShardOf(int64_t id) { return shards_[static_cast<uint64_t>(id) % kShards]; }
  const Shard& ShardOf(int64_t id) const { return shards_[static_cast<uint64_t>(id) % kShards]; }
  // Moves the pending views into `storing`, listing them.
  std::vector<std::pair<int64_t, int64_t>> TakePending();
  // After the store: `storing` dropped (written) or given back to pending.
  void EndStoring(bool written);
  bool Write(const std::vector<std::pair<int64_t, int64_t>>& views);

  const std::string path_;
  const std::string label_;  // table.column, for the log
  const std::string add_sql_;
  const std::string read_sql_;
  const size_t bound_;
  const std::function<void()> on_bound_;
  std::array<Shard, kShards> shards_;
  std::atomic<int64_t> pending_notices_{0};
  // Odd while a store's COMMIT runs; raised again once its views have left
  // `storing`.
  std::atomic<uint64_t> commits_{0};
  std::mutex store_mutex_;  // one store at a time
};

// The notices' views, as the detail page counts them.
using NoticeViews = PendingCounts;

}  // namespace tarvenix

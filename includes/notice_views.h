// Views of the notice page, counted in memory and stored in batches. Every
// view used to be a write of its own, and the file's one writer, not the
// page, set the pace; a view count is no ledger, so views now add to a
// pending count of their notice, and a store adds the pending counts to
// `xinxi.llcs`. The advertisements' views and clicks are counted the same
// way, each in its own column (PendingCounts over another CountedColumn).
//
// A store writes in slices of at most kSliceRows notices, in the order of
// their ids, each slice a transaction of its own that also raises the
// column's number in `count_stores`: the write turn is held for a slice at
// a time, and the pages of the table are written about once each, however
// widely the views are spread.
//
// The count a visitor sees stays exact without waiting for any store: the
// stored count and the number of the last slice, read in one statement,
// hence from one snapshot, plus the views in memory that this snapshot does
// not hold (pending, taken by a slice not yet committed, or by a slice with
// a higher number). A store's views stay in memory until the next store
// begins, for readers whose snapshot began before their slice committed;
// the rare reader still older than that reads again.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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
  // Rows a slice of a store changes: its turn lasts about as long as a
  // post's.
  static constexpr size_t kSliceRows = 64;

  // The counts of `column` in the database file at `path`. `on_bound` is
  // called (on the counting thread) when the pending rows pass `bound`.
  PendingCounts(std::string path, size_t bound = kDefaultPendingBound, std::function<void()> on_bound = {},
                CountedColumn column = kNoticeViewsColumn);
  PendingCounts(const PendingCounts&) = delete;
  PendingCounts& operator=(const PendingCounts&) = delete;

  const std::string& Path() const { return path_; }

  // Counts one view of `id` and gives the count to show: its stored count,
  // read on `conn`, plus every view the snapshot read does not hold, this
  // one included. `if_gone` stands for the stored count when the row is no
  // longer there.
  int64_t Count(Connection& conn, int64_t id, int64_t if_gone);
  // Counts one view of `id`, showing nothing.
  void Add(int64_t id);
  // The count to show without counting: as Count, this view not added.
  int64_t Shown(Connection& conn, int64_t id, int64_t if_gone);
  // Drops what is pending for `id` (its stored count was set anew). A store
  // under way still writes what it took.
  void Forget(int64_t id);

  // Stores every pending view, slice after slice, on a connection of its
  // own. False when a slice failed (logged); its views and those of the
  // slices after it then stay pending for the next store. A file that is
  // gone drops them.
  //
  // Given `paced_until`, and until that flag is set, the store pauses after
  // each slice for as long as the slice took: it writes at most half the
  // time, and the writers waiting for the turn and the log's copying keep
  // pace beside it. Unpaced, the slices of a store of views spread
  // over twenty thousand notices followed each other for half a second,
  // and a post made meanwhile waited up to that long.
  bool Store(const std::atomic<bool>* paced_until = nullptr);

  // The file's content was replaced (a restore) while its writers' turn
  // is held: the views of the stores that wrote to the old content are in
  // no snapshot to come, and must not be added to the new content's.
  void ContentReplaced();

  // Notices with views not yet stored.
  size_t PendingNotices() const {
    const int64_t n = pending_notices_.load(std::memory_order_relaxed);
    return n > 0 ? static_cast<size_t>(n) : 0;  // a view and a store may pass each other
  }

 private:
  // The number of a slice not yet written.
  static constexpr uint64_t kUnnumbered = std::numeric_limits<uint64_t>::max();
  struct Entry {
    int64_t count = 0;
    uint64_t store = kUnnumbered;  // the slice that writes it
  };
  struct Shard {
    mutable std::mutex mutex;
    std::unordered_map<int64_t, Entry> pending;  // views since the last store began
    std::unordered_map<int64_t, Entry> storing;  // views the store under way writes
    std::unordered_map<int64_t, Entry> stored;   // written by the store before
    // Slices up to this number have left memory: a snapshot that holds
    // fewer cannot be completed from here.
    uint64_t dropped = 0;
    // Slices up to this number wrote to content since replaced.
    uint64_t replaced = 0;
  };
  static constexpr size_t kShards = 64;
  static size_t ShardIndex(int64_t id) { return static_cast<uint64_t>(id) % kShards; }
  Shard& ShardOf(int64_t id) { return shards_[ShardIndex(id)]; }

  // The stored count of `id` (or `if_gone`) and the number of the last
  // slice, from one snapshot of `conn`.
  std::pair<int64_t, uint64_t> ReadStored(Connection& conn, int64_t id, int64_t if_gone);
  // The last store's views leave memory, the pending ones become the
  // store's; listed in the order of their ids.
  std::vector<std::pair<int64_t, int64_t>> TakePending();
  // After a failed slice: what the store took and did not write is
  // pending again.
  void ReturnUnwritten();
  // The file is gone: what the store took goes with it.
  void DropStoring();
  // Gives the views of `slice` the number `store`.
  void Number(const std::pair<int64_t, int64_t>* slice, size_t rows, uint64_t store);
  // One slice in one transaction; false when it was not written. The
  // store's `last` slice returns once all of them are on disk.
  bool WriteSlice(Connection& conn, const std::pair<int64_t, int64_t>* slice, size_t rows, bool last);

  const std::string path_;
  const std::string label_;  // table.column, for the log and count_stores
  const std::string add_sql_;
  const std::string read_sql_;
  const size_t bound_;
  const std::function<void()> on_bound_;
  std::array<Shard, kShards> shards_;
  std::atomic<int64_t> pending_notices_{0};
  // The highest number a slice was given, in the writers' turn.
  std::atomic<uint64_t> last_numbered_{0};
  // For the store under way (under store_mutex_): its last slice written.
  uint64_t written_through_ = 0;
  std::mutex store_mutex_;  // one store at a time
};

// The notices' views, as the detail page counts them.
using NoticeViews = PendingCounts;

}  // namespace tarvenix

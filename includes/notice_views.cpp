#include "includes/notice_views.h"

#include <sqlite3.h>

#include <filesystem>
#include <thread>
#include <utility>

#include "runtime/error_log.h"

namespace tarvenix {

PendingCounts::PendingCounts(std::string path, size_t bound, std::function<void()> on_bound, CountedColumn column)
    : path_(std::move(path)),
      label_(std::string(column.table) + "." + std::string(column.column)),
      add_sql_("update " + std::string(column.table) + " set " + std::string(column.column) + " = " +
               std::string(column.column) + " + ? where id = ?"),
      read_sql_("select " + std::string(column.column) + " from " + std::string(column.table) + " where id = ?"),
      bound_(bound),
      on_bound_(std::move(on_bound)) {}

uint64_t PendingCounts::BeforeRead() const {
  for (;;) {
    const uint64_t mark = commits_.load(std::memory_order_acquire);
    if ((mark & 1) == 0) return mark;
    std::this_thread::yield();  // a COMMIT takes tens of microseconds
  }
}

int64_t PendingCounts::Count(Connection& conn, int64_t id, int64_t stored, uint64_t mark) {
  Add(id);
  return Shown(conn, id, stored, mark);
}

void PendingCounts::Add(int64_t id) {
  Shard& shard = ShardOf(id);
  bool first = false;
  {
    std::lock_guard lock(shard.mutex);
    auto [it, added] = shard.pending.try_emplace(id, 0);
    ++it->second;
    first = added;
  }
  if (first && pending_notices_.fetch_add(1, std::memory_order_relaxed) == static_cast<int64_t>(bound_) && on_bound_)
    on_bound_();
}

void PendingCounts::Forget(int64_t id) {
  Shard& shard = ShardOf(id);
  std::lock_guard lock(shard.mutex);
  if (shard.pending.erase(id) == 1) pending_notices_.fetch_sub(1, std::memory_order_relaxed);
}

int64_t PendingCounts::Shown(Connection& conn, int64_t id, int64_t stored, uint64_t mark) {
  Shard& shard = ShardOf(id);
  for (;;) {
    int64_t unstored = 0;
    bool steady = false;
    {
      // The stored count was read before this point; the fence keeps the
      // check of the counter from moving ahead of that read.
      std::atomic_thread_fence(std::memory_order_acquire);
      std::lock_guard lock(shard.mutex);
      steady = commits_.load(std::memory_order_acquire) == mark;
      if (auto it = shard.pending.find(id); it != shard.pending.end()) unstored += it->second;
      if (auto it = shard.storing.find(id); it != shard.storing.end()) unstored += it->second;
    }
    if (steady) return stored + unstored;
    // A store committed meanwhile: the stored count may hold views that
    // left `storing`, or not. Read it again after the store is done.
    mark = BeforeRead();
    const Variant again = conn.Scalar(read_sql_, {Variant(static_cast<long long>(id))});
    if (!again.IsBlank()) stored = again.Integer();
  }
}

std::vector<std::pair<int64_t, int64_t>> PendingCounts::TakePending() {
  std::vector<std::pair<int64_t, int64_t>> views;
  for (Shard& shard : shards_) {
    std::lock_guard lock(shard.mutex);
    if (shard.pending.empty()) continue;
    for (const auto& [id, count] : shard.pending) views.emplace_back(id, count);
    // The sum a view shows stays the same: the views only change maps.
    shard.storing.swap(shard.pending);
    shard.pending.clear();
  }
  pending_notices_.fetch_sub(static_cast<int64_t>(views.size()), std::memory_order_relaxed);
  return views;
}

void PendingCounts::EndStoring(bool written) {
  int64_t returned = 0;
  for (Shard& shard : shards_) {
    std::lock_guard lock(shard.mutex);
    if (!written) {
      for (const auto& [id, count] : shard.storing) {
        auto [it, added] = shard.pending.try_emplace(id, 0);
        it->second += count;
        if (added) ++returned;
      }
    }
    shard.storing.clear();
  }
  pending_notices_.fetch_add(returned, std::memory_order_relaxed);
}

bool PendingCounts::Write(const std::vector<std::pair<int64_t, int64_t>>& views) {
  bool committing = false;
  bool ended = false;
  bool written = false;
  // Once the store's outcome is what readers see: its views leave memory
  // (or go back to pending) and readers go on.
  const auto end_storing = [&](bool stored) {
    if (ended) return;
    ended = true;
    written = stored;
    EndStoring(stored);
    if (committing) commits_.fetch_add(1, std::memory_order_acq_rel);
  };
  try {
    Connection conn;
    conn.Open(path_);
    Connection::Transaction transaction(conn);
    for (const auto& [id, count] : views)
      conn.Execute(add_sql_,
                   {Variant(static_cast<long long>(count)), Variant(static_cast<long long>(id))});
    // The pages changed go to the log now, before readers wait: the commit
    // then writes only its last frames. A store changes a page for nearly
    // every notice viewed since the last, and written in the commit those
    // held every page showing a view for milliseconds.
    sqlite3_db_cacheflush(conn.Handle());
    committing = true;
    commits_.fetch_add(1, std::memory_order_acq_rel);  // odd: readers wait
    // Only until the commit is seen, not until it is on disk: no visitor was
    // told a view was stored, and views come while the disk flushes.
    transaction.Commit(end_storing);
  } catch (const std::exception& e) {
    WriteLog("pending counts of " + label_ + " in " + path_ + ": " + e.what());
  }
  end_storing(false);
  return written;
}

bool PendingCounts::Store() {
  std::lock_guard lock(store_mutex_);
  std::vector<std::pair<int64_t, int64_t>> views = TakePending();
  if (views.empty()) return true;
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) {
    EndStoring(true);  // the site is gone, and its notices with it
    return true;
  }
  return Write(views);
}

}  // namespace tarvenix

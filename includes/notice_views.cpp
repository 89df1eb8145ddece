#include "includes/notice_views.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/db/read_log.h"
#include "platform/db/statement_use.h"
#include "runtime/error_log.h"

namespace tarvenix {
namespace {

// A reader whose snapshot is older than the views memory still holds reads
// again; a new snapshot holds them, unless stores keep passing it.
constexpr int kReadsAtMost = 4;

constexpr std::string_view kReadStoreSql = "SELECT store FROM count_stores WHERE counts = ?";
constexpr std::string_view kWriteStoreSql =
    "INSERT INTO count_stores (counts, store) VALUES (?, ?) ON CONFLICT (counts) DO UPDATE SET store = excluded.store";

Variant Whole(uint64_t value) { return Variant(static_cast<long long>(value)); }
Variant Whole(int64_t value) { return Variant(static_cast<long long>(value)); }

}  // namespace

PendingCounts::PendingCounts(std::string path, size_t bound, std::function<void()> on_bound, CountedColumn column)
    : path_(std::move(path)),
      label_(std::string(column.table) + "." + std::string(column.column)),
      add_sql_("UPDATE " + std::string(column.table) + " SET " + std::string(column.column) + " = " +
               std::string(column.column) + " + ? WHERE id = ?"),
      // Both in one statement: one snapshot gives the count and tells which
      // stores it holds.
      read_sql_("SELECT (SELECT " + std::string(column.column) + " FROM " + std::string(column.table) +
                " WHERE id = ?1), coalesce((SELECT store FROM count_stores WHERE counts = ?2), 0)"),
      bound_(bound),
      on_bound_(std::move(on_bound)) {}

int64_t PendingCounts::Count(Connection& conn, int64_t id, int64_t if_gone) {
  Add(id);
  return Shown(conn, id, if_gone);
}

void PendingCounts::Add(int64_t id) {
  Shard& shard = ShardOf(id);
  bool first = false;
  {
    std::lock_guard lock(shard.mutex);
    auto [it, added] = shard.pending.try_emplace(id);
    ++it->second.count;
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

std::pair<int64_t, uint64_t> PendingCounts::ReadStored(Connection& conn, int64_t id, int64_t if_gone) {
  sqlite3_stmt* stmt = conn.Prepare(read_sql_, {Whole(id), Variant(label_)});
  db::ResetOnExit reset(stmt);
  if (sqlite3_step(stmt) != SQLITE_ROW) throw DatabaseError(sqlite3_errmsg(sqlite3_db_handle(stmt)));
  db::ReadLog::Row(stmt);
  const int64_t stored = sqlite3_column_type(stmt, 0) == SQLITE_NULL ? if_gone : sqlite3_column_int64(stmt, 0);
  const int64_t store = sqlite3_column_int64(stmt, 1);
  db::ReadLog::Stopped(stmt);
  return {stored, store > 0 ? static_cast<uint64_t>(store) : 0};
}

int64_t PendingCounts::Shown(Connection& conn, int64_t id, int64_t if_gone) {
  Shard& shard = ShardOf(id);
  for (int reads = 1;; ++reads) {
    const auto [stored, store_in_file] = ReadStored(conn, id, if_gone);
    std::lock_guard lock(shard.mutex);
    const uint64_t seen = std::max(store_in_file, shard.replaced);
    // The snapshot began before a slice whose views have left memory since
    // it committed; the next read begins a snapshot that holds it.
    if (seen < shard.dropped && reads < kReadsAtMost) continue;
    int64_t unstored = 0;
    for (const auto* views : {&shard.pending, &shard.storing, &shard.stored})
      if (auto it = views->find(id); it != views->end() && it->second.store > seen) unstored += it->second.count;
    return stored + unstored;
  }
}

std::vector<std::pair<int64_t, int64_t>> PendingCounts::TakePending() {
  std::vector<std::pair<int64_t, int64_t>> views;
  for (Shard& shard : shards_) {
    std::unordered_map<int64_t, Entry> leaving;  // let go of outside the lock
    std::lock_guard lock(shard.mutex);
    // Every snapshot that began since the last store began holds what that
    // store's slice before it wrote.
    for (const auto& [id, entry] : shard.stored) shard.dropped = std::max(shard.dropped, entry.store);
    leaving.swap(shard.stored);
    shard.stored.swap(shard.storing);  // all written: a failed slice gave its views back
    shard.storing.swap(shard.pending);
    for (const auto& [id, entry] : shard.storing) views.emplace_back(id, entry.count);
  }
  pending_notices_.fetch_sub(static_cast<int64_t>(views.size()), std::memory_order_relaxed);
  // Neighbouring ids share the table's pages: each page is written once a
  // slice, and the slices follow the table.
  std::sort(views.begin(), views.end());
  return views;
}

void PendingCounts::ReturnUnwritten() {
  int64_t returned = 0;
  for (Shard& shard : shards_) {
    std::lock_guard lock(shard.mutex);
    for (auto it = shard.storing.begin(); it != shard.storing.end();) {
      if (it->second.store != kUnnumbered && it->second.store <= written_through_) {
        ++it;
        continue;
      }
      // The sum a view shows stays the same: the views only change maps.
      auto [back, added] = shard.pending.try_emplace(it->first);
      back->second.count += it->second.count;
      if (added) ++returned;
      it = shard.storing.erase(it);
    }
  }
  pending_notices_.fetch_add(returned, std::memory_order_relaxed);
}

void PendingCounts::DropStoring() {
  for (Shard& shard : shards_) {
    std::lock_guard lock(shard.mutex);
    shard.storing.clear();
  }
}

void PendingCounts::Number(const std::pair<int64_t, int64_t>* slice, size_t rows, uint64_t store) {
  for (size_t i = 0; i < rows; ++i) {
    Shard& shard = ShardOf(slice[i].first);
    std::lock_guard lock(shard.mutex);
    if (auto it = shard.storing.find(slice[i].first); it != shard.storing.end()) it->second.store = store;
  }
}

void PendingCounts::ContentReplaced() {
  // No slice commits meanwhile: every one numbered so far wrote to the old
  // content or to nothing.
  const uint64_t through = last_numbered_.load(std::memory_order_acquire);
  for (Shard& shard : shards_) {
    std::lock_guard lock(shard.mutex);
    shard.replaced = std::max(shard.replaced, through);
  }
}

bool PendingCounts::WriteSlice(Connection& conn, const std::pair<int64_t, int64_t>* slice, size_t rows, bool last) {
  std::optional<bool> visible;
  uint64_t store = 0;
  try {
    Connection::Transaction transaction(conn);
    // After a restart, or a restore of a file from elsewhere, the file's
    // number may be ahead of this process's.
    store = last_numbered_.load(std::memory_order_relaxed) + 1;
    const Variant in_file = conn.Scalar(kReadStoreSql, {Variant(label_)});
    if (!in_file.IsBlank() && in_file.Integer() >= static_cast<long long>(store))
      store = static_cast<uint64_t>(in_file.Integer()) + 1;
    for (size_t i = 0; i < rows; ++i) conn.Execute(add_sql_, {Whole(slice[i].second), Whole(slice[i].first)});
    conn.Execute(kWriteStoreSql, {Variant(label_), Whole(store)});
    // Numbered before the commit: until it is seen, readers find a lower
    // number in the file and add these views themselves.
    last_numbered_.store(store, std::memory_order_release);
    Number(slice, rows, store);
    // Only until the commit is seen: no visitor was told a view was stored.
    // The last slice waits for the disk, and its flush takes those before
    // it along (as does any writer's meanwhile).
    const auto seen = [&](bool kept) { visible = kept; };
    if (last)
      transaction.Commit(seen);
    else
      transaction.CommitSeen(seen);
  } catch (const std::exception& e) {
    WriteLog("pending counts of " + label_ + " in " + path_ + ": " + e.what());
  }
  // Seen by readers, it is written, whatever the disk said after.
  if (!visible.value_or(false)) return false;
  written_through_ = store;
  return true;
}

bool PendingCounts::Store(const std::atomic<bool>* paced_until) {
  std::lock_guard lock(store_mutex_);
  const std::vector<std::pair<int64_t, int64_t>> views = TakePending();
  if (views.empty()) return true;
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) {
    DropStoring();  // the site is gone, and its notices with it
    return true;
  }
  Connection conn;
  try {
    conn.Open(path_);
  } catch (const std::exception& e) {
    WriteLog("pending counts of " + label_ + " in " + path_ + ": " + e.what());
    ReturnUnwritten();
    return false;
  }
  // Between slices the writers waiting have their turn, and the log is
  // copied back while the next slice is written.
  for (size_t at = 0; at < views.size(); at += kSliceRows) {
    const size_t rows = std::min(kSliceRows, views.size() - at);
    const bool last = at + rows == views.size();
    const auto began = std::chrono::steady_clock::now();
    if (!WriteSlice(conn, views.data() + at, rows, last)) {
      ReturnUnwritten();
      return false;
    }
    // The last slice's time is mostly its wait for the disk: no pause.
    if (!last && paced_until != nullptr && !paced_until->load(std::memory_order_relaxed))
      std::this_thread::sleep_for(std::chrono::steady_clock::now() - began);
  }
  return true;
}

}  // namespace tarvenix

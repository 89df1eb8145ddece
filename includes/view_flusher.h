// Stores the pending views of every database file whose notices are
// viewed, and every other pending count (PendingCounts of a column, such as
// the advertisements' views and clicks): at the latest every
// ViewFlushMilliseconds, sooner when a file's pending rows pass their bound,
// and once more when the program stops, before its database is closed. A
// crash (kill -9) loses at most the counts of the last interval.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "includes/notice_views.h"

namespace tarvenix {

class ViewFlusher {
 public:
  // Starts the storing thread.
  explicit ViewFlusher(std::chrono::milliseconds interval);
  ~ViewFlusher();  // stops the thread; stores nothing more
  ViewFlusher(const ViewFlusher&) = delete;
  ViewFlusher& operator=(const ViewFlusher&) = delete;

  // The views of the file at `path`, made at the first call and stored by
  // this flusher from then on.
  NoticeViews& ViewsOf(const std::string& path, size_t bound = NoticeViews::kDefaultPendingBound);
  // The same for the counts of `column` in that file.
  PendingCounts& CountsOf(const std::string& path, CountedColumn column,
                          size_t bound = PendingCounts::kDefaultPendingBound);

  // Stores every file's pending views now, on the calling thread.
  // `paced`: as the thread stores, each store pausing between its slices
  // (PendingCounts::Store) until the flusher stops.
  void StoreAll(bool paced = false);
  // The content of the file at `path` was replaced while its writers'
  // turn is held (see PendingCounts::ContentReplaced).
  void ContentReplaced(const std::string& path);
  // Stops the thread, then stores what is pending.
  void Stop();

  // The storing thread's name, as `top -H` and /proc show it.
  static constexpr const char* kThreadName = "view-store";
  // Its niceness: below the page threads', not so far below that it waits
  // long for the processor while it holds the write turn.
  static constexpr int kNiceness = 10;

 private:
  void Wake();
  void Run();

  const std::chrono::milliseconds interval_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool woken_ = false;
  bool stopped_ = false;
  // By file and column.
  std::map<std::string, std::unique_ptr<PendingCounts>, std::less<>> views_;
  std::atomic<bool> hurry_{false};  // set once stopping: no more pauses
  std::thread thread_;
};

// The program's flusher, made at the first call with the installation's
// ViewFlushMilliseconds (throws when that is not a whole number of 1 or
// more).
ViewFlusher& SiteViewFlusher();

// The views of the database file at `path` (absolute, as a connection
// names it), stored by the program's flusher.
NoticeViews& NoticeViewsOf(const std::string& path);

// The counts of `column` in the database file at `path`, stored by the
// program's flusher.
PendingCounts& PendingCountsOf(const std::string& path, CountedColumn column);

// Stores every pending view now; nothing when no view was ever counted.
void StorePendingViews();
// A restore replaced the content of the database file at `path`; called
// while its writers' turn is held, before the copy.
void PendingCountsReplaced(const std::string& path);
// At the program's end: stops the flusher and stores every pending view.
void StopStoringViews();

}  // namespace tarvenix

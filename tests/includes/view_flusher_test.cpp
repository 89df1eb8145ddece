// The flusher stores pending views on its own: at its interval, sooner
// when a file's pending notices pass their bound, and at its stop.
#include "includes/view_flusher.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "pages/browse/browse_fixture.h"
#include "platform/host/http_server.h"

namespace tarvenix::testing {
namespace {

using std::chrono::milliseconds;

class ViewFlushing : public BrowseTest {
 protected:
  void View(NoticeViews& views, int64_t id) { views.Count(Db(), id, 0); }
  int64_t Stored(int64_t id) { return Scalar("SELECT llcs FROM xinxi WHERE id = ?", {id}).Integer(); }
  // Waits for the flusher's thread to store `id`'s views; the limit only
  // keeps a broken flusher from hanging the suite.
  bool StoredWithin(int64_t id, int64_t expected, milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (Stored(id) == expected) return true;
      std::this_thread::sleep_for(milliseconds(2));
    }
    return Stored(id) == expected;
  }
};

constexpr milliseconds kHour = std::chrono::hours(1);
constexpr milliseconds kSafety = std::chrono::seconds(30);

TEST_F(ViewFlushing, TheIntervalStoresWithoutBeingAsked) {
  const int64_t id = InsertNotice();
  ViewFlusher flusher(milliseconds(5));
  NoticeViews& views = flusher.ViewsOf(DatabaseFile().string());
  View(views, id);
  View(views, id);
  EXPECT_TRUE(StoredWithin(id, 2, kSafety));
}

TEST_F(ViewFlushing, PassingTheBoundOfPendingNoticesStoresBeforeTheInterval) {
  const int64_t first = InsertNotice();
  const int64_t last = InsertNotice();
  ViewFlusher flusher(kHour);
  NoticeViews& views = flusher.ViewsOf(DatabaseFile().string(), 2);
  View(views, first);
  View(views, first);
  View(views, last);  // two notices pending: at the bound, not past it
  View(views, 999999);
  EXPECT_TRUE(StoredWithin(first, 2, kSafety));
  EXPECT_EQ(Stored(last), 1);
}

TEST_F(ViewFlushing, StoppingStoresEveryPendingView) {
  const int64_t id = InsertNotice({{"llcs", 4}});
  ViewFlusher flusher(kHour);
  NoticeViews& views = flusher.ViewsOf(DatabaseFile().string());
  EXPECT_EQ(&flusher.ViewsOf(DatabaseFile().string()), &views);
  for (int i = 0; i < 3; ++i) View(views, id);
  // Enough notices for several slices of a store.
  std::vector<int64_t> others;
  for (size_t i = 0; i < 2 * NoticeViews::kSliceRows + 1; ++i) others.push_back(InsertNotice());
  for (int64_t other : others) View(views, other);
  EXPECT_EQ(Stored(id), 4);
  flusher.Stop();
  EXPECT_EQ(Stored(id), 7);
  EXPECT_EQ(views.PendingNotices(), 0u);
  EXPECT_EQ(Count("SELECT count(*) FROM xinxi WHERE llcs = 1"), static_cast<int64_t>(others.size()));
}

// The niceness of every thread of this process named `name`.
std::vector<int> NicenessOfThreadsNamed(const std::string& name) {
  std::vector<int> found;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string line;
    if (!std::getline(comm, line) || line != name) continue;
    const auto tid = static_cast<id_t>(std::stol(task.path().filename().string()));
    found.push_back(::getpriority(PRIO_PROCESS, tid));
  }
  return found;
}

TEST_F(ViewFlushing, StoresRunBelowThePageThreadsSoPagesKeepTheProcessor) {
  const int64_t id = InsertNotice();
  ViewFlusher flusher(milliseconds(5));
  View(flusher.ViewsOf(DatabaseFile().string()), id);
  ASSERT_TRUE(StoredWithin(id, 1, kSafety));  // the thread has begun its work
  const std::vector<int> niceness = NicenessOfThreadsNamed(ViewFlusher::kThreadName);
  ASSERT_FALSE(niceness.empty());
  for (int n : niceness) EXPECT_GT(n, HttpServerConfig{}.page_thread_niceness);
}

TEST_F(ViewFlushing, StoppingDuringAPacedStoreEndsItAtOnceWithEveryViewStoredOnce) {
  // Enough notices for a store of many slices, each pausing after it.
  std::vector<int64_t> ids;
  for (size_t i = 0; i < 40 * NoticeViews::kSliceRows; ++i) ids.push_back(InsertNotice());
  ViewFlusher flusher(milliseconds(1));
  NoticeViews& views = flusher.ViewsOf(DatabaseFile().string());
  for (int round = 0; round < 3; ++round)
    for (int64_t id : ids) View(views, id);
  flusher.Stop();
  EXPECT_EQ(views.PendingNotices(), 0u);
  EXPECT_EQ(Count("SELECT count(*) FROM xinxi WHERE llcs = 3"), static_cast<int64_t>(ids.size()));
}

}  // namespace
}  // namespace tarvenix::testing

// Views counted in memory: the count shown against the rows stored, while
// stores run at the same moment, fail, or find their file gone.
#include "includes/notice_views.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "pages/browse/browse_fixture.h"
#include "support/power_cut_vfs.h"

namespace tarvenix::testing {
namespace {

class NoticeViewCount : public BrowseTest {
 protected:
  // One view as the notice page makes it: the row, then the count.
  static int64_t ViewOn(NoticeViews& views, Connection& conn, int64_t id) {
    const int64_t stored = conn.Scalar("SELECT llcs FROM xinxi WHERE id = ?", {id}).Integer();
    return views.Count(conn, id, stored);
  }
  int64_t ViewOn(NoticeViews& views, int64_t id) { return ViewOn(views, Db(), id); }
  int64_t Stored(int64_t id) { return Scalar("SELECT llcs FROM xinxi WHERE id = ?", {id}).Integer(); }
};

TEST_F(NoticeViewCount, ConcurrentViewsWithStoresBetweenAreEachShownAndStoredOnce) {
  const int64_t id = InsertNotice({{"llcs", 100}});
  NoticeViews views(DatabaseFile().string());
  constexpr int kThreads = 64;
  constexpr int kViewsEach = 50;
  std::atomic<bool> viewing{true};
  std::atomic<int> stores{0};
  std::thread storer([&] {
    while (viewing) {
      EXPECT_TRUE(views.Store());
      ++stores;
    }
  });
  std::vector<std::vector<int64_t>> shown(kThreads);
  std::vector<std::thread> viewers;
  for (int t = 0; t < kThreads; ++t) {
    viewers.emplace_back([&, t] {
      Connection conn;
      conn.Open(DatabaseFile().string());
      for (int i = 0; i < kViewsEach; ++i) shown[t].push_back(ViewOn(views, conn, id));
    });
  }
  for (std::thread& viewer : viewers) viewer.join();
  viewing = false;
  storer.join();
  ASSERT_TRUE(views.Store());

  constexpr int64_t kTotal = 100 + kThreads * kViewsEach;
  EXPECT_EQ(Stored(id), kTotal);
  EXPECT_GT(stores.load(), 1);
  int64_t highest = 0;
  for (const std::vector<int64_t>& own : shown) {
    // A thread's own views follow one another: each shows more than the last.
    for (size_t i = 1; i < own.size(); ++i) ASSERT_GT(own[i], own[i - 1]) << "view " << i;
    EXPECT_GE(own.front(), 101);
    highest = std::max(highest, own.back());
  }
  // The last view counted saw every view, none twice.
  EXPECT_EQ(highest, kTotal);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(NoticeViewCount, AStoreAddsEachNoticesViewsOnceAndLeavesNothingPending) {
  const int64_t a = InsertNotice({{"llcs", 7}});
  const int64_t b = InsertNotice();
  const int64_t untouched = InsertNotice({{"llcs", 3}});
  const int64_t deleted = InsertNotice({{"llcs", 9}});
  NoticeViews views(DatabaseFile().string());
  struct Step {
    int64_t id;
    int64_t shown;
  };
  const std::vector<Step> steps = {{a, 8}, {b, 1}, {a, 9}, {deleted, 10}, {a, 10}, {b, 2}};
  for (const Step& step : steps) EXPECT_EQ(ViewOn(views, step.id), step.shown) << step.id;
  EXPECT_EQ(views.PendingNotices(), 3u);
  Db().Execute("DELETE FROM xinxi WHERE id = ?", {deleted});

  ASSERT_TRUE(views.Store());
  EXPECT_EQ(views.PendingNotices(), 0u);
  EXPECT_EQ(Stored(a), 10);
  EXPECT_EQ(Stored(b), 2);
  EXPECT_EQ(Stored(untouched), 3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE id = ?", {deleted}), 0);
  // Stored views are not stored again; the next view counts on from them.
  ASSERT_TRUE(views.Store());
  EXPECT_EQ(Stored(a), 10);
  EXPECT_EQ(ViewOn(views, a), 11);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(NoticeViewCount, AFailedStoreKeepsTheViewsForTheNextOne) {
  const int64_t id = InsertNotice({{"llcs", 5}});
  const int64_t other = InsertNotice();
  NoticeViews views(DatabaseFile().string());
  ViewOn(views, other);
  ViewOn(views, id);
  Db().Execute("CREATE TRIGGER refuse_views BEFORE UPDATE OF llcs ON xinxi WHEN NEW.id = " + std::to_string(id) +
               " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_FALSE(views.Store());
  // Nothing of the transaction stays, the other notice's view included.
  EXPECT_EQ(Stored(other), 0);
  EXPECT_EQ(views.PendingNotices(), 2u);
  const auto entries = ErrorLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_NE(entries[0].find("refused"), std::string::npos) << entries[0];
  EXPECT_EQ(ViewOn(views, id), 7);

  Db().Execute("DROP TRIGGER refuse_views");
  ASSERT_TRUE(views.Store());
  EXPECT_EQ(Stored(id), 7);
  EXPECT_EQ(Stored(other), 1);
}

// Views spread over more notices than a slice holds, with stores between:
// each view is shown once, in the order it was counted, and stored once.
TEST_F(NoticeViewCount, ViewsSpreadOverManySlicesAreEachShownAndStoredOnce) {
  constexpr int kNotices = 5 * static_cast<int>(NoticeViews::kSliceRows) + 7;
  constexpr int kThreads = 16;
  constexpr int kRounds = 6;
  std::vector<int64_t> ids;
  for (int i = 0; i < kNotices; ++i) ids.push_back(InsertNotice({{"llcs", i}}));
  NoticeViews views(DatabaseFile().string());
  std::atomic<bool> viewing{true};
  std::atomic<int> stores{0};
  std::thread storer([&] {
    while (viewing) {
      EXPECT_TRUE(views.Store());
      ++stores;
    }
  });
  // Each thread views every notice once a round, in its own order.
  std::vector<std::vector<int64_t>> shown(kThreads, std::vector<int64_t>(kNotices, -1));
  std::atomic<int> out_of_order{0};
  std::vector<std::thread> viewers;
  for (int t = 0; t < kThreads; ++t) {
    viewers.emplace_back([&, t] {
      Connection conn;
      conn.Open(DatabaseFile().string());
      for (int round = 0; round < kRounds; ++round) {
        for (int k = 0; k < kNotices; ++k) {
          const int i = (k * 7 + t * 31 + round) % kNotices;
          const int64_t now = ViewOn(views, conn, ids[i]);
          if (now <= shown[t][i]) ++out_of_order;
          shown[t][i] = now;
        }
      }
    });
  }
  for (std::thread& viewer : viewers) viewer.join();
  viewing = false;
  storer.join();
  ASSERT_TRUE(views.Store());
  EXPECT_GT(stores.load(), 1);
  EXPECT_EQ(out_of_order, 0);
  for (int i = 0; i < kNotices; ++i) {
    int64_t highest = 0;
    for (int t = 0; t < kThreads; ++t) highest = std::max(highest, shown[t][i]);
    // The last view of a notice saw every other, none twice, and the row has them all.
    ASSERT_EQ(highest, i + kThreads * kRounds) << "notice " << i;
    ASSERT_EQ(Stored(ids[i]), i + kThreads * kRounds) << "notice " << i;
  }
  EXPECT_EQ(Count("SELECT count(*) FROM count_stores WHERE counts = 'xinxi.llcs'"), 1);
  EXPECT_EQ(ErrorLog(), "");
}

// A store writes its slices in the order of the ids; one that fails leaves
// those before it stored and gives its views, and those after, back.
TEST_F(NoticeViewCount, AFailedSliceGivesItsViewsAndThoseAfterItBack) {
  constexpr int kNotices = 3 * static_cast<int>(NoticeViews::kSliceRows);
  std::vector<int64_t> ids;
  for (int i = 0; i < kNotices; ++i) ids.push_back(InsertNotice());
  NoticeViews views(DatabaseFile().string());
  for (int i = kNotices - 1; i >= 0; --i) ViewOn(views, ids[i]);
  const int64_t refused = ids[NoticeViews::kSliceRows + 3];  // in the second slice
  Db().Execute("CREATE TRIGGER refuse_views BEFORE UPDATE OF llcs ON xinxi WHEN NEW.id = " + std::to_string(refused) +
               " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_FALSE(views.Store());
  const int64_t slice = static_cast<int64_t>(NoticeViews::kSliceRows);
  EXPECT_EQ(Count("SELECT count(*) FROM xinxi WHERE llcs = 1"), slice);
  EXPECT_EQ(Count("SELECT count(*) FROM xinxi WHERE llcs = 1 AND id < ?", {ids[slice]}), slice);
  EXPECT_EQ(views.PendingNotices(), static_cast<size_t>(kNotices) - NoticeViews::kSliceRows);
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  // Shown as before, whether stored or given back.
  for (int64_t id : {ids[0], refused, ids[kNotices - 1]}) EXPECT_EQ(ViewOn(views, id), 2) << id;

  Db().Execute("DROP TRIGGER refuse_views");
  ASSERT_TRUE(views.Store());
  EXPECT_EQ(views.PendingNotices(), 0u);
  EXPECT_EQ(Count("SELECT sum(llcs) FROM xinxi"), kNotices + 3);
  for (int64_t id : {ids[0], refused, ids[kNotices - 1]}) EXPECT_EQ(Stored(id), 2) << id;
  for (int64_t id : {ids[0], refused, ids[kNotices - 1]}) EXPECT_EQ(ViewOn(views, id), 3) << id;
}

// A slow disk: the store's flush is held while visitors view the notice.
class NoticeViewsOnASlowDisk : public NoticeViewCount {
 protected:
  void SetUp() override {
    vfs_ = std::make_unique<PowerCutVfs>();
    NoticeViewCount::SetUp();
  }
  void TearDown() override {
    vfs_->ReleaseSyncs();
    NoticeViewCount::TearDown();
  }
  std::unique_ptr<PowerCutVfs> vfs_;
};

TEST_F(NoticeViewsOnASlowDisk, ViewsGoOnWhileAStoreWaitsForTheDisk) {
  const int64_t id = InsertNotice({{"llcs", 10}});
  NoticeViews views(DatabaseFile().string());
  EXPECT_EQ(ViewOn(views, id), 11);
  EXPECT_EQ(ViewOn(views, id), 12);
  vfs_->HoldSyncs();
  std::thread storer([&] { EXPECT_TRUE(views.Store()); });
  while (vfs_->HeldSyncs() == 0) std::this_thread::yield();  // committed, waiting for the disk
  auto viewing = std::async(std::launch::async, [&] {
    Connection conn;
    conn.Open(DatabaseFile().string());
    const int64_t first = ViewOn(views, conn, id);
    return std::make_pair(first, ViewOn(views, conn, id));
  });
  // Only a bound against hanging: views that wait for the flush never end.
  const bool answered = viewing.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  vfs_->ReleaseSyncs();
  storer.join();
  ASSERT_TRUE(answered) << "the views waited for the store's flush";
  const auto [first, second] = viewing.get();
  EXPECT_EQ(first, 13);
  EXPECT_EQ(second, 14);
  ASSERT_TRUE(views.Store());
  EXPECT_EQ(Stored(id), 14);
  EXPECT_EQ(ErrorLog(), "");
}

// The slices of a store do not wait for the disk one by one: the last
// one's flush takes them all, so a store of many slices costs one flush.
TEST_F(NoticeViewsOnASlowDisk, AStoreWaitsForTheDiskOnceAtItsEnd) {
  constexpr int kNotices = 2 * static_cast<int>(NoticeViews::kSliceRows) + 5;
  std::vector<int64_t> ids;
  for (int i = 0; i < kNotices; ++i) ids.push_back(InsertNotice());
  NoticeViews views(DatabaseFile().string());
  for (int64_t id : ids) ViewOn(views, id);
  vfs_->HoldSyncs();
  std::thread storer([&] { EXPECT_TRUE(views.Store()); });
  while (vfs_->HeldSyncs() == 0) std::this_thread::yield();  // the store waits for the disk
  const int64_t seen = Count("SELECT count(*) FROM xinxi WHERE llcs = 1");
  const int64_t shown = ViewOn(views, ids.back());
  vfs_->ReleaseSyncs();
  storer.join();
  EXPECT_EQ(seen, kNotices) << "a slice waited for the disk before the next one";
  EXPECT_EQ(shown, 2);
  ASSERT_TRUE(views.Store());
  EXPECT_EQ(Count("SELECT sum(llcs) FROM xinxi"), kNotices + 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(NoticeViewCount, TheViewsOfAFileThatIsGoneAreDropped) {
  const std::filesystem::path copy = DatabaseFile().parent_path() / "gone.asp";
  std::filesystem::copy_file(DatabaseFile(), copy);
  NoticeViews views(copy.string());
  const int64_t id = InsertNotice();
  {
    Connection conn;
    conn.Open(copy.string());
    // The copy was taken before the notice: it matches no row there.
    views.Count(conn, id, 0);
  }
  std::filesystem::remove(copy);
  EXPECT_TRUE(views.Store());
  EXPECT_EQ(views.PendingNotices(), 0u);
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix::testing

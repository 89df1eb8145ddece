// Backups and restores while posts are stored: a backup holds each post
// whole or not at all; a post that waits while a restore runs lands in the
// restored file; and the log stays bounded throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/database_copy.h"
#include "platform/db/log_checkpointer.h"
#include "platform/db/scratch_folder.h"

namespace tarvenix::db {
namespace {

class CopyUnderLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Connection setup = OpenForSetup(live_);
    // A post is three writes in one transaction, as a notice is stored
    // with the counts that go with it.
    setup.Execute("CREATE TABLE post (id INTEGER PRIMARY KEY, title TEXT UNIQUE, body BLOB)");
    setup.Execute("CREATE TABLE post_part (post INTEGER NOT NULL)");
    setup.Execute("CREATE TABLE totals (n INTEGER NOT NULL)");
    setup.Execute("INSERT INTO totals VALUES (0)");
    // Which file a post was stored into.
    setup.Execute("CREATE TABLE generation (name TEXT NOT NULL)");
    setup.Execute("INSERT INTO generation VALUES ('first')");
    // Enough rows that a copy takes many steps.
    setup.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO post (title, body) SELECT 'filler' || i, randomblob(2000) FROM n");
    setup.Execute("INSERT INTO post_part SELECT id FROM post");
    setup.Execute("UPDATE totals SET n = (SELECT count(*) FROM post)");
  }

  // Stores one post; the file's generation it was stored into, or "" when
  // it failed.
  std::string Post(const std::string& title) {
    Connection conn;
    conn.Open(live_);
    Connection::Transaction tx(conn);
    const std::string generation = conn.Scalar("SELECT name FROM generation").Text();
    conn.Execute("INSERT INTO post (title, body) VALUES (?, randomblob(500))", {title});
    conn.Execute("INSERT INTO post_part VALUES (?)", {conn.LastInsertId()});
    conn.Execute("UPDATE totals SET n = n + 1");
    tx.Commit();
    return generation;
  }

  // Posting threads until `stop`; every stored post noted with its file.
  void StartPosting(int threads) {
    for (int t = 0; t < threads; ++t)
      posters_.emplace_back([this, t] {
        for (int i = 0; !stop_; ++i) {
          const std::string title = "p" + std::to_string(t) + "-" + std::to_string(i);
          try {
            const std::string generation = Post(title);
            std::lock_guard lock(mutex_);
            stored_.push_back({title, generation});
          } catch (const DatabaseError&) {
            ++failed_;
          }
          const int64_t log = LogBytes();
          int64_t longest = longest_log_.load();
          while (log > longest && !longest_log_.compare_exchange_weak(longest, log)) {
          }
        }
      });
  }
  void StopPosting() {
    stop_ = true;
    for (std::thread& poster : posters_) poster.join();
    posters_.clear();
  }

  int64_t LogBytes() {
    std::error_code ec;
    const auto size = std::filesystem::file_size(live_ + "-wal", ec);
    return ec ? 0 : static_cast<int64_t>(size);
  }

  // Every post whole: its row, its part and its count, or none of them.
  static void ExpectWholePosts(Connection& conn) {
    EXPECT_EQ(conn.Scalar("PRAGMA integrity_check").Text(), "ok");
    const int64_t posts = conn.Scalar("SELECT count(*) FROM post").Integer();
    EXPECT_EQ(conn.Scalar("SELECT n FROM totals").Integer(), posts);
    EXPECT_EQ(conn.Scalar("SELECT count(*) FROM post_part JOIN post ON post.id = post_part.post").Integer(), posts);
    EXPECT_EQ(conn.Scalar("SELECT count(*) FROM post_part").Integer(), posts);
  }

  struct StoredPost {
    std::string title;
    std::string generation;
  };

  testing::ScratchFolder folder_;
  std::string live_ = folder_.File("#data#.asp");
  std::string backup_ = folder_.File("#databack#.asp");
  std::atomic<bool> stop_{false};
  std::atomic<int> failed_{0};
  std::atomic<int64_t> longest_log_{0};
  std::mutex mutex_;
  std::vector<StoredPost> stored_;
  std::vector<std::thread> posters_;
};

TEST_F(CopyUnderLoadTest, BackupsTakenWhilePostsAreStoredHoldEachPostWholeOrNotAtAll) {
  StartPosting(4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("backup " + std::to_string(i));
    CopyDatabase(live_, backup_);
    Connection copy;
    copy.Open(backup_);
    ExpectWholePosts(copy);
    EXPECT_LT(LogBytes(), static_cast<int64_t>(std::filesystem::file_size(live_)));
  }
  StopPosting();
  EXPECT_EQ(failed_, 0);
  Connection live;
  live.Open(live_);
  ExpectWholePosts(live);
  // Every post answered is there.
  for (const StoredPost& post : stored_)
    ASSERT_EQ(live.Scalar("SELECT count(*) FROM post WHERE title = ?", {post.title}).Integer(), 1) << post.title;
}

TEST_F(CopyUnderLoadTest, PostsWaitingWhileARestoreRunsLandInTheRestoredFile) {
  CopyDatabase(live_, backup_);
  const int64_t frame_bytes = [&] {
    Connection conn;
    conn.Open(live_);
    return conn.Scalar("PRAGMA page_size").Integer() + 24;
  }();
  StartPosting(4);
  constexpr int kRestores = 3;
  for (int i = 0; i < kRestores; ++i) {
    {
      Connection backup;
      backup.Open(backup_);
      backup.Execute("UPDATE generation SET name = ?", {"restored-" + std::to_string(i)});
    }
    ReplaceLiveDatabase(backup_, live_);
    // The restored file went through the log; it is not left there.
    EXPECT_LT(LogBytes(), static_cast<int64_t>(std::filesystem::file_size(live_)) / 2) << "restore " << i;
    // A backup between restores, while posts go on.
    CopyDatabase(live_, folder_.File("other.asp"));
  }
  StopPosting();
  EXPECT_EQ(failed_, 0);

  Connection live;
  live.Open(live_);
  ExpectWholePosts(live);
  // A post stored into the last restored file is there now (those that
  // waited while it ran among them); one stored before was replaced with
  // the rest of the file, and none of those is there.
  const std::string last = "restored-" + std::to_string(kRestores - 1);
  int64_t into_last = 0;
  for (const StoredPost& post : stored_) {
    if (post.generation != last) continue;
    ++into_last;
    ASSERT_EQ(live.Scalar("SELECT count(*) FROM post WHERE title = ?", {post.title}).Integer(), 1) << post.title;
  }
  EXPECT_GT(into_last, 0);
  EXPECT_EQ(live.Scalar("SELECT count(*) FROM post WHERE title LIKE 'p%'").Integer(), into_last);
  EXPECT_LT(longest_log_.load(), (LogCheckpointer::kWaitFrames + 4 * LogCheckpointer::kCheckpointFrames) * frame_bytes);
}

}  // namespace
}  // namespace tarvenix::db

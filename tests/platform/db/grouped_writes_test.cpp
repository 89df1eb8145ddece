// Single statements that change rows outside a transaction wait at the
// file's gate, and whoever gets the turn runs all that wait in one
// transaction on the file's writer. Each connection must still be told
// what it would have been told alone, and lose nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/file_writer.h"
#include "platform/db/scratch_folder.h"
#include "platform/settings/installation.h"

namespace tarvenix {
namespace {

class GroupedWritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Connection setup = OpenForSetup(file_);
    setup.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT UNIQUE, n INTEGER NOT NULL DEFAULT 0)");
    setup.Execute(
        "CREATE TRIGGER veto BEFORE INSERT ON t WHEN NEW.name = 'veto' BEGIN SELECT RAISE(ROLLBACK, 'vetoed'); END");
    setup.Execute("CREATE TABLE counter (n INTEGER NOT NULL)");
    setup.Execute("INSERT INTO counter VALUES (0)");
    setup.Execute("INSERT INTO t (id, name) VALUES (1, 'seed')");
  }

  Connection OpenSite() {
    Connection conn;
    conn.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file_);
    return conn;
  }

  // The gate the site's connections to the file queue at.
  db::WriteGate& Gate() {
    if (!writer_) {
      db::FileIdentity id;
      if (!db::Identify(file_, id)) throw std::runtime_error("no file");
      writer_ = db::FileWriterOf(file_, id);
    }
    return writer_->gate();
  }

  // Waits (as long as a queued write would) until `count` writes wait.
  bool WaitUntilWaiting(size_t count) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (Gate().WaitingWrites() < count) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  std::string Rows() {
    return OpenSite().Scalar("SELECT group_concat(name || n, ',') FROM (SELECT * FROM t ORDER BY id)").Text();
  }

  testing::ScratchFolder folder_;
  std::string file_ = folder_.File("#data#.asp");
  std::shared_ptr<db::FileWriter> writer_;
};

TEST_F(GroupedWritesTest, ManyThreadsAtOnceLoseNothingAndEachGetsItsOwnOutcome) {
  constexpr int kThreads = 16;
  constexpr int kRounds = 100;
  std::vector<std::vector<int64_t>> counted(kThreads);
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRounds; ++i) {
        Connection conn = OpenSite();
        const std::string name = "w" + std::to_string(t) + "-" + std::to_string(i);
        if (conn.Execute("INSERT INTO t (name) VALUES (?)", {name}) != 1) ++wrong;
        if (conn.LastInsertId() != conn.Scalar("SELECT id FROM t WHERE name = ?", {name}).Integer()) ++wrong;
        counted[t].push_back(conn.Scalar("UPDATE counter SET n = n + 1 RETURNING n").Integer());
        // Every row of this thread so far, and no other thread's.
        if (conn.Execute("UPDATE t SET n = n + 1 WHERE name LIKE ?", {"w" + std::to_string(t) + "-%"}) != i + 1)
          ++wrong;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);

  std::vector<int64_t> all;
  for (const auto& values : counted) {
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    all.insert(all.end(), values.begin(), values.end());
  }
  std::sort(all.begin(), all.end());
  std::vector<int64_t> expected(kThreads * kRounds);
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int64_t>(i) + 1;
  EXPECT_EQ(all, expected);  // each view counted once, each told its own count

  Connection check = OpenSite();
  EXPECT_EQ(check.Scalar("SELECT count(*) FROM t").Integer(), kThreads * kRounds + 1);
  // Row i of a thread was counted by its rounds i to the last.
  EXPECT_EQ(check.Scalar("SELECT sum(n) FROM t").Integer(), kThreads * (kRounds * (kRounds + 1) / 2));
  EXPECT_EQ(check.Scalar("PRAGMA integrity_check").Text(), "ok");
}

// One queued statement and what it must be told.
struct Write {
  const char* sql;
  bool scalar;          // run with Scalar (its value checked), else Execute (changed rows)
  int64_t result;       // when it succeeds
  const char* error;    // its own failure, or null
  const char* inserts;  // the name of the row its LastInsertId must be, or null (stays 0)
};

struct GroupCase {
  const char* name;
  std::vector<Write> writes;
  const char* rows_after;
};

const Write kInsertA{"INSERT INTO t (name) VALUES ('a')", false, 1, nullptr, "a"};
const Write kInsertB{"INSERT INTO t (name) VALUES ('b')", false, 1, nullptr, "b"};
const Write kCountSeed{"UPDATE t SET n = n + 1 WHERE name = 'seed' RETURNING n", true, 1, nullptr, nullptr};
const Write kDuplicate{"INSERT INTO t (name) VALUES ('seed')", false, 0, "UNIQUE constraint failed: t.name", nullptr};
const Write kDuplicateOrRollback{"INSERT OR ROLLBACK INTO t (name) VALUES ('seed')", false, 0,
                                 "UNIQUE constraint failed: t.name", nullptr};
const Write kVetoed{"INSERT INTO t (name) VALUES ('veto')", false, 0, "vetoed", nullptr};

const GroupCase kGroupCases[] = {
    {"all succeed, each told its own",
     {kInsertA,
      kCountSeed,
      {"UPDATE t SET n = n + 1 WHERE name = 'seed' RETURNING n", true, 2, nullptr, nullptr},
      kInsertB,
      {"UPDATE t SET n = n + 10 WHERE name IN ('a', 'b')", false, 2, nullptr, nullptr},
      {"DELETE FROM t WHERE name = 'missing'", false, 0, nullptr, nullptr}},
     "seed2,a10,b10"},
    {"a constraint failure fails alone, the others commit",
     {kInsertA, kDuplicate, kCountSeed, kInsertB},
     "seed1,a0,b0"},
    {"ON CONFLICT ROLLBACK ends the transaction: the others run once, alone",
     {kInsertA, kCountSeed, kDuplicateOrRollback, kInsertB},
     "seed1,a0,b0"},
    {"ON CONFLICT ROLLBACK first", {kDuplicateOrRollback, kInsertA, kCountSeed}, "seed1,a0"},
    {"a trigger's RAISE(ROLLBACK)", {kInsertA, kCountSeed, kVetoed, kInsertB}, "seed1,a0,b0"},
    {"only failures", {kDuplicate, kVetoed, kDuplicateOrRollback}, "seed0"},
};

void PrintTo(const GroupCase& group, std::ostream* out) { *out << group.name; }

class GroupOutcomeTest : public GroupedWritesTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupOutcomeTest, EachStatementIsToldWhatItWouldBeAlone) {
  const GroupCase& group = GetParam();
  struct Told {
    std::optional<int64_t> result;
    std::string error;
    int64_t last_insert_id = -1;
  };
  std::vector<Told> told(group.writes.size());
  std::vector<std::thread> threads;
  {
    // Holding the turn, so that every write waits and they all run
    // together, in this order, once it is given up.
    Connection holder = OpenSite();
    Connection::Transaction tx(holder);
    for (size_t i = 0; i < group.writes.size(); ++i) {
      threads.emplace_back([&, i] {
        const Write& write = group.writes[i];
        Connection conn = OpenSite();
        try {
          told[i].result = write.scalar ? conn.Scalar(write.sql).Integer() : conn.Execute(write.sql);
        } catch (const DatabaseError& e) {
          told[i].error = e.what();
        }
        told[i].last_insert_id = conn.LastInsertId();
      });
      ASSERT_TRUE(WaitUntilWaiting(i + 1)) << group.name;
    }
    tx.Commit();
  }
  for (auto& thread : threads) thread.join();

  for (size_t i = 0; i < group.writes.size(); ++i) {
    const Write& write = group.writes[i];
    SCOPED_TRACE(std::string(group.name) + ": " + write.sql);
    if (write.error != nullptr) {
      EXPECT_EQ(told[i].error, write.error);
      EXPECT_FALSE(told[i].result.has_value());
    } else {
      EXPECT_EQ(told[i].error, "");
      EXPECT_EQ(told[i].result, write.result);
    }
    const int64_t own_row =
        write.inserts ? OpenSite().Scalar("SELECT id FROM t WHERE name = ?", {write.inserts}).Integer() : 0;
    EXPECT_EQ(told[i].last_insert_id, own_row);
  }
  EXPECT_EQ(Rows(), group.rows_after) << group.name;
  EXPECT_EQ(Gate().WaitingWrites(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Groups, GroupOutcomeTest, ::testing::ValuesIn(kGroupCases));

TEST_F(GroupedWritesTest, AConnectionInItsOwnTransactionWorksAsBeforeWhileOthersWait) {
  std::vector<std::thread> threads;
  auto queue = [&](const char* name) {
    threads.emplace_back([this, name] { OpenSite().Execute("INSERT INTO t (name) VALUES (?)", {name}); });
  };
  {
    Connection conn = OpenSite();
    Connection::Transaction tx(conn);
    conn.Execute("INSERT INTO t (name) VALUES ('tx')");
    const int64_t own_id = conn.LastInsertId();
    queue("q1");
    queue("q2");
    ASSERT_TRUE(WaitUntilWaiting(2));
    // Its statements, writes included, run in its transaction, not in the queue.
    EXPECT_EQ(conn.Scalar("UPDATE t SET n = n + 1 WHERE name = 'tx' RETURNING n").Integer(), 1);
    EXPECT_EQ(conn.Execute("UPDATE t SET n = n + 1"), 2);
    EXPECT_EQ(conn.Scalar("SELECT group_concat(name || n) FROM t").Text(), "seed1,tx2");
    EXPECT_EQ(conn.LastInsertId(), own_id);
    EXPECT_EQ(Gate().WaitingWrites(), 2u);
    tx.Commit();
  }
  for (auto& thread : threads) thread.join();
  threads.clear();
  const std::string committed = Rows();
  EXPECT_TRUE(committed == "seed1,tx2,q10,q20" || committed == "seed1,tx2,q20,q10") << committed;

  {
    Connection conn = OpenSite();
    Connection::Transaction tx(conn);
    conn.Execute("INSERT INTO t (name) VALUES ('rolled back')");
    queue("q3");
    ASSERT_TRUE(WaitUntilWaiting(1));
  }  // not committed: the waiting write still lands
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(Rows(), committed + ",q30");
}

class VanishedFileTest : public GroupedWritesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(VanishedFileTest, AWriteOfAConnectionToTheOldFileFailsAndReachesNoOtherFile) {
  const bool replace = GetParam();
  Connection before = OpenSite();
  EXPECT_EQ(before.Scalar("SELECT count(*) FROM t").Integer(), 1);
  // Before any write of the process has opened the file's writer.
  if (replace) {
    const std::string other = folder_.File("replacement.asp");
    {
      Connection setup = OpenForSetup(other);
      setup.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT UNIQUE, n INTEGER NOT NULL DEFAULT 0)");
    }
    std::filesystem::rename(other, file_);
  } else {
    std::filesystem::remove(file_);
  }
  EXPECT_THROW(before.Execute("INSERT INTO t (name) VALUES ('old')"), DatabaseError);
  EXPECT_THROW(before.Scalar("UPDATE t SET n = n + 1 RETURNING n"), DatabaseError);
  if (!replace) {
    EXPECT_FALSE(std::filesystem::exists(file_));  // not created again
    return;
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] { OpenSite().Execute("INSERT INTO t (name) VALUES (?)", {"new" + std::to_string(t)}); });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(OpenSite().Scalar("SELECT group_concat(name, ',') FROM (SELECT name FROM t ORDER BY name)").Text(),
            "new0,new1,new2,new3");
}

INSTANTIATE_TEST_SUITE_P(RemovedOrReplaced, VanishedFileTest, ::testing::Bool());

// Without a checkpoint every commit adds to the log; these commit far more
// often than the log is let grow.
struct LogCase {
  const char* name;
  void (*write)(Connection& conn);
};

const LogCase kLogCases[] = {
    {"single statements", [](Connection& conn) { conn.Execute("UPDATE counter SET n = n + 1"); }},
    {"transactions",
     [](Connection& conn) {
       Connection::Transaction tx(conn);
       conn.Execute("UPDATE counter SET n = n + 1");
       tx.Commit();
     }},
    // Read for the first row it returns (a view counted), it used to
    // commit where nothing counted the log's length.
    {"writes read for what they return",
     [](Connection& conn) { conn.Scalar("UPDATE counter SET n = n + 1 RETURNING n"); }},
    // A page's guard connection reads first and stays open while the page
    // writes: its read used to keep the log from ever starting over.
    {"writes while another connection of the page has read",
     [](Connection& conn) {
       Connection guard;
       guard.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + conn.Path());
       guard.Scalar("SELECT count(*) FROM t");
       conn.Execute("UPDATE counter SET n = n + 1");
     }},
};

void PrintTo(const LogCase& log, std::ostream* out) { *out << log.name; }

// The log's length does not depend on when it goes to disk: NORMAL spares
// these thousands of commits a flush each.
class WriteAheadLogTest : public GroupedWritesTest, public ::testing::WithParamInterface<LogCase> {
 protected:
  void SetUp() override {
    saved_ = Installation();
    MutableInstallation().Set("DatabaseSynchronous", "NORMAL");
    GroupedWritesTest::SetUp();
  }
  void TearDown() override { MutableInstallation() = saved_; }

 private:
  InstallationSettings saved_;
};

int64_t LogBytes(const std::string& file) {
  return static_cast<int64_t>(std::filesystem::file_size(file + "-wal"));
}

TEST_P(WriteAheadLogTest, IsCopiedBackSoItStaysBounded) {
  constexpr int kCommits = 2 * db::LogCheckpointer::kRestartFrames;
  Connection conn = OpenSite();
  const int64_t frame_bytes = conn.Scalar("PRAGMA page_size").Integer() + 24;
  for (int i = 0; i < kCommits; ++i) GetParam().write(conn);
  EXPECT_EQ(conn.Scalar("SELECT n FROM counter").Integer(), kCommits);
  // Each commit wrote a frame of its own, one right after the other: the
  // log is copied back meanwhile, never wholly, and starts again from its
  // beginning once it is as long as the writers are let make it.
  const int64_t longest = (db::LogCheckpointer::kRestartFrames + 4 * db::LogCheckpointer::kCheckpointFrames) * frame_bytes;
  EXPECT_LT(LogBytes(file_), longest) << GetParam().name;
  EXPECT_EQ(conn.Scalar("PRAGMA integrity_check").Text(), "ok");
}

INSTANTIATE_TEST_SUITE_P(Writes, WriteAheadLogTest, ::testing::ValuesIn(kLogCases));

// Views asked one at a time, each with a page's work around its write:
// what comes while the log is copied back is copied too, so the log is
// wholly in the file and starts over at the next write.
TEST_F(GroupedWritesTest, LogStaysShortForWritesOneAtATime) {
  constexpr int kCommits = 3 * db::LogCheckpointer::kCheckpointFrames;
  Connection conn = OpenSite();
  const int64_t frame_bytes = conn.Scalar("PRAGMA page_size").Integer() + 24;
  for (int i = 0; i < kCommits; ++i) {
    conn.Execute("UPDATE counter SET n = n + 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(conn.Scalar("SELECT n FROM counter").Integer(), kCommits);
  EXPECT_LT(LogBytes(file_), 2 * db::LogCheckpointer::kCheckpointFrames * frame_bytes);
}

// A log is copied back only as far as the oldest reader still reads it,
// and starts over only once nobody reads it: with pages reading all the
// time while others write, there is always someone, and it grew without
// end (400 MB in seconds under a load of views).
TEST_F(GroupedWritesTest, LogStaysBoundedWhileOthersReadAndWriteAllTheTime) {
  constexpr int kWriters = 3;
  constexpr int kCommitsEach = db::LogCheckpointer::kRestartFrames;
  const int64_t frame_bytes = OpenSite().Scalar("PRAGMA page_size").Integer() + 24;
  std::atomic<bool> writing{true};
  std::atomic<int64_t> longest_log{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 4; ++r)
    readers.emplace_back([&] {
      while (writing.load()) {
        Connection page = OpenSite();  // a page: opened, read, closed
        page.Scalar("SELECT n FROM counter");
        page.Scalar("SELECT count(*) FROM t");
      }
    });
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&] {
      Connection conn = OpenSite();
      for (int i = 0; i < kCommitsEach; ++i) {
        conn.Execute("UPDATE counter SET n = n + 1");
        std::error_code error;
        const auto size = static_cast<int64_t>(std::filesystem::file_size(file_ + "-wal", error));
        int64_t longest = longest_log.load();
        while (!error && size > longest && !longest_log.compare_exchange_weak(longest, size)) {
        }
      }
    });
  for (auto& thread : writers) thread.join();
  writing.store(false);
  for (auto& thread : readers) thread.join();
  Connection conn = OpenSite();
  EXPECT_EQ(conn.Scalar("SELECT n FROM counter").Integer(), kWriters * kCommitsEach);
  EXPECT_LT(longest_log.load(), (db::LogCheckpointer::kRestartFrames + 4 * db::LogCheckpointer::kCheckpointFrames) * frame_bytes);
  EXPECT_EQ(conn.Scalar("PRAGMA integrity_check").Text(), "ok");
}

}  // namespace
}  // namespace tarvenix

#include "platform/db/database_copy.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/handle.h"
#include "platform/db/scratch_folder.h"

namespace tarvenix::db {
namespace {

class DatabaseCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Connection setup = OpenForSetup(live_);
    setup.Execute("CREATE TABLE t (name TEXT)");
    site_.Open(live_);  // the site keeps the file open throughout
  }

  testing::ScratchFolder folder_;
  std::string live_ = folder_.File("#data#.asp");
  std::string backup_ = folder_.File("#databack#.asp");
  Connection site_;
};

TEST_F(DatabaseCopyTest, BackupHoldsCommitsStillInTheLog) {
  site_.Execute("INSERT INTO t VALUES ('recent')");  // in the -wal file only
  CopyDatabase(live_, backup_);
  Connection copy;
  copy.Open(backup_);
  EXPECT_EQ(copy.Scalar("SELECT group_concat(name) FROM t").Text(), "recent");
  EXPECT_EQ(copy.Scalar("PRAGMA integrity_check").Text(), "ok");
}

TEST_F(DatabaseCopyTest, RestoreIsSeenAtOnceByOpenConnections) {
  site_.Execute("INSERT INTO t VALUES ('saved')");
  CopyDatabase(live_, backup_);
  site_.Execute("INSERT INTO t VALUES ('after the backup')");

  CopyDatabase(backup_, live_);
  EXPECT_EQ(site_.Scalar("SELECT group_concat(name) FROM t").Text(), "saved");
  Connection next;
  next.Open(live_);
  EXPECT_EQ(next.Scalar("SELECT group_concat(name) FROM t").Text(), "saved");
  EXPECT_EQ(next.Scalar("PRAGMA journal_mode").Text(), "wal");
}

TEST_F(DatabaseCopyTest, ReplacedLiveFileIsReadAndWrittenOnAtOnce) {
  site_.Execute("INSERT INTO t VALUES ('saved')");
  CopyDatabase(live_, backup_);
  site_.Execute("INSERT INTO t VALUES ('after the backup')");
  EXPECT_EQ(site_.Scalar("SELECT count(*) FROM t").Integer(), 2);  // a read snapshot of the old content

  ReplaceLiveDatabase(backup_, live_);
  EXPECT_EQ(site_.Scalar("SELECT group_concat(name) FROM t").Text(), "saved");
  site_.Execute("INSERT INTO t VALUES ('next')");  // on the file's writer, which did the copy
  Connection other;
  other.Open(live_);
  EXPECT_EQ(other.Scalar("SELECT group_concat(name) FROM t").Text(), "saved,next");
  EXPECT_EQ(other.Scalar("PRAGMA integrity_check").Text(), "ok");
}

// Enough rows that the restored file is far longer than a log left empty.
void Fill(Connection& conn, const std::string& name) {
  conn.Execute("CREATE TABLE IF NOT EXISTS filler (body BLOB)");
  conn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
               "INSERT INTO filler SELECT randomblob(1000) FROM n");
  conn.Execute("INSERT INTO t VALUES (?)", {name});
}

int64_t FileBytes(const std::string& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  return ec ? 0 : static_cast<int64_t>(size);
}

// A read under way while the restore runs (a page in the middle of its
// rows) finishes on the old file, as it began; it neither holds the
// restore up nor keeps the restored file in the live file's log, which
// the restore never wrote. What reads next reads the restored file, and
// a handle of the old file closed last leaves the new file's log alone.
TEST_F(DatabaseCopyTest, AReadUnderWayFinishesOnTheOldFileAndTheLogStaysEmpty) {
  Fill(site_, "saved");
  CopyDatabase(live_, backup_);
  site_.Execute("INSERT INTO t VALUES ('after the backup')");

  Connection reading;
  reading.Open(live_);
  sqlite3_stmt* rows = reading.Prepare("SELECT name FROM t ORDER BY rowid", {});
  ASSERT_EQ(sqlite3_step(rows), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)), "saved");

  EXPECT_TRUE(ReplaceLiveDatabase(backup_, live_));
  EXPECT_LT(FileBytes(live_ + "-wal"), FileBytes(live_) / 10);
  ASSERT_EQ(sqlite3_step(rows), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)), "after the backup");
  EXPECT_EQ(sqlite3_step(rows), SQLITE_DONE);
  sqlite3_reset(rows);

  site_.Execute("INSERT INTO t VALUES ('next')");
  EXPECT_EQ(reading.Scalar("SELECT group_concat(name) FROM t").Text(), "saved,next");
  reading.Close();
  site_.Close();
  Connection other;
  other.Open(live_);
  EXPECT_EQ(other.Scalar("SELECT group_concat(name) FROM t").Text(), "saved,next");
  EXPECT_EQ(other.Scalar("PRAGMA integrity_check").Text(), "ok");
  EXPECT_EQ(other.Scalar("PRAGMA journal_mode").Text(), "wal");
  EXPECT_FALSE(std::filesystem::exists(RestoreCopyOf(live_)));
}

// A writer holding the turn longer than a write waits for it (a store of
// many view counts, the console), or another program holding SQLite's
// lock of the file, delays the restore; neither makes it fail.
TEST_F(DatabaseCopyTest, ARestoreWaitsForWritersHoldingTheFile) {
  site_.Execute("INSERT INTO t VALUES ('saved')");
  CopyDatabase(live_, backup_);
  std::atomic<bool> holding{false};
  std::thread writer([&] {
    Connection conn;
    conn.Open(live_);
    Connection::Transaction tx(conn);
    holding = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(6000));  // past the 5 s a write waits
    conn.Execute("INSERT INTO t VALUES ('held')");
    tx.Commit();
  });
  while (!holding) std::this_thread::yield();
  EXPECT_NO_THROW(EXPECT_TRUE(ReplaceLiveDatabase(backup_, live_)));
  writer.join();
  EXPECT_EQ(site_.Scalar("SELECT group_concat(name) FROM t").Text(), "saved");

  sqlite3* other_program = nullptr;
  ASSERT_EQ(sqlite3_open_v2(live_.c_str(), &other_program, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other_program, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread restoring([&] { EXPECT_NO_THROW(EXPECT_TRUE(ReplaceLiveDatabase(backup_, live_))); });
  // Once its copy is ready, the restore waits for the lock.
  while (!std::filesystem::exists(RestoreCopyOf(live_))) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  sqlite3_exec(other_program, "COMMIT", nullptr, nullptr, nullptr);
  restoring.join();
  sqlite3_close(other_program);
  EXPECT_EQ(site_.Scalar("SELECT group_concat(name) FROM t").Text(), "saved");
}

// Nothing of the live file changes when the copy is found wanting.
TEST_F(DatabaseCopyTest, ACopyNotReadyLeavesTheLiveFile) {
  site_.Execute("INSERT INTO t VALUES ('saved')");
  CopyDatabase(live_, backup_);
  site_.Execute("INSERT INTO t VALUES ('live')");
  FileIdentity before, after;
  ASSERT_TRUE(Identify(live_, before));
  EXPECT_FALSE(ReplaceLiveDatabase(backup_, live_, [](const std::string&) { return false; }));
  ASSERT_TRUE(Identify(live_, after));
  EXPECT_EQ(before, after);
  EXPECT_EQ(site_.Scalar("SELECT group_concat(name) FROM t").Text(), "saved,live");
  EXPECT_FALSE(std::filesystem::exists(RestoreCopyOf(live_)));
}

TEST_F(DatabaseCopyTest, ReplacingAMissingLiveFileCreatesIt) {
  site_.Execute("INSERT INTO t VALUES ('saved')");
  CopyDatabase(live_, backup_);
  const std::string fresh = folder_.File("fresh.asp");
  ReplaceLiveDatabase(backup_, fresh);
  Connection copy;
  copy.Open(fresh);
  EXPECT_EQ(copy.Scalar("SELECT group_concat(name) FROM t").Text(), "saved");
}

TEST_F(DatabaseCopyTest, MissingSourceFailsAndCreatesNothing) {
  EXPECT_THROW(CopyDatabase(folder_.File("none.asp"), backup_), DatabaseError);
  EXPECT_FALSE(std::filesystem::exists(backup_));
}


// A database as a killed program leaves it: its last commit in its "-wal"
// file only.
void LeaveAsAfterAKill(const std::string& file, const char* name) {
  const std::string running = file + ".running";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(running.c_str(), &db), SQLITE_OK);
  const std::string sql = "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE t (name TEXT); "
                          "INSERT INTO t VALUES ('" + std::string(name) + "')";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  std::filesystem::copy_file(running, file);
  std::filesystem::copy_file(running + "-wal", file + "-wal");
  sqlite3_close(db);
  std::filesystem::remove(running);
}

std::string Names(const std::string& file) {
  Connection conn;
  conn.Open(file);
  EXPECT_EQ(conn.Scalar("PRAGMA integrity_check").Text(), "ok");
  return conn.Scalar("SELECT group_concat(name) FROM t").Text();
}

void Touch(const std::string& file) { std::ofstream(file) << "left"; }

struct LeftoverCase {
  const char* name;
  // Makes the live file and what the restore left beside it.
  std::function<void(const std::string& live)> leave;
  std::vector<std::string> removed, put_back;  // suffixes of the live file's name
  const char* names;                           // what the live file holds afterwards
  bool own_log;                                // whether it has its "-wal" afterwards
  friend void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }
};

class RestoreLeftover : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(RestoreLeftover, TheCopyGoesAndTheLiveFileKeepsItsLog) {
  const LeftoverCase& c = GetParam();
  testing::ScratchFolder folder;
  const std::string live = folder.File("#data#.asp");
  c.leave(live);
  const RestoreLeftovers done = ClearRestoreLeftovers(live);
  std::vector<std::string> removed, put_back;
  for (const std::string& suffix : c.removed) removed.push_back(live + suffix);
  for (const std::string& suffix : c.put_back) put_back.push_back(live + suffix);
  EXPECT_EQ(done.removed, removed);
  EXPECT_EQ(done.put_back, put_back);
  EXPECT_EQ(std::filesystem::exists(live + "-wal"), c.own_log);
  EXPECT_EQ(Names(live), c.names);
  for (const char* left : {".restoring", ".restoring-wal", ".restoring-shm", ".restoring-journal", ".replaced-wal",
                           ".replaced-shm", ".replaced-journal"})
    EXPECT_FALSE(std::filesystem::exists(live + left)) << left;
  EXPECT_EQ(ClearRestoreLeftovers(live).removed, std::vector<std::string>{}) << "nothing left the second time";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreLeftover,
    ::testing::Values(
        LeftoverCase{"CutWhileCopying",
                     [](const std::string& live) {
                       LeaveAsAfterAKill(live, "live");
                       Touch(live + "-shm");
                       Touch(RestoreCopyOf(live));
                       Touch(RestoreCopyOf(live) + "-journal");
                     },
                     {".restoring", ".restoring-journal"}, {}, "live", true},
        LeftoverCase{"CutWhileCheckingTheCopy",
                     [](const std::string& live) {
                       LeaveAsAfterAKill(live, "live");
                       LeaveAsAfterAKill(RestoreCopyOf(live), "copy");
                       Touch(RestoreCopyOf(live) + "-shm");
                     },
                     {".restoring", ".restoring-wal", ".restoring-shm"}, {}, "live", true},
        // The live file's log was put aside for the swap, which did not come.
        LeftoverCase{"CutInTheSwapBeforeTheCopyTookThePlace",
                     [](const std::string& live) {
                       LeaveAsAfterAKill(live, "live");
                       std::filesystem::rename(live + "-wal", live + ".replaced-wal");
                       LeaveAsAfterAKill(RestoreCopyOf(live), "copy");
                       std::filesystem::remove(RestoreCopyOf(live) + "-wal");
                     },
                     {".restoring"}, {"-wal"}, "live", true},
        // The copy is the live file: the log aside was the replaced file's.
        LeftoverCase{"CutInTheSwapAfterTheCopyTookThePlace",
                     [](const std::string& live) {
                       LeaveAsAfterAKill(live + ".old", "old");
                       std::filesystem::rename(live + ".old-wal", live + ".replaced-wal");
                       Touch(live + ".replaced-shm");
                       Connection setup = OpenForSetup(live);
                       setup.Execute("CREATE TABLE t (name TEXT)");
                       setup.Execute("INSERT INTO t VALUES ('restored')");
                     },
                     {".replaced-wal", ".replaced-shm"}, {}, "restored", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvenix::db

#include "platform/db/database_copy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/connection.h"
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

}  // namespace
}  // namespace tarvenix::db

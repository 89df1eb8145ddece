// A connection's reads outside a transaction share one read transaction of
// its handle. Every read must still see every write of the process finished
// before it, however and wherever that write ran, and nothing the
// connection does next may find itself inside a transaction it never began.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/scratch_folder.h"

namespace tarvenix {
namespace {

class ReadSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Connection setup = OpenForSetup(file_);
    setup.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER NOT NULL)");
    setup.Execute("INSERT INTO t (id, n) VALUES (1, 1)");
  }

  Connection OpenSite() {
    Connection conn;
    conn.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file_);
    return conn;
  }

  static int64_t N(Connection& conn) { return conn.Scalar("SELECT n FROM t WHERE id = 1").Integer(); }

  // A handle of another process, as far as this one can tell.
  void WriteFromElsewhere(const char* sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &raw), SQLITE_OK);
    sqlite3_busy_timeout(raw, 5000);
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);
  }

  testing::ScratchFolder folder_;
  std::string file_ = folder_.File("#data#.asp");
};

struct Writer {
  const char* name;
  // Sets n of row 1 to 2 through `writer`, another connection of the
  // process to `file`.
  std::function<void(Connection& writer, const std::string& file)> write;
};

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

class WriteElsewhereTest : public ReadSnapshotTest, public ::testing::WithParamInterface<Writer> {};

TEST_P(WriteElsewhereTest, IsSeenByTheNextReadOfAConnectionThatHasReadBefore) {
  Connection reader = OpenSite();
  ASSERT_EQ(N(reader), 1);
  Recordset rs;
  rs.Open("SELECT n FROM t", reader);
  rs.Close();

  Connection writer = OpenSite();
  GetParam().write(writer, file_);

  EXPECT_EQ(N(reader), 2);
  rs.Open("SELECT n FROM t", reader);
  EXPECT_EQ(rs("n").Integer(), 2);
  rs.Close();
  rs.OpenPage("SELECT n FROM t WHERE n = 2", reader, 10, 1);
  EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_P(WriteElsewhereTest, EndsWhatWasKeptFromTheFileBeforeIt) {
  Connection reader = OpenSite();
  const std::optional<uint64_t> before = reader.FileVersion();
  ASSERT_TRUE(before);
  reader.KeepDerived("n", *before, {"1", "", nullptr, nullptr});
  ASSERT_NE(reader.FindDerived("n", *before), nullptr);

  Connection writer = OpenSite();
  GetParam().write(writer, file_);

  const std::optional<uint64_t> after = reader.FileVersion();
  ASSERT_TRUE(after);
  EXPECT_NE(*after, *before);
  EXPECT_EQ(reader.FindDerived("n", *after), nullptr);
  EXPECT_EQ(reader.FindDerived("n", *before), nullptr);
}

TEST_P(WriteElsewhereTest, IsSeenByAConnectionOfAnotherThreadAfterIt) {
  Connection reader = OpenSite();
  ASSERT_EQ(N(reader), 1);
  std::thread([&] {
    Connection writer = OpenSite();
    GetParam().write(writer, file_);
  }).join();
  EXPECT_EQ(N(reader), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, WriteElsewhereTest,
    ::testing::Values(
        Writer{"single", [](Connection& c, const std::string&) { c.Execute("UPDATE t SET n = 2 WHERE id = 1"); }},
        // Reset after its first row, before SQLite's own end of the statement.
        Writer{"returning", [](Connection& c, const std::string&) { c.Scalar("UPDATE t SET n = n + 1 WHERE id = 1 RETURNING n"); }},
        Writer{"transaction",
               [](Connection& c, const std::string&) {
                 Connection::Transaction tx(c);
                 c.Execute("UPDATE t SET n = 2 WHERE id = 1");
                 tx.Commit();
               }},
        Writer{"own_begin",
               [](Connection& c, const std::string&) {
                 c.Execute("BEGIN");
                 c.Execute("UPDATE t SET n = 2 WHERE id = 1");
                 c.Execute("COMMIT");
               }},
        Writer{"record_set",
               [](Connection& c, const std::string&) {
                 Recordset rs;
                 rs.Open("SELECT id, n FROM t WHERE id = 1", c, adOpenKeyset, adLockOptimistic);
                 rs.Set("n", 2);
                 rs.Update();
               }},
        Writer{"raw_handle",
               [](Connection& c, const std::string&) {
                 ASSERT_EQ(sqlite3_exec(c.Handle(), "UPDATE t SET n = 2 WHERE id = 1", nullptr, nullptr, nullptr),
                           SQLITE_OK);
               }},
        Writer{"set_up", [](Connection&, const std::string& file) { OpenForSetup(file).Execute("UPDATE t SET n = 2"); }}),
    [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

TEST_F(ReadSnapshotTest, ReadsOfOneConnectionSeeOneStateWhileOnlyAnotherProcessWrites) {
  Connection reader = OpenSite();
  ASSERT_EQ(N(reader), 1);
  WriteFromElsewhere("UPDATE t SET n = 2 WHERE id = 1");
  EXPECT_EQ(N(reader), 1);
  EXPECT_EQ(reader.Scalar("SELECT count(*) FROM t WHERE n = 1").Integer(), 1);
  reader.Close();
  // The same handle, back from the pool, reads afresh.
  reader = OpenSite();
  EXPECT_EQ(N(reader), 2);
}

TEST_F(ReadSnapshotTest, WhatIsKeptFromTheFileServesTheNextConnectionsUntilAnotherProcessWrites) {
  {
    Connection first = OpenSite();
    const std::optional<uint64_t> version = first.FileVersion();
    ASSERT_TRUE(version);
    first.KeepDerived("n", *version, {"1", "aside", nullptr, nullptr});
  }
  Connection again = OpenSite();  // the same handle, back from the pool
  const db::Handle::Derived* kept = again.FindDerived("n", again.FileVersion().value());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->bytes, "1");
  EXPECT_EQ(kept->aside, "aside");

  WriteFromElsewhere("UPDATE t SET n = 2 WHERE id = 1");
  // Its snapshot still reads the file as it was.
  EXPECT_NE(again.FindDerived("n", again.FileVersion().value()), nullptr);
  again.Close();
  again = OpenSite();
  EXPECT_EQ(again.FindDerived("n", again.FileVersion().value()), nullptr);
  EXPECT_EQ(N(again), 2);
}

// Visitors paging through many lists fill the handle's bound; the blocks
// nearly every page writes must outlast them.
TEST_F(ReadSnapshotTest, PastTheBoundWhatWasUsedLongestAgoGoesAndWhatIsUsedStays) {
  Connection conn = OpenSite();
  const uint64_t version = conn.FileVersion().value();
  const std::string large(256 << 10, 'x');
  conn.KeepDerived("head", version, {"h", "", nullptr, nullptr});
  for (int i = 0; i < 64; ++i) {
    ASSERT_NE(conn.FindDerived("head", version), nullptr) << "after " << i << " lists";
    conn.KeepDerived("list" + std::to_string(i), version, {large, "", nullptr, nullptr});
  }
  EXPECT_NE(conn.FindDerived("head", version), nullptr);
  EXPECT_NE(conn.FindDerived("list63", version), nullptr);
  EXPECT_EQ(conn.FindDerived("list0", version), nullptr);
  // Used again, old blocks stay while the ones beside them go.
  ASSERT_NE(conn.FindDerived("head", version), nullptr);
  ASSERT_NE(conn.FindDerived("list60", version), nullptr);
  for (int i = 64; i < 78; ++i) conn.KeepDerived("list" + std::to_string(i), version, {large, "", nullptr, nullptr});
  EXPECT_NE(conn.FindDerived("head", version), nullptr);
  EXPECT_NE(conn.FindDerived("list60", version), nullptr);
  EXPECT_EQ(conn.FindDerived("list61", version), nullptr);
  EXPECT_EQ(conn.FindDerived("list63", version), nullptr);
  EXPECT_NE(conn.FindDerived("list77", version), nullptr);
}

TEST_F(ReadSnapshotTest, NothingIsKeptWhereReadsMayNotGiveWhatTheFileHolds) {
  Connection conn = OpenSite();
  {
    // Its reads run on the writer and see its own rows before they are committed.
    Connection::Transaction tx(conn);
    EXPECT_FALSE(conn.FileVersion());
  }
  EXPECT_FALSE(OpenForSetup(file_).FileVersion());
  EXPECT_FALSE(Connection().FileVersion());

  const uint64_t version = conn.FileVersion().value();
  conn.KeepDerived("n", version, {"1", "", nullptr, nullptr});
  // A setting of the handle's own changes what its reads give from then on.
  conn.Execute("PRAGMA case_sensitive_like = 1");
  EXPECT_FALSE(conn.FileVersion());
  EXPECT_EQ(conn.FindDerived("n", version), nullptr);
  conn.KeepDerived("n", version, {"1", "", nullptr, nullptr});
  EXPECT_EQ(conn.FindDerived("n", version), nullptr);
}

TEST_F(ReadSnapshotTest, StatementsThatCannotRunInATransactionRunAfterReads) {
  Connection conn = OpenSite();
  for (const char* sql : {"VACUUM", "PRAGMA wal_checkpoint(TRUNCATE)", "BEGIN", "COMMIT"}) {
    ASSERT_EQ(N(conn), 1);
    try {
      conn.Execute(sql);
    } catch (const DatabaseError& e) {
      ADD_FAILURE() << sql << ": " << e.what();
    }
  }
  // A checkpoint asked for after reads is not held back by them.
  ASSERT_EQ(N(conn), 1);
  EXPECT_EQ(conn.Scalar("PRAGMA wal_checkpoint(TRUNCATE)").Integer(), 0) << "busy";
}

TEST_F(ReadSnapshotTest, AClosedConnectionHoldsNoReadOfTheLog) {
  {
    Connection conn = OpenSite();
    ASSERT_EQ(N(conn), 1);
    Connection second = OpenSite();
    ASSERT_EQ(N(second), 1);
  }  // one closed by its end, one...
  Connection third = OpenSite();
  ASSERT_EQ(N(third), 1);
  third.Close();  // ... and one by Close
  WriteFromElsewhere("UPDATE t SET n = 3");
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "SELECT n FROM t", nullptr, nullptr, nullptr), SQLITE_OK);
  int log = -1, copied = -1;
  EXPECT_EQ(sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &log, &copied), SQLITE_OK);
  EXPECT_EQ(log, 0);  // emptied: no reader kept a part of it
  sqlite3_close(raw);
}

}  // namespace
}  // namespace tarvenix

// Many requests share the one database file, each on its own connection.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/scratch_folder.h"

namespace tarvenix {
namespace {

class ConcurrencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Connection setup = OpenForSetup(file_);
    setup.Execute("CREATE TABLE rows (id INTEGER PRIMARY KEY AUTOINCREMENT, writer INTEGER NOT NULL) STRICT");
    setup.Execute("CREATE TABLE counter (n INTEGER NOT NULL) STRICT");
    setup.Execute("INSERT INTO counter VALUES (0)");
  }

  // Runs `work(thread number)` on `threads` threads at once; returns the
  // failures they met.
  template <class Work>
  int RunAtOnce(int threads, Work work) {
    std::atomic<int> failures{0};
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
      running.emplace_back([&, t] {
        try {
          work(t);
        } catch (const std::exception& e) {
          ADD_FAILURE() << "thread " << t << ": " << e.what();
          ++failures;
        }
      });
    }
    for (auto& thread : running) thread.join();
    return failures;
  }

  Connection OpenSite() {
    Connection conn;
    conn.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file_);
    return conn;
  }

  testing::ScratchFolder folder_;
  std::string file_ = folder_.File("#data#.asp");
};

TEST_F(ConcurrencyTest, TwoWritersLoseNoRow) {
  // Each insert is a request of its own: open, write, close.
  EXPECT_EQ(RunAtOnce(2,
                      [&](int writer) {
                        for (int i = 0; i < 500; ++i) {
                          Connection conn = OpenSite();
                          conn.Execute("INSERT INTO rows (writer) VALUES (?)", {writer});
                          conn.Close();
                        }
                      }),
            0);
  Connection check = OpenSite();
  EXPECT_EQ(check.Scalar("SELECT count(*) FROM rows").Integer(), 1000);
  EXPECT_EQ(check.Scalar("SELECT count(DISTINCT id) FROM rows").Integer(), 1000);
  EXPECT_EQ(check.Scalar("SELECT count(*) FROM rows WHERE writer = 1").Integer(), 500);
}

TEST_F(ConcurrencyTest, ReadThenWriteInATransactionLosesNoUpdate) {
  // A read followed by a write of what was read: the write lock taken at
  // BEGIN keeps two of them from interleaving.
  EXPECT_EQ(RunAtOnce(4,
                      [&](int) {
                        Connection conn = OpenSite();
                        for (int i = 0; i < 100; ++i) {
                          Connection::Transaction tx(conn);
                          const int64_t n = conn.Scalar("SELECT n FROM counter").Integer();
                          conn.Execute("UPDATE counter SET n = ?", {static_cast<long long>(n + 1)});
                          tx.Commit();
                        }
                      }),
            0);
  EXPECT_EQ(OpenSite().Scalar("SELECT n FROM counter").Integer(), 400);
}

TEST_F(ConcurrencyTest, ReadersAndWritersDoNotFailOnLocks) {
  std::atomic<int> writers_left{2};
  const int failures = RunAtOnce(4, [&](int t) {
    if (t < 2) {
      for (int i = 0; i < 300; ++i) {
        Connection conn = OpenSite();
        Recordset rs;
        rs.Open("SELECT * FROM rows", conn, adOpenKeyset, adLockOptimistic);
        rs.AddNew();
        rs.Set("writer", t);
        rs.Update();
      }
      --writers_left;
    } else {
      while (writers_left > 0) {
        Connection conn = OpenSite();
        Recordset rs;
        rs.OpenPage("SELECT * FROM rows ORDER BY id DESC", conn, 25, 1);
        conn.Execute("UPDATE counter SET n = n + 1");  // a view counter on a GET page
      }
    }
  });
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(OpenSite().Scalar("SELECT count(*) FROM rows").Integer(), 600);
}

TEST_F(ConcurrencyTest, ManyCountersAndTransactionsAtOnceAllLand) {
  // Sixteen requests at once, each counting a view outside any transaction
  // and storing a row inside one, as a busy site's pages do.
  EXPECT_EQ(RunAtOnce(16,
                      [&](int writer) {
                        for (int i = 0; i < 50; ++i) {
                          Connection conn = OpenSite();
                          conn.Execute("UPDATE counter SET n = n + 1");
                          Connection::Transaction tx(conn);
                          conn.Execute("INSERT INTO rows (writer) VALUES (?)", {writer});
                          tx.Commit();
                        }
                      }),
            0);
  Connection check = OpenSite();
  EXPECT_EQ(check.Scalar("SELECT n FROM counter").Integer(), 800);
  EXPECT_EQ(check.Scalar("SELECT count(*) FROM rows").Integer(), 800);
}

TEST_F(ConcurrencyTest, AWriterWhoseOwnTransactionHoldsTheFileFailsInsteadOfWaitingForever) {
  // One request, two connections: the second cannot write while the first
  // holds the write lock, and says so once the busy time has passed.
  Connection first = OpenSite();
  Connection second = OpenSite();
  Connection::Transaction tx(first);
  first.Execute("INSERT INTO rows (writer) VALUES (1)");
  EXPECT_THROW(second.Execute("INSERT INTO rows (writer) VALUES (2)"), DatabaseError);
  tx.Commit();
  second.Execute("INSERT INTO rows (writer) VALUES (2)");
  EXPECT_EQ(second.Scalar("SELECT count(*) FROM rows").Integer(), 2);
}

TEST_F(ConcurrencyTest, ATransactionLeftUncommittedLetsTheNextWriterIn) {
  {
    Connection conn = OpenSite();
    Connection::Transaction tx(conn);
    conn.Execute("INSERT INTO rows (writer) VALUES (1)");
  }  // rolled back, its turn given up
  EXPECT_EQ(RunAtOnce(2, [&](int writer) { OpenSite().Execute("INSERT INTO rows (writer) VALUES (?)", {writer}); }),
            0);
  EXPECT_EQ(OpenSite().Scalar("SELECT count(*) FROM rows").Integer(), 2);
}

}  // namespace
}  // namespace tarvenix

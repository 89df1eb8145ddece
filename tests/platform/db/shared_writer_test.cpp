// Every write of the process runs on one writer handle per file, while
// reads outside a transaction run on each connection's own handle: what
// each connection sees and is told must be as if it had a handle of its own.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/scratch_folder.h"

namespace tarvenix {
namespace {

class SharedWriterTest : public ::testing::Test {
 protected:
  // `t` starts empty, so its first id is 1, while `other` starts at 500. With ids so far apart, a
  // last insert id taken from the wrong table shows at once.
  void SetUp() override {
    Connection setup = OpenForSetup(file_);
    setup.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, n INTEGER NOT NULL DEFAULT 0)");
    setup.Execute("CREATE TABLE other (id INTEGER PRIMARY KEY, name TEXT)");
    setup.Execute("INSERT INTO other (id, name) VALUES (500, 'five hundred')");
  }

  // Each call gives a separate connection to the same file, even on one thread, as two requests
  // would have.
  Connection OpenSite() {
    Connection conn;
    conn.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file_);
    return conn;
  }

  // Runs `work` on a thread of its own (a request of another thread).
  template <class Work>
  void OnAnotherThread(Work work) {
    // Joins at once, so the work is finished before the next line of the test runs. If `work`
    // waits for something the calling thread holds, that thread can't release it meanwhile. An
    // exception leaving `work` would end the program.
    std::thread([&] { work(); }).join();
  }

  // Counts on a fresh connection, so it sees what is committed and not what an open transaction of
  // the test has written.
  int64_t Count(const char* where = "1") {
    return OpenSite().Scalar(std::string("SELECT count(*) FROM t WHERE ") + where).Integer();
  }

  testing::ScratchFolder folder_;
  std::string file_ = folder_.File("#data#.asp");
};

TEST_F(SharedWriterTest, LastInsertIdIsTheConnectionsOwnWhateverOthersInsertMeanwhile) {
  Connection mine = OpenSite();
  mine.Execute("INSERT INTO t (name) VALUES ('mine')");
  const int64_t my_id = mine.LastInsertId();
  EXPECT_EQ(my_id, mine.Scalar("SELECT id FROM t WHERE name = 'mine'").Integer());

  OnAnotherThread([&] {
    Connection theirs = OpenSite();
    theirs.Execute("INSERT INTO t (name) VALUES ('theirs')");
    EXPECT_EQ(theirs.LastInsertId(), my_id + 1);
  });
  // The latest insert of the whole process is now id 900 in `other`. `mine` must still answer 1,
  // its own, so the id can't simply be asked of the shared handle.
  Connection same_thread = OpenSite();
  same_thread.Execute("INSERT INTO other (id, name) VALUES (900, 'nine hundred')");
  EXPECT_EQ(same_thread.LastInsertId(), 900);

  EXPECT_EQ(mine.LastInsertId(), my_id);
  // Statements that insert nothing leave it as it was.
  mine.Execute("UPDATE t SET n = n + 1");
  mine.Scalar("SELECT count(*) FROM t");
  // The SELECT gives no rows, so this INSERT succeeds without inserting and must not touch the
  // remembered id.
  mine.Execute("INSERT INTO t (name) SELECT name FROM t WHERE 0");
  EXPECT_EQ(mine.LastInsertId(), my_id);
}

TEST_F(SharedWriterTest, ChangedRowsAreTheStatementsOwnUnderConcurrentWriters) {
  // Ten rows are enough for the widest update below, which takes ids 1 to 8.
  for (int i = 0; i < 10; ++i) OpenSite().Execute("INSERT INTO t (name) VALUES ('x')");
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        Connection conn = OpenSite();
        // Each thread updates a different number of rows, 1 to 8, so a change count picked up from
        // another thread's statement would be wrong.
        if (conn.Execute("UPDATE t SET n = n + 1 WHERE id <= ?", {t + 1}) != t + 1) ++wrong;
        if (conn.Execute("INSERT INTO other (name) VALUES (?)", {"row"}) != 1) ++wrong;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  // Thread `t` adds 1 to each of t + 1 rows, 50 times over: 50 * 36 = 1800. A lost update would
  // make the sum smaller.
  EXPECT_EQ(OpenSite().Scalar("SELECT sum(n) FROM t").Integer(), 50 * (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8));
}

TEST_F(SharedWriterTest, ReturningGivesTheRowsOwnValueEachTime) {
  Connection conn = OpenSite();
  conn.Execute("INSERT INTO t (name) VALUES ('counted')");
  const Variant id = static_cast<long long>(conn.LastInsertId());
  // `n` starts at 0, so the three updates return 1, 2 and 3. Scalar has to run the statement anew
  // each time, as a write, although it hands back a value like a read.
  for (int expected = 1; expected <= 3; ++expected)
    EXPECT_EQ(conn.Scalar("UPDATE t SET n = n + 1 WHERE id = ? RETURNING n", {id}).Integer(), expected);
  // Execute gives the number of rows changed, not the returned value: 1, while `n` goes to 4, as
  // the read below shows.
  EXPECT_EQ(conn.Execute("UPDATE t SET n = n + 1 WHERE id = ? RETURNING n", {id}), 1);
  // No row has id -1, so nothing is returned; that gives an empty value, not an error.
  EXPECT_TRUE(conn.Scalar("UPDATE t SET n = n + 1 WHERE id = -1 RETURNING n").IsEmpty());
  EXPECT_EQ(conn.Scalar("SELECT n FROM t WHERE id = ?", {id}).Integer(), 4);
  const int64_t returned = conn.Scalar("INSERT INTO t (name) VALUES ('r') RETURNING id").Integer();
  EXPECT_EQ(returned, conn.LastInsertId());
}

TEST_F(SharedWriterTest, ReadsAfterAWriteSeeItAtOnce) {
  Connection conn = OpenSite();
  Recordset rs;
  // The write and the read that follows may use different handles, so the read must not start from
  // a state older than the write. After `i` inserts there are `i` rows, and the newest comes
  // first.
  for (int i = 1; i <= 5; ++i) {
    conn.Execute("INSERT INTO t (name) VALUES (?)", {"r" + std::to_string(i)});
    EXPECT_EQ(conn.Scalar("SELECT count(*) FROM t").Integer(), i);
    rs.Open("SELECT * FROM t ORDER BY id DESC", conn);
    EXPECT_EQ(rs("name").Text(), "r" + std::to_string(i));
    rs.Close();
    // And from another thread's connection at once.
    OnAnotherThread([&] { EXPECT_EQ(OpenSite().Scalar("SELECT count(*) FROM t").Integer(), i); });
  }
}

TEST_F(SharedWriterTest, ReadsInsideATransactionSeeItsWritesAndNoOneElseDoes) {
  Connection conn = OpenSite();
  Connection other = OpenSite();
  {
    // From here the reads of `conn` must see its uncommitted row, so they can't run on a handle
    // that sees the last committed state. Both ways of opening a record set are tried, as OpenPage
    // also counts.
    Connection::Transaction tx(conn);
    conn.Execute("INSERT INTO t (name) VALUES ('pending')");
    EXPECT_EQ(conn.Scalar("SELECT count(*) FROM t").Integer(), 1);
    Recordset rs;
    rs.Open("SELECT * FROM t", conn);
    EXPECT_EQ(rs("name").Text(), "pending");
    rs.Close();
    rs.OpenPage("SELECT * FROM t ORDER BY id", conn, 10, 1);
    EXPECT_EQ(rs.RecordCount(), 1);
    // The same thread but another connection: the pending row belongs to the transaction, not to
    // the thread.
    EXPECT_EQ(other.Scalar("SELECT count(*) FROM t").Integer(), 0);
    OnAnotherThread([&] { EXPECT_EQ(OpenSite().Scalar("SELECT count(*) FROM t").Integer(), 0); });
  }  // not committed
  // Leaving the block without Commit rolled the insert back, and reads of `conn` are back to the
  // committed state.
  EXPECT_EQ(conn.Scalar("SELECT count(*) FROM t").Integer(), 0);
  EXPECT_EQ(other.Scalar("SELECT count(*) FROM t").Integer(), 0);
}

TEST_F(SharedWriterTest, RecordSetChangesInsideAndOutsideATransaction) {
  Connection conn = OpenSite();
  Recordset rs;
  rs.Open("SELECT * FROM t", conn, adOpenKeyset, adLockOptimistic);
  rs.AddNew();
  rs.Set("name", "outside");
  rs.Update();
  // The record set inserts through its connection, so the connection's last insert id must follow.
  EXPECT_EQ(rs("id").Integer(), conn.LastInsertId());
  EXPECT_EQ(rs("n").Integer(), 0);  // the default, read back
  rs.Close();

  {
    Connection::Transaction tx(conn);
    rs.Open("SELECT * FROM t", conn, adOpenKeyset, adLockOptimistic);
    rs.AddNew();
    rs.Set("name", "inside");
    rs.Update();
    const int64_t inside_id = rs("id").Integer();
    EXPECT_EQ(inside_id, conn.LastInsertId());
    // Back to the row 'outside', loaded when the set was opened; 'inside' was added after it. So
    // the 7 goes to the row that is deleted next.
    rs.MoveFirst();
    rs.Set("n", 7);
    rs.Update();
    EXPECT_EQ(rs("n").Integer(), 7);
    rs.Close();
    rs.Open("SELECT * FROM t WHERE name = 'outside'", conn, adOpenKeyset, adLockOptimistic);
    rs.Delete();
    rs.Close();
    // 'inside' is left with its default `n` of 0, hence "inside0".
    EXPECT_EQ(conn.Scalar("SELECT group_concat(name || n) FROM t").Text(), "inside0");
    EXPECT_EQ(Count(), 1);  // others still see the row deleted inside
    tx.Commit();
    // The update, the delete and the commit that came after the insert leave its id in place.
    EXPECT_EQ(conn.LastInsertId(), inside_id);
  }
  // The count is 1 before and after the commit, so the check by name is what shows that one row
  // has replaced the other.
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Count("name = 'inside'"), 1);
}

TEST_F(SharedWriterTest, ASecondConnectionOfTheThreadNeverJoinsTheFirstsTransaction) {
  Connection first = OpenSite();
  Connection second = OpenSite();
  // The transaction belongs to `first`, not to the thread. If the writer let a thread in again
  // because it already holds it, `second` would write into this transaction and be undone or
  // committed with it.
  Connection::Transaction tx(first);
  first.Execute("INSERT INTO t (name) VALUES ('first')");
  // (A plain write waiting in vain is tested with the other waits.)
  EXPECT_THROW(Connection::Transaction{second}, DatabaseError);
  EXPECT_EQ(second.Scalar("SELECT count(*) FROM t").Integer(), 0);  // reads go on
  tx.Commit();
  EXPECT_EQ(first.Scalar("SELECT group_concat(name || n) FROM t").Text(), "first0");
  // The commit has ended the turn of `first`, so the write refused before can now go ahead.
  second.Execute("INSERT INTO t (name) VALUES ('second')");
  EXPECT_EQ(Count(), 2);
}

TEST_F(SharedWriterTest, AFailedStatementLeavesTheTransactionAndTheWriterUsable) {
  Connection conn = OpenSite();
  {
    Connection::Transaction tx(conn);
    conn.Execute("INSERT INTO other (id, name) VALUES (1, 'one')");
    // A duplicate key undoes this statement alone; the transaction stays open and keeps the row
    // inserted before it. The next failure is of another kind: the table doesn't exist.
    EXPECT_THROW(conn.Execute("INSERT INTO other (id, name) VALUES (1, 'again')"), DatabaseError);
    EXPECT_THROW(conn.Execute("UPDATE missing SET a = 1"), DatabaseError);
    conn.Execute("INSERT INTO other (id, name) VALUES (2, 'two')");
    tx.Commit();
  }
  EXPECT_EQ(conn.Scalar("SELECT group_concat(id) FROM other").Text(), "1,2,500");
  // The same failure outside a transaction. It must give the writer back, or the insert on the
  // other thread would wait in vain.
  EXPECT_THROW(conn.Execute("INSERT INTO other (id, name) VALUES (2, 'again')"), DatabaseError);
  OnAnotherThread([&] { OpenSite().Execute("INSERT INTO other (id, name) VALUES (3, 'three')"); });
  EXPECT_EQ(conn.Scalar("SELECT count(*) FROM other").Integer(), 4);
}

TEST_F(SharedWriterTest, AConnectionClosedOrDroppedInATransactionGivesUpItsTurn) {
  {
    Connection conn = OpenSite();
    Connection::Transaction tx(conn);
    conn.Execute("INSERT INTO t (name) VALUES ('closed')");
    // Close has to roll back and free the writer there and then: `tx` lives until the end of the
    // block, and this thread waits for the other one's insert.
    conn.Close();
    OnAnotherThread([&] { OpenSite().Execute("INSERT INTO t (name) VALUES ('after close')"); });
  }
  {
    auto conn = std::make_unique<Connection>(OpenSite());
    // Made with `new` so that it outlives its connection. Commit and the destructor must then find
    // the connection gone and not reach into it.
    Connection::Transaction* tx = new Connection::Transaction(*conn);
    conn->Execute("INSERT INTO t (name) VALUES ('dropped')");
    conn.reset();  // the page's connection goes first
    OnAnotherThread([&] { OpenSite().Execute("INSERT INTO t (name) VALUES ('after drop')"); });
    EXPECT_THROW(tx->Commit(), DatabaseError);  // nothing left to commit, nothing touched
    delete tx;
  }
  // The rows of both abandoned transactions are missing, and the inserts of the other threads are
  // kept.
  EXPECT_EQ(OpenSite().Scalar("SELECT group_concat(name) FROM t").Text(), "after close,after drop");
}

TEST_F(SharedWriterTest, ATransactionFollowsItsConnectionWhenMoved) {
  {
    Connection first = OpenSite();
    Connection::Transaction tx(first);
    first.Execute("INSERT INTO t (name) VALUES ('before move')");
    // `tx` was made from `first`, but the open transaction goes along with the move, so Commit
    // must reach `moved`. Both rows are committed together.
    Connection moved = std::move(first);
    moved.Execute("INSERT INTO t (name) VALUES ('after move')");
    tx.Commit();
  }
  {
    Connection first = OpenSite();
    auto tx = std::make_unique<Connection::Transaction>(first);
    first.Execute("INSERT INTO t (name) VALUES ('rolled back')");
    // Assigning over a connection in a transaction ends that transaction as closing would. `first`
    // is usable again, but `tx` must not commit on the connection that took its place.
    first = OpenSite();  // the old connection's transaction ends with it
    EXPECT_THROW(tx->Commit(), DatabaseError);
  }
  EXPECT_EQ(OpenSite().Scalar("SELECT group_concat(name) FROM t").Text(), "before move,after move");
}

TEST_F(SharedWriterTest, AHandleReturnedInsideItsOwnBeginComesBackClean) {
  // A page that runs BEGIN itself keeps its statements on its own handle.
  {
    Connection conn = OpenSite();
    // BEGIN is sent as plain SQL, without a Transaction object, and the block ends with no COMMIT.
    // The handle has to be rolled back before another connection gets it.
    conn.Execute("BEGIN");
    conn.Execute("INSERT INTO t (name) VALUES ('own begin')");
    EXPECT_EQ(conn.Scalar("SELECT count(*) FROM t").Integer(), 1);
  }
  EXPECT_EQ(Count(), 0);
  Connection conn = OpenSite();
  // SQLite refuses a BEGIN inside a transaction, so this would fail on a handle still in the one
  // left open above.
  conn.Execute("BEGIN");
  conn.Execute("INSERT INTO t (name) VALUES ('committed')");
  conn.Execute("COMMIT");
  EXPECT_EQ(Count(), 1);
}

TEST_F(SharedWriterTest, TemporaryTablesBelongToTheirConnectionsHandle) {
  Connection conn = OpenSite();
  // A temporary table exists on the one SQLite handle that made it. The statements that name it
  // must run there, not on the shared writer, even when they write to an ordinary table as the
  // INSERT below does.
  conn.Execute("CREATE TEMP TABLE scratch AS SELECT * FROM other");
  // Changes the copied id from 500 to 501, as 500 would clash with the row already in `other`.
  conn.Execute("UPDATE scratch SET id = 501, name = 'copy'");
  conn.Execute("INSERT INTO other SELECT * FROM scratch");
  EXPECT_EQ(conn.Scalar("SELECT count(*) FROM scratch").Integer(), 1);
  EXPECT_EQ(conn.LastInsertId(), 501);
  OnAnotherThread([&] {
    Connection elsewhere = OpenSite();
    EXPECT_THROW(elsewhere.Scalar("SELECT count(*) FROM scratch"), DatabaseError);
    EXPECT_EQ(elsewhere.Scalar("SELECT group_concat(name) FROM other").Text(), "five hundred,copy");
  });
}

TEST_F(SharedWriterTest, SetUpAndSiteConnectionsWriteTheSameFileInTurn) {
  Connection setup = OpenForSetup(file_);
  Connection site = OpenSite();
  site.Execute("INSERT INTO t (name) VALUES ('site')");
  setup.Execute("INSERT INTO t (name) VALUES ('setup')");
  // Both ids come from the same table in the same file, so the set-up connection's is the next
  // after the site's, though it writes on a handle of its own.
  EXPECT_EQ(setup.LastInsertId(), site.LastInsertId() + 1);
  site.Execute("INSERT INTO t (name) VALUES ('site again')");
  EXPECT_EQ(site.Scalar("SELECT group_concat(name) FROM t").Text(), "site,setup,site again");
  {
    Connection::Transaction tx(setup);
    setup.Execute("INSERT INTO t (name) VALUES ('setup tx')");
    // A set-up transaction keeps site connections from writing too: the two kinds have separate
    // handles but share the file's single write lock. The refused row is missing from the count of
    // 4 below.
    EXPECT_THROW(site.Execute("INSERT INTO t (name) VALUES ('blocked')"), DatabaseError);
    tx.Commit();
  }
  EXPECT_EQ(Count(), 4);
}

TEST_F(SharedWriterTest, AFileReplacedUnderAnOpenConnectionTakesNoWriteMeantForTheOldOne) {
  Connection before = OpenSite();
  // Makes the connection read the first file before that is replaced.
  before.Scalar("SELECT count(*) FROM t");
  const std::string other = folder_.File("replacement.asp");
  {
    Connection setup = OpenForSetup(other);
    setup.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, n INTEGER NOT NULL DEFAULT 0)");
  }
  // The name now leads to the new file, while a handle opened before still has the old one. A
  // writer looked up by name alone would send the old connection's insert to the wrong file.
  std::filesystem::rename(other, file_);
  // The old connection writes to the file it opened, or fails; never to the new one.
  try {
    before.Execute("INSERT INTO t (name) VALUES ('old')");
  } catch (const DatabaseError&) {
  }
  Connection after = OpenSite();
  after.Execute("INSERT INTO t (name) VALUES ('new')");
  // A fresh connection finds the new file, holding its own insert and nothing from the old
  // connection.
  EXPECT_EQ(after.Scalar("SELECT group_concat(name) FROM t").Text(), "new");
}

TEST_F(SharedWriterTest, SqlChangeCountsAndLastInsertRowidAreAsOnAHandleOfItsOwn) {
  // The same writes on a site connection and on a set-up connection (whose
  // handle is its own, so SQLite's counts are the connection's), each on a
  // file of its own made the same way.
  const std::string own_file = folder_.File("own.asp");
  // `file_` already has its two tables from the fixture, so just the second file needs them made.
  // Both then get the same log table and trigger.
  for (const std::string& file : {file_, own_file}) {
    Connection setup = OpenForSetup(file);
    if (file == own_file) {
      setup.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, n INTEGER NOT NULL DEFAULT 0)");
      setup.Execute("CREATE TABLE other (id INTEGER PRIMARY KEY, name TEXT)");
      setup.Execute("INSERT INTO other (id, name) VALUES (500, 'five hundred')");
    }
    setup.Execute("CREATE TABLE log (id INTEGER)");
    // Makes the counts differ: changes() leaves out rows written by a trigger, total_changes()
    // includes them, and last_insert_rowid() returns to the outer insert's id when the trigger
    // ends. After the first step the answer is "2 4 2": two rows inserted, four written in all,
    // last id 2.
    setup.Execute("CREATE TRIGGER t_log AFTER INSERT ON t BEGIN INSERT INTO log VALUES (NEW.id); END");
  }
  Connection site = OpenSite();
  Connection own = OpenForSetup(own_file);
  const char* kAsked = "SELECT changes() || ' ' || (total_changes() - ?) || ' ' || last_insert_rowid()";
  // The handles may have made changes before this point, so the totals are compared as differences
  // from these starting values.
  const Variant site_start = site.Scalar("SELECT total_changes()");
  const Variant own_start = own.Scalar("SELECT total_changes()");

  struct Step {
    const char* what;
    void (*write)(Connection& conn);
  };
  // The steps run in this order and build on one another; for example, the last update comes back
  // to an ordinary table after a write to a temporary one, and the counts must carry on across the
  // change.
  const Step steps[] = {
      {"two inserts, each logged by the trigger",
       [](Connection& c) { c.Execute("INSERT INTO t (name) VALUES ('a'), ('b')"); }},
      {"an update returning", [](Connection& c) { c.Scalar("UPDATE t SET n = n + 1 RETURNING n"); }},
      {"a failing insert", [](Connection& c) { c.Execute("INSERT INTO other (id) VALUES (500)"); }},
      {"a read", [](Connection& c) { c.Scalar("SELECT count(*) FROM t"); }},
      {"a transaction",
       [](Connection& c) {
         Connection::Transaction tx(c);
         c.Execute("INSERT INTO t (name) VALUES ('c')");
         c.Execute("DELETE FROM log WHERE id = 1");
         tx.Commit();
       }},
      {"a write to a temporary table",
       [](Connection& c) {
         c.Execute("CREATE TEMP TABLE scratch (x)");
         c.Execute("INSERT INTO scratch VALUES (1), (2), (3)");
       }},
      {"an update after it", [](Connection& c) { c.Execute("UPDATE t SET n = 0 WHERE id = 1"); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    for (Connection* conn : {&site, &own}) {
      // One step fails on purpose, on both connections. The error is dropped because the check is
      // that the answers still agree after it.
      try {
        step.write(*conn);
      } catch (const DatabaseError&) {
      }
    }
    // Compared after each step, so the trace names the first write at which the site connection's
    // answers depart from SQLite's own.
    EXPECT_EQ(site.Scalar(kAsked, {site_start}).Text(), own.Scalar(kAsked, {own_start}).Text());
    EXPECT_EQ(site.LastInsertId(), own.LastInsertId());
  }
}

}  // namespace
}  // namespace tarvenix

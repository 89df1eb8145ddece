/*
 * Exercises connections on real SQLite files in scratch folders, from the connection text that
 * names a file down to the values that come back. The fixture makes its tables through a setup
 * connection, and the tests then open the file by its connection text. A SQLite handle can outlive
 * the connection that used it and serve a later open of the same file, so the blocks and
 * temporaries that end a connection early are part of what is tested. The later tests rename or
 * remove files and folders to show that a kept handle does not answer for a file that has left the
 * path.
 */
#include "platform/db/connection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/db/scratch_folder.h"

namespace tarvenix {
namespace {

namespace fs = std::filesystem;
const std::string kJet = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=";
const std::string kOdbc = "driver={Microsoft Access Driver (*.mdb)};dbq=";

class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Connection setup = OpenForSetup(file_);
    setup.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT COLLATE NOCASE, n INTEGER) STRICT");
    // An ANY column in a STRICT table stores a value without converting it, so typeof shows
    // exactly what was bound.
    setup.Execute("CREATE TABLE vals (v ANY) STRICT");
  }

  Connection OpenSite() {
    Connection conn;
    conn.Open(kJet + file_);
    return conn;
  }

  // folder_ must stay above file_: members are initialised in the order they are declared, and
  // file_ is made from it.
  testing::ScratchFolder folder_;
  std::string file_ = folder_.File("#data#.asp");
};

// The row written through one text must be visible through the others, which differ in driver, in
// the letter case of the keywords or, for the empty prefix, in being a bare path.
TEST_F(ConnectionTest, EveryConnectionTextReachesTheSameFile) {
  Connection jet = OpenSite();
  jet.Execute("INSERT INTO t (name) VALUES (?)", {"abc"});

  for (const std::string& prefix :
       {kOdbc, std::string("PROVIDER=Microsoft.Jet.OLEDB.4.0;DATA SOURCE="),
        std::string("Driver={Microsoft Access Driver (*.mdb)};DBQ="), std::string()}) {
    SCOPED_TRACE(prefix);
    Connection other;
    other.Open(prefix + file_);
    EXPECT_EQ(other.Scalar("SELECT name FROM t").Text(), "abc");
    EXPECT_EQ(other.Path(), jet.Path());
  }
}

TEST_F(ConnectionTest, ASecondConnectionOpenedBesideTheFirstHasAHandleOfItsOwnOnTheSameFile) {
  Connection first = OpenSite();
  Connection beside;
  beside.OpenBeside(first);
  EXPECT_EQ(beside.Path(), first.Path());
  beside.Execute("INSERT INTO t (name) VALUES (?)", {"seen"});
  EXPECT_EQ(first.Scalar("SELECT name FROM t").Text(), "seen");
  EXPECT_NE(beside.Handle(), first.Handle());

  EXPECT_THROW(beside.OpenBeside(first), DatabaseError);  // already open
  // Opening beside a closed connection has no file to go by; it throws and leaves the new one
  // closed.
  Connection closed;
  Connection again;
  EXPECT_THROW(again.OpenBeside(closed), DatabaseError);
  EXPECT_FALSE(again.IsOpen());
}

TEST_F(ConnectionTest, PathsWithDotsAndDoubledSlashesReachTheFileByItsNormalName) {
  const fs::path file(file_);
  const std::string folder = file.parent_path().string();
  const std::string name = file.filename().string();
  for (const std::string& path : {folder + "/./" + name, folder + "//" + name,
                                  folder + "/../" + file.parent_path().filename().string() + "/" + name}) {
    SCOPED_TRACE(path);
    Connection conn;
    conn.Open(kJet + path);
    EXPECT_EQ(conn.Path(), file.lexically_normal().string());
  }
}

TEST_F(ConnectionTest, PathInAnotherLetterCaseFindsTheFile) {
  // The administration pages name "../data/#Data#.asp".
  Connection conn;
  conn.Open(kJet + folder_.File("#DATA#.ASP"));
  EXPECT_EQ(conn.Path(), fs::path(file_).lexically_normal().string());
}

// SQLite by default creates a file that is missing, so the empty folder at the end is the real
// check that a failed open leaves no new database behind. The fixture is not used because it would
// already have made the file.
TEST(ConnectionOpen, MissingFileFailsAndNothingIsCreated) {
  testing::ScratchFolder folder;
  const std::string missing = folder.File("#data#.asp");
  for (const std::string& text : {kJet + missing, kOdbc + missing, missing}) {
    Connection conn;
    EXPECT_THROW(conn.Open(text), DatabaseError) << text;
    EXPECT_FALSE(conn.IsOpen());
  }
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(ConnectionOpen, TextNamingNoFileFails) {
  for (const char* text : {"", "Provider=Microsoft.Jet.OLEDB.4.0;", "Data Source=;"}) {
    Connection conn;
    EXPECT_THROW(conn.Open(text), DatabaseError) << text;
  }
}

TEST_F(ConnectionTest, ClosedConnectionRefusesWorkAndSecondClose) {
  Connection conn = OpenSite();
  EXPECT_THROW(conn.Open(kJet + file_), DatabaseError);  // already open
  conn.Close();
  EXPECT_FALSE(conn.IsOpen());
  EXPECT_THROW(conn.Close(), DatabaseError);
  EXPECT_THROW(conn.Execute("SELECT 1"), DatabaseError);

  Connection never_opened;
  EXPECT_THROW(never_opened.Close(), DatabaseError);

  conn.Open(kJet + file_);  // a closed connection opens again
  EXPECT_EQ(conn.Scalar("SELECT 7").Integer(), 7);
}

TEST_F(ConnectionTest, ExecuteReturnsChangedRows) {
  Connection conn = OpenSite();
  for (int n : {1, 5, 9}) EXPECT_EQ(conn.Execute("INSERT INTO t (name, n) VALUES (?, ?)", {"x", n}), 1);
  // Of 1, 5 and 9 two are above 3; the rows then hold 1, 6 and 10.
  EXPECT_EQ(conn.Execute("UPDATE t SET n = n + 1 WHERE n > ?", {3}), 2);
  EXPECT_EQ(conn.Execute("SELECT * FROM t"), 0);
  EXPECT_EQ(conn.Execute("DELETE FROM t WHERE name = ?", {"X"}), 3);  // NOCASE
}

TEST_F(ConnectionTest, ValuesAreBoundByTheirKind) {
  struct Case {
    Variant value;
    const char* stored_type;
    const char* stored_text;
  };
  const Case cases[] = {
      {Variant(), "null", ""},
      {Variant::Null(), "null", ""},
      {Variant(""), "text", ""},  // an empty text stays a text
      {Variant(42), "integer", "42"},
      {Variant(3.5), "real", "3.5"},
      {Variant("汉字"), "text", "汉字"},
      {Variant(true), "integer", "1"},
      {Variant(false), "integer", "0"},
      {Variant(DateTime{2024, 5, 3, 9, 7, 2}), "text", "2024-05-03 09:07:02"},
  };
  Connection conn = OpenSite();
  // The table is emptied for each case, so Scalar reads the one row just bound. Null and an empty
  // text both read back as "", so the stored type is what tells them apart.
  for (const Case& c : cases) {
    conn.Execute("DELETE FROM vals");
    conn.Execute("INSERT INTO vals (v) VALUES (?)", {c.value});
    EXPECT_EQ(conn.Scalar("SELECT typeof(v) FROM vals").Text(), c.stored_type) << c.stored_text;
    EXPECT_EQ(conn.Scalar("SELECT CAST(v AS TEXT) FROM vals").Text(), c.stored_text);
  }
}

TEST_F(ConnectionTest, ColumnsReadBackAsVariantsOfTheirKind) {
  Connection conn = OpenSite();
  EXPECT_EQ(conn.Scalar("SELECT 12").type(), Variant::Type::Integer);
  // A whole number held as a real keeps its type but gives the text 12, not 12.0.
  const Variant real = conn.Scalar("SELECT CAST(12 AS REAL)");
  EXPECT_EQ(real.type(), Variant::Type::Real);
  EXPECT_EQ(real.Text(), "12");
  EXPECT_EQ(conn.Scalar("SELECT 'abc'").Text(), "abc");
  EXPECT_TRUE(conn.Scalar("SELECT NULL").IsNull());
  EXPECT_TRUE(conn.Scalar("SELECT 1 WHERE 0").IsEmpty());  // no row
}

// Texts and blobs keep every byte, NULs and all; a blob reads as a text of
// its bytes; the same when they are read back from a table.
TEST_F(ConnectionTest, TextsBlobsAndWholeNumbersReadBackExactly) {
  using namespace std::string_literals;
  struct Case {
    const char* sql;
    Variant::Type type;
    std::string text;
  };
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through one would show.
  // The s suffix keeps the NULs inside the expected texts, and "A" is a literal of its own because
  // \xffA would be read as one longer hex escape.
  const Case cases[] = {
      {"SELECT 9007199254740993", Variant::Type::Integer, "9007199254740993"},
      {"SELECT -9223372036854775808", Variant::Type::Integer, "-9223372036854775808"},
      {"SELECT -0.25", Variant::Type::Real, "-0.25"},
      {"SELECT ''", Variant::Type::Text, ""},
      {"SELECT 'a' || char(0) || 'b'", Variant::Type::Text, "a\0b"s},
      {"SELECT '汉字汉字汉字汉字汉字汉字'", Variant::Type::Text, "汉字汉字汉字汉字汉字汉字"},
      {"SELECT x'00ff41'", Variant::Type::Text, "\0\xff"s "A"},
      {"SELECT x''", Variant::Type::Text, ""},
      {"SELECT zeroblob(3)", Variant::Type::Text, "\0\0\0"s},
  };
  Connection conn = OpenSite();
  for (const Case& c : cases) {
    const Variant value = conn.Scalar(c.sql);
    EXPECT_EQ(value.type(), c.type) << c.sql;
    EXPECT_EQ(value.Text(), c.text) << c.sql;
    conn.Execute("DELETE FROM vals");
    conn.Execute(std::string("INSERT INTO vals (v) ") + c.sql);
    EXPECT_EQ(conn.Scalar("SELECT v FROM vals").Text(), c.text) << c.sql;
  }
}

TEST_F(ConnectionTest, StatementsThatCannotRunFailWithTheEngineText) {
  Connection conn = OpenSite();
  try {
    conn.Execute("SELEC 1");
    FAIL() << "no failure";
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("syntax error"), std::string::npos) << e.what();
  }
  // Too few or too many values for the statement's parameters.
  EXPECT_THROW(conn.Execute("INSERT INTO t (name) VALUES (?)"), DatabaseError);
  EXPECT_THROW(conn.Execute("INSERT INTO t (name) VALUES (?)", {"a", "b"}), DatabaseError);
  // A second statement in the same text never runs.
  EXPECT_THROW(conn.Execute("INSERT INTO t (name) VALUES ('a'); DELETE FROM t"), DatabaseError);
  // Zero rows means that the INSERT before the semicolon did not run either.
  EXPECT_EQ(conn.Scalar("SELECT count(*) FROM t").Integer(), 0);
  EXPECT_EQ(conn.Execute("INSERT INTO t (name) VALUES ('a');  "), 1);  // a trailing semicolon is fine
}

TEST_F(ConnectionTest, TransactionCommitsOrRollsBack) {
  Connection conn = OpenSite();
  {
    Connection::Transaction tx(conn);
    conn.Execute("INSERT INTO t (name) VALUES ('kept')");
    tx.Commit();
  }
  {
    // Without Commit the end of the block rolls back; had it not, the text below would hold both
    // names.
    Connection::Transaction tx(conn);
    conn.Execute("INSERT INTO t (name) VALUES ('dropped')");
  }
  EXPECT_EQ(conn.Scalar("SELECT group_concat(name) FROM t").Text(), "kept");
}

TEST_F(ConnectionTest, HandleLeftInATransactionComesBackClean) {
  sqlite3* first_handle;
  {
    Connection conn = OpenSite();
    first_handle = conn.Handle();
    // BEGIN is sent as plain SQL, so no Transaction object rolls it back; the open work has to be
    // undone before the handle is used again.
    conn.Execute("BEGIN");
    conn.Execute("INSERT INTO t (name) VALUES ('never committed')");
  }  // a page ending in the middle of its work
  Connection next = OpenSite();
  // A fresh handle would pass the checks below without proving anything, so the reuse itself is
  // asserted first.
  ASSERT_EQ(next.Handle(), first_handle) << "the handle was not reused";
  EXPECT_EQ(next.Scalar("SELECT count(*) FROM t").Integer(), 0);
  Connection::Transaction tx(next);  // no transaction is left open underneath
  next.Execute("INSERT INTO t (name) VALUES ('ok')");
  tx.Commit();
}

TEST_F(ConnectionTest, ConnectionsOpenAtOnceHaveTheirOwnHandles) {
  Connection page = OpenSite();
  // Opened while page is still alive, so it must not be given page's handle; sharing one would let
  // it see the uncommitted row.
  Connection guard = OpenSite();
  EXPECT_NE(page.Handle(), guard.Handle());
  Connection::Transaction tx(page);
  page.Execute("INSERT INTO t (name) VALUES ('pending')");
  EXPECT_EQ(guard.Scalar("SELECT count(*) FROM t").Integer(), 0);  // not yet committed
  tx.Commit();
  EXPECT_EQ(guard.Scalar("SELECT count(*) FROM t").Integer(), 1);
}

TEST_F(ConnectionTest, FileReplacedUnderPooledHandlesIsOpenedAfresh) {
  {
    Connection conn = OpenSite();
    conn.Execute("INSERT INTO t (name) VALUES ('old')");
    // Empties the log, so only the pooled handle still knows the old file.
    conn.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  const std::string other = folder_.File("other.asp");
  {
    Connection setup = OpenForSetup(other);
    setup.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)");
    setup.Execute("INSERT INTO t (name) VALUES ('replacement')");
  }
  // The rename puts another file under the same name while the pooled handle still has the old one
  // open and could go on reading 'old' from it.
  fs::rename(other, file_);
  EXPECT_EQ(OpenSite().Scalar("SELECT group_concat(name) FROM t").Text(), "replacement");
}

TEST_F(ConnectionTest, FileRemovedUnderPooledHandlesFailsToOpenThenOpensItsSuccessor) {
  OpenSite().Execute("INSERT INTO t (name) VALUES ('old')");  // its handle is pooled now
  // The log and its index go too, so nothing of the old database can be applied to the new file.
  // Removing one that is not there is no error.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file_ + suffix);

  Connection conn;
  EXPECT_THROW(conn.Open(kJet + file_), DatabaseError);
  EXPECT_FALSE(fs::exists(file_));

  // A new file at the same path, often with the old inode number.
  {
    Connection setup = OpenForSetup(file_);
    setup.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)");
    setup.Execute("INSERT INTO t (name) VALUES ('new')");
  }
  EXPECT_EQ(OpenSite().Scalar("SELECT group_concat(name) FROM t").Text(), "new");
}

// Opens reuse the look-up of the file while nothing on its way changed: a
// folder above it renamed away, with a new one put in its place, is seen
// by the next open.
TEST_F(ConnectionTest, AFolderOnTheWayReplacedIsSeenByTheNextOpen) {
  const fs::path site = folder_.path() / "site";
  // create_directories adds just the folders that are missing, so make works both when site is
  // gone and when only data is.
  const auto make = [&](const char* name) {
    fs::create_directories(site / "data");
    Connection setup = OpenForSetup((site / "data" / "#data#.asp").string());
    setup.Execute("CREATE TABLE t (name TEXT)");
    setup.Execute("INSERT INTO t VALUES (?)", {name});
  };
  const auto read = [&] {
    Connection conn;
    conn.Open(kJet + (site / "data" / "#data#.asp").string());
    return conn.Scalar("SELECT name FROM t").Text();
  };
  make("first");
  EXPECT_EQ(read(), "first");
  EXPECT_EQ(read(), "first");

  // The first file still exists under site.old, so a reused handle would go on answering "first".
  fs::rename(site, folder_.path() / "site.old");
  make("second");
  EXPECT_EQ(read(), "second");

  // Now the folder nearest the file goes while site stays; with nothing at the path, the open must
  // fail until make fills it again.
  fs::rename(site / "data", site / "data.old");
  EXPECT_THROW(read(), DatabaseError);
  make("third");
  EXPECT_EQ(read(), "third");
}

TEST_F(ConnectionTest, HandlesUseWalAndWaitForLocks) {
  // A file made elsewhere, in the default rollback-journal mode.
  const std::string plain = folder_.File("plain.asp");
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(plain.c_str(), &raw), SQLITE_OK);
  // SQLite writes the file only once something is stored, so a table is created to have a real
  // database with its journal mode recorded.
  sqlite3_exec(raw, "CREATE TABLE x (a INTEGER)", nullptr, nullptr, nullptr);
  sqlite3_close(raw);

  Connection conn;
  conn.Open(kOdbc + plain);
  EXPECT_EQ(conn.Scalar("PRAGMA journal_mode").Text(), "wal");
  // The timeout is in milliseconds, so a handle waits at least five seconds for a lock.
  EXPECT_GE(conn.Scalar("PRAGMA busy_timeout").Integer(), 5000);
  EXPECT_EQ(conn.Scalar("PRAGMA synchronous").Integer(), 2);  // FULL
}

}  // namespace
}  // namespace tarvenix

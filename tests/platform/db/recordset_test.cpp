/*
 * Tests the record set against a SQLite table made afresh for each test. The fixture builds and
 * fills the table through a set-up connection, then opens `conn_`, the connection the record sets
 * read and write through. Most expected numbers follow from its 60 consecutive ids, so a row's id
 * is also its position when ordered by id. Within a test the order of the lines matters: walking
 * to the end, updating or deleting leaves the cursor and the table changed for the checks that
 * follow. Edits are confirmed with separate queries as well as through the record set.
 */
#include "platform/db/recordset.h"

#include <gtest/gtest.h>

#include "platform/db/messages.h"
#include "platform/db/scratch_folder.h"

namespace tarvenix {
namespace {

// A table of 60 notices, ids 1 to 60, titles "n1" to "n60".
class RecordsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Connection setup = OpenForSetup(file_);
    // STRICT makes SQLite refuse text that is no number in `views`; without it the failing update
    // further down would store "abc". The ids start at 1 in the new table, so the first row a test
    // adds gets 61.
    setup.Execute(
        "CREATE TABLE notes (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL COLLATE NOCASE,"
        " views INTEGER NOT NULL DEFAULT 0, price REAL NOT NULL DEFAULT 0,"
        " posted TEXT NOT NULL DEFAULT '2024-01-01 00:00:00') STRICT");
    // One commit covers the 60 inserts, and it has to come before the tests read: an uncommitted
    // row is invisible to `conn_`.
    Connection::Transaction tx(setup);
    for (int i = 1; i <= 60; ++i) setup.Execute("INSERT INTO notes (title) VALUES (?)", {"n" + std::to_string(i)});
    tx.Commit();
    conn_.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file_);
  }

  // Asks the database itself, so a check doesn't depend on what a record set holds in memory.
  // `where` is pasted into the SQL as it stands; the default "1" is true for any row.
  int64_t Count(const std::string& where = "1") {
    return conn_.Scalar("SELECT count(*) FROM notes WHERE " + where).Integer();
  }

  // Ids from the current row to the end of the record set.
  static std::vector<int64_t> IdsToEnd(Recordset& rs) {
    // Leaves `rs` at its end, so whatever concerns the current row must be checked before this
    // call. A set already at its end gives an empty vector.
    std::vector<int64_t> ids;
    for (; !rs.Eof(); rs.MoveNext()) ids.push_back(rs("id").Integer());
    return ids;
  }

  // The order of these members matters: `file_` is built from `folder_`, and as members are
  // destroyed in reverse, `conn_` goes before the folder is removed.
  testing::ScratchFolder folder_;
  std::string file_ = folder_.File("#data#.asp");
  Connection conn_;
};

TEST_F(RecordsetTest, PagesThroughAllRowsAsTheListPagesDo) {
  Recordset rs;
  rs.Open("SELECT * FROM notes ORDER BY id", conn_, adOpenKeyset, adLockReadOnly);
  // Without a page size set, a page has 10 rows: 60 / 10 = 6 pages. Setting 25 below changes the
  // page count at once, to two full pages and one of 10 rows.
  EXPECT_EQ(rs.PageSize(), 10);
  EXPECT_EQ(rs.PageCount(), 6);
  rs.PageSize(25);
  EXPECT_EQ(rs.RecordCount(), 60);
  EXPECT_EQ(rs.PageCount(), 3);

  // Page 3 starts at row (3 - 1) * 25 + 1 = 51.
  rs.AbsolutePage(3);
  EXPECT_EQ(rs.AbsolutePage(), 3);
  EXPECT_EQ(rs.AbsolutePosition(), 51);
  const std::vector<int64_t> last_page = IdsToEnd(rs);
  ASSERT_EQ(last_page.size(), 10u);
  EXPECT_EQ(last_page.front(), 51);
  EXPECT_EQ(last_page.back(), 60);
  EXPECT_EQ(rs.AbsolutePage(), Recordset::kPositionEof);

  // Setting a page works from the end of the set too, where the walk above left the cursor.
  rs.AbsolutePage(2);
  EXPECT_EQ(rs("id").Integer(), 26);

  // The notice list's way: Move (page - 1) * size rows from the first.
  rs.MoveFirst();
  // 24 rows on from row 1 is row 25, the last of page 1; one more step crosses into page 2.
  rs.Move(24);
  EXPECT_EQ(rs("id").Integer(), 25);
  EXPECT_EQ(rs.AbsolutePage(), 1);
  rs.MoveNext();
  EXPECT_EQ(rs.AbsolutePage(), 2);

  // A page past the last lands at the end; a further move fails.
  rs.MoveFirst();
  // 100 rows on from row 1 is far past row 60, yet the move stops at the end without an error.
  // Moving on when already there is what throws.
  rs.Move(4 * 25);
  EXPECT_TRUE(rs.Eof());
  EXPECT_THROW(rs.MoveNext(), ScriptError);
  rs.AbsolutePage(5);
  EXPECT_TRUE(rs.Eof());
}

TEST_F(RecordsetTest, OpenPageLoadsOnePageButReportsTheWholeQuery) {
  struct Case {
    int64_t page;
    int64_t first_id;  // 0: no rows
    size_t rows;
  };
  // Page 4 is past the last, page 0 counts as page 1, and INT64_MAX checks that working out the
  // first row, (page - 1) * 25, doesn't overflow into a row that exists.
  for (const Case c : {Case{1, 1, 25}, Case{2, 26, 25}, Case{3, 51, 10}, Case{4, 0, 0}, Case{0, 1, 25},
                       Case{INT64_MAX, 0, 0}}) {
    SCOPED_TRACE(c.page);
    Recordset rs;
    rs.OpenPage("SELECT * FROM notes ORDER BY id", conn_, 25, c.page);
    EXPECT_EQ(rs.RecordCount(), 60);
    EXPECT_EQ(rs.PageCount(), 3);
    EXPECT_EQ(rs.PageSize(), 25);
    if (c.rows == 0) {
      EXPECT_TRUE(rs.Eof());
      // An empty page still reports the totals checked above, but it has no first id, and
      // `front()` on an empty vector is undefined.
      continue;
    }
    EXPECT_EQ(rs.AbsolutePage(), c.page < 1 ? 1 : c.page);
    // The position is counted in the whole query, not in the rows loaded: the first row of page 2
    // is 26, not 1.
    EXPECT_EQ(rs.AbsolutePosition(), c.first_id);
    const std::vector<int64_t> ids = IdsToEnd(rs);
    EXPECT_EQ(ids.size(), c.rows);
    EXPECT_EQ(ids.front(), c.first_id);
  }
}

TEST_F(RecordsetTest, OpenPageCountsWhatTheQuerySelectsWhateverItsSelectList) {
  struct Case {
    const char* sql;
    Params params;
    int64_t count;
  };
  // The counts come from the 60 titles: 'n1%' fits n1 and n10 to n19, so 11 rows, while 'n2%' also
  // fits 11 but its LIMIT leaves 3. `max(id)` over no rows still gives one row, holding null. The
  // price is 0 throughout, so DISTINCT leaves one.
  const Case cases[] = {
      {"SELECT title, id FROM notes WHERE id <= ? ORDER BY id DESC", {40}, 40},
      {"SELECT title AS t FROM notes ORDER BY t", {}, 60},             // an alias in ORDER BY
      {"SELECT title AS t FROM notes WHERE t LIKE 'n1%'", {}, 11},     // an alias in WHERE
      {"SELECT id, title FROM notes ORDER BY 2 DESC", {}, 60},         // a column by its number
      {"SELECT count(*) FROM notes", {}, 1},                           // an aggregate: one row
      {"SELECT max(id) AS m FROM notes WHERE id < 0", {}, 1},
      {"SELECT title FROM notes WHERE title LIKE ? ORDER BY id LIMIT 3", {"n2%"}, 3},
      {"SELECT DISTINCT price FROM notes", {}, 1},
      {"SELECT * FROM [notes] WHERE views = 0 -- all", {}, 60},
  };
  for (const Case& c : cases) {
    Recordset rs;
    rs.OpenPage(c.sql, conn_, 25, 1, c.params);
    EXPECT_EQ(rs.RecordCount(), c.count) << c.sql;
    // Adding 24 before dividing rounds up: 40 rows give 64 / 25 = 2 pages, and 1 row gives 25 / 25
    // = 1.
    EXPECT_EQ(rs.PageCount(), (c.count + 24) / 25) << c.sql;
  }
}

TEST_F(RecordsetTest, OpenPageReportsTheQuerysOwnFailure) {
  // One record set serves both calls, so a failed OpenPage must leave it fit to be opened again.
  Recordset rs;
  EXPECT_THROW(rs.OpenPage("SELECT nothing FROM notes", conn_, 25, 1), DatabaseError);
  EXPECT_THROW(rs.OpenPage("SELECT * FROM missing", conn_, 25, 1), DatabaseError);
}

TEST_F(RecordsetTest, OpenPageBindsValuesAndKeepsTheQuerysOwnLimit) {
  Recordset filtered;
  // Ids 11 to 60 make 50 rows. The SQL ends in a line comment, so a LIMIT added on the same line
  // would be swallowed by it and page 2 would not start at 35.
  filtered.OpenPage("SELECT * FROM notes WHERE id > ? ORDER BY id DESC -- newest first", conn_, 25, 2, {10});
  EXPECT_EQ(filtered.RecordCount(), 50);
  EXPECT_EQ(filtered.PageCount(), 2);
  EXPECT_EQ(filtered("id").Integer(), 35);  // newest first: 60..36 on page 1

  Recordset limited;
  // The query's LIMIT bounds the whole result and the page is cut from within it: page 2 holds
  // rows 26 to 30, not 26 to 50.
  limited.OpenPage("SELECT * FROM notes ORDER BY id LIMIT 30", conn_, 25, 2);
  EXPECT_EQ(limited.RecordCount(), 30);
  EXPECT_EQ(IdsToEnd(limited).size(), 5u);
}

// A count the caller knows (one the database keeps) gives the same pages
// as counting does.
TEST_F(RecordsetTest, OpenPageWithAKnownCountPagesAsCountingDoes) {
  for (const int64_t page : {int64_t{1}, int64_t{2}, int64_t{3}, int64_t{4}, int64_t{0}, INT64_MAX}) {
    SCOPED_TRACE(page);
    for (const auto& [sql, params] : {std::pair<std::string, Params>{"SELECT * FROM notes ORDER BY id", {}},
                                      {"SELECT id FROM notes WHERE id > ? ORDER BY id DESC", {10}},
                                      {"SELECT * FROM notes ORDER BY id LIMIT 30", {}}}) {
      Recordset counted, known;
      counted.OpenPage(sql, conn_, 25, page, params);
      // The last argument is the known count. It is taken from the counting call, so any
      // difference below comes from how the page is found.
      known.OpenPage(sql, conn_, 25, page, params, counted.RecordCount());
      EXPECT_EQ(known.RecordCount(), counted.RecordCount()) << sql;
      EXPECT_EQ(known.PageCount(), counted.PageCount()) << sql;
      EXPECT_EQ(known.AbsolutePage(), counted.AbsolutePage()) << sql;
      EXPECT_EQ(known.AbsolutePosition(), counted.AbsolutePosition()) << sql;
      EXPECT_EQ(known.FieldCount(), counted.FieldCount()) << sql;
      // Comes last because it walks both sets to their end, which would spoil the page and
      // position checks above.
      EXPECT_EQ(IdsToEnd(known), IdsToEnd(counted)) << sql;
    }
  }
}

TEST_F(RecordsetTest, OpenPageTakesTheKnownCountAsGiven) {
  Recordset more;
  // The count is believed although the table has 60 rows: 1000 / 25 = 40 pages. The rows are still
  // the real ones, so page 3 stops at 60.
  more.OpenPage("SELECT * FROM notes ORDER BY id", conn_, 25, 3, {}, 1000);
  EXPECT_EQ(more.RecordCount(), 1000);
  EXPECT_EQ(more.PageCount(), 40);
  EXPECT_EQ(IdsToEnd(more), std::vector<int64_t>({51, 52, 53, 54, 55, 56, 57, 58, 59, 60}));

  Recordset beyond;
  // Page 30 would start at row 29 * 25 + 1 = 726, within the count given but past the real rows.
  // The set is empty and the count stays as told.
  beyond.OpenPage("SELECT * FROM notes ORDER BY id", conn_, 25, 30, {}, 1000);
  EXPECT_TRUE(beyond.Eof());
  EXPECT_EQ(beyond.RecordCount(), 1000);

  Recordset none;
  // A known count of 0 gives an empty set even though the table has rows, yet the five column
  // names are still there.
  none.OpenPage("SELECT * FROM notes ORDER BY id", conn_, 25, 1, {}, 0);
  EXPECT_TRUE(none.Eof());
  EXPECT_EQ(none.PageCount(), 0);
  EXPECT_EQ(none.FieldCount(), 5);

  Recordset negative;
  // A negative count is the caller's error, hence ScriptError and not DatabaseError, and the set
  // stays closed.
  EXPECT_THROW(negative.OpenPage("SELECT * FROM notes", conn_, 25, 1, {}, -1), ScriptError);
  EXPECT_FALSE(negative.IsOpen());
  // The query's own failure still shows.
  EXPECT_THROW(negative.OpenPage("SELECT * FROM missing", conn_, 25, 1, {}, 5), DatabaseError);
}

TEST_F(RecordsetTest, EmptyResultIsAtBothEnds) {
  Recordset rs;
  // No id exceeds 1000. With no row to stand on, reading a field or moving throws instead of
  // giving an empty value.
  rs.Open("SELECT * FROM notes WHERE id > ?", conn_, adOpenKeyset, adLockReadOnly, {1000});
  EXPECT_TRUE(rs.Eof());
  EXPECT_TRUE(rs.Bof());
  EXPECT_EQ(rs.RecordCount(), 0);
  EXPECT_EQ(rs.PageCount(), 0);
  EXPECT_EQ(rs.FieldCount(), 5);  // the fields are known without rows
  EXPECT_THROW(rs("title"), ScriptError);
  EXPECT_THROW(rs.MoveNext(), ScriptError);
}

TEST_F(RecordsetTest, FieldsAreFoundByNameInAnyCase) {
  Recordset rs;
  rs.Open("SELECT id, title, price FROM notes WHERE id = ?", conn_, adOpenStatic, adLockReadOnly, {7});
  for (const char* name : {"title", "TITLE", "Title"}) EXPECT_EQ(rs(name).Text(), "n7") << name;
  EXPECT_EQ(rs(0).Integer(), 7);
  EXPECT_TRUE(rs.HasField("PRICE"));
  EXPECT_EQ(rs("price").type(), Variant::Type::Real);
  // The column is REAL, but a whole number shows without a decimal point: "0", not "0.0".
  EXPECT_EQ(rs("price").Text(), "0");

  // An unknown name and a missing row both raise ScriptError, so the message has to be compared to
  // tell them apart.
  try {
    rs("titel");
    FAIL() << "an unknown field was read";
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), db::kNoSuchField);
  }
  // The query gives one row, so this step reaches the end; "title" is still a known field, but
  // there is no row to read it from.
  rs.MoveNext();
  try {
    rs("title");
    FAIL() << "a field was read at EOF";
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), db::kNoCurrentRow);
  }
}

// A join that selects two columns of the same name (or names equal but for
// case) reads the first of them by name; the others by index.
TEST_F(RecordsetTest, OfFieldsWithEqualNamesTheFirstIsRead) {
  Recordset rs;
  // Row 7 is joined to row 8, so the two titles differ and show which column was read. `Ref` is 7
  // and `REF` is the view count 0; "ref" fits both and must give 7.
  rs.Open("SELECT a.title, b.title, a.id AS Ref, b.views AS REF FROM notes a JOIN notes b ON b.id = a.id + 1"
          " WHERE a.id = ?",
          conn_, adOpenStatic, adLockReadOnly, {7});
  ASSERT_EQ(rs.FieldCount(), 4);
  EXPECT_EQ(rs("TITLE").Text(), "n7");
  EXPECT_EQ(rs(1).Text(), "n8");
  EXPECT_EQ(rs("ref").Integer(), 7);
  EXPECT_EQ(rs(3).Integer(), 0);
  EXPECT_EQ(rs.FieldName(3), "REF");
}

TEST_F(RecordsetTest, AddNewUpdateInsertsAndShowsTheNewIdAndDefaults) {
  Recordset rs;
  // The condition matches nothing, so no rows are loaded, but the columns are known and a row can
  // be added.
  rs.Open("SELECT * FROM [notes] WHERE 1 = 0", conn_, adOpenKeyset, adLockOptimistic);
  rs.AddNew();
  rs.Set("TITLE", "新的");
  EXPECT_EQ(rs("title").Text(), "新的");  // the value set, before Update
  rs.Update();
  // The id and the two defaults were never set here; they are there because Update reads the new
  // row back. The row joins the set although it doesn't meet the WHERE.
  EXPECT_EQ(rs("id").Integer(), 61);
  EXPECT_EQ(rs("views").Integer(), 0);
  EXPECT_EQ(rs("posted").Text(), "2024-01-01 00:00:00");
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(conn_.Scalar("SELECT title FROM notes WHERE id = 61").Text(), "新的");
}

TEST_F(RecordsetTest, UpdateWritesOnlyChangedFieldsAndReadsTheRowBack) {
  Recordset rs;
  rs.Open("SELECT * FROM notes WHERE id = ?", conn_, adOpenKeyset, adLockOptimistic, {5});
  // Another request counts a view after this page read the row.
  conn_.Execute("UPDATE notes SET views = 99 WHERE id = 5");

  // The row was loaded with `views` at 0. Writing back all fields would undo the 99 counted
  // meanwhile, so the UPDATE may name just the two that were set.
  rs.Set("title", "changed");
  rs.Set("price", "12");  // a number typed into a form
  rs.Update();
  // The text "12" was set, but the column stores a REAL, and the field shows the stored value
  // after Update.
  EXPECT_EQ(rs("price").type(), Variant::Type::Real);
  EXPECT_EQ(rs("price").Text(), "12");
  EXPECT_EQ(rs("views").Integer(), 99);
  EXPECT_EQ(conn_.Scalar("SELECT title || '/' || views FROM notes WHERE id = 5").Text(), "changed/99");
}

TEST_F(RecordsetTest, FailedUpdateChangesNothingAndSaysSo) {
  Recordset rs;
  rs.Open("SELECT * FROM notes WHERE id = 3", conn_, adOpenKeyset, adLockOptimistic);
  // Set accepts the text; the refusal comes from the column when Update sends it.
  rs.Set("views", "abc");
  EXPECT_THROW(rs.Update(), DatabaseError);
  EXPECT_EQ(Count("id = 3 AND views = 0"), 1);

  Recordset gone;
  gone.Open("SELECT * FROM notes WHERE id = 4", conn_, adOpenKeyset, adLockOptimistic);
  // An UPDATE that matches no row is a success to SQLite, so the record set has to notice that
  // nothing changed and raise the error itself.
  conn_.Execute("DELETE FROM notes WHERE id = 4");
  gone.Set("title", "x");
  EXPECT_THROW(gone.Update(), DatabaseError);  // not reported as saved
}

TEST_F(RecordsetTest, MovingOnSavesAPendingChange) {
  Recordset rs;
  rs.Open("SELECT * FROM notes WHERE id <= 2 ORDER BY id", conn_, adOpenKeyset, adLockOptimistic);
  // Update is never called here: MoveNext has to write the pending value before it leaves the row.
  rs.Set("views", 1);
  rs.MoveNext();
  EXPECT_EQ(Count("id = 1 AND views = 1"), 1);
}

TEST_F(RecordsetTest, DeleteInALoopRemovesEveryRowVisited) {
  Recordset rs;
  rs.Open("SELECT * FROM notes WHERE id <= 10 ORDER BY id", conn_, adOpenKeyset, adLockOptimistic);
  int deleted = 0;
  while (!rs.Eof()) {
    // Delete leaves the cursor on the deleted row's place, and MoveNext goes on from there. If
    // Delete moved on by itself, the loop would skip every second row and delete 5 of the 10.
    rs.Delete();
    ++deleted;
    EXPECT_THROW(rs("id"), ScriptError);  // the deleted row is no longer there
    rs.MoveNext();
  }
  EXPECT_EQ(deleted, 10);
  EXPECT_EQ(Count(), 50);
  EXPECT_EQ(Count("id <= 10"), 0);
}

TEST_F(RecordsetTest, RowsChangeOnlyThroughAChangingLockOverOneTable) {
  struct Case {
    const char* sql;
    int lock;
  };
  // The first query could be changed but for its read-only lock. The others have a changing lock
  // but an alias, a join, DISTINCT or grouping, and they too are refused, even the alias over a
  // single table.
  for (const Case c : {Case{"SELECT * FROM notes", adLockReadOnly},
                       Case{"SELECT n.* FROM notes n", adLockOptimistic},
                       Case{"SELECT * FROM notes a, notes b WHERE a.id = b.id", adLockOptimistic},
                       Case{"SELECT DISTINCT title FROM notes", adLockOptimistic},
                       Case{"SELECT title, count(*) FROM notes GROUP BY title", adLockOptimistic}}) {
    SCOPED_TRACE(c.sql);
    Recordset rs;
    rs.Open(c.sql, conn_, adOpenKeyset, c.lock);
    // The refusal comes at the call itself, before any Update, and the counts after the loop
    // confirm that nothing reached the table.
    EXPECT_THROW(rs.Set("title", "x"), DatabaseError);
    EXPECT_THROW(rs.AddNew(), DatabaseError);
    EXPECT_THROW(rs.Delete(), DatabaseError);
  }
  EXPECT_EQ(Count("title = 'x'"), 0);
  EXPECT_EQ(Count(), 60);
}

TEST_F(RecordsetTest, ClosedRecordSetRefusesUse) {
  Recordset rs;
  EXPECT_THROW(rs.Close(), ScriptError);
  rs.Open("SELECT * FROM notes", conn_);
  // Opening an open set fails without closing it: the Close that follows still succeeds.
  EXPECT_THROW(rs.Open("SELECT * FROM notes", conn_), ScriptError);
  rs.Close();
  EXPECT_THROW(rs.Close(), ScriptError);
  EXPECT_THROW(rs.Eof(), ScriptError);

  Connection closed;
  // The record set is closed and could be opened; the closed connection is at fault, hence
  // DatabaseError.
  EXPECT_THROW(rs.Open("SELECT * FROM notes", closed), DatabaseError);
}

// Record sets of one statement share its names; after the schema changes
// under the same statement text, the new names are read.
TEST_F(RecordsetTest, NamesFollowTheStatementAfterTheSchemaChanges) {
  // The same text is used for all four record sets, so a statement and its names kept from an
  // earlier one could be taken up again.
  const std::string sql = "SELECT * FROM notes WHERE id = 1";
  Recordset first;
  first.Open(sql, conn_, adOpenKeyset, adLockReadOnly);
  Recordset again;
  again.Open(sql, conn_, adOpenKeyset, adLockReadOnly);
  EXPECT_EQ(again("title").Text(), "n1");
  EXPECT_EQ(first.FieldName(1), "title");

  Connection other;
  other.Open(file_);
  other.Execute("ALTER TABLE notes RENAME COLUMN title TO heading");
  conn_.Close();  // the pooled handle, its statements and their names come back
  conn_.Open(file_);
  Recordset renamed;
  renamed.Open(sql, conn_, adOpenKeyset, adLockReadOnly);
  EXPECT_EQ(renamed("heading").Text(), "n1");
  EXPECT_FALSE(renamed.HasField("title"));
  EXPECT_EQ(first("title").Text(), "n1");  // a set read before keeps its names

  // The rename kept five columns; this changes their number, so a list of names kept from before
  // would be one short.
  other.Execute("ALTER TABLE notes ADD COLUMN extra TEXT");
  conn_.Close();
  conn_.Open(file_);
  Recordset wider;
  wider.Open(sql, conn_, adOpenKeyset, adLockReadOnly);
  EXPECT_EQ(wider.FieldCount(), 6);
  EXPECT_TRUE(wider.HasField("extra"));
}

}  // namespace
}  // namespace tarvenix

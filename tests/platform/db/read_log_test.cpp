// What a block was made from is read again after the file changed: the
// block may be kept only when every read gives what the block saw, and
// must be made again whenever one of them could give anything else.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/read_log.h"
#include "platform/db/recordset.h"
#include "platform/db/scratch_folder.h"

namespace tarvenix {
namespace {

class ReadLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Connection setup = OpenForSetup(file_);
    setup.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, n INTEGER, x REAL, b BLOB)");
    setup.Execute("INSERT INTO t VALUES (1, '甲', 10, 1.5, x'00ff'), (2, '乙', 20, NULL, NULL)");
    setup.Execute("CREATE TABLE other (id INTEGER PRIMARY KEY, v TEXT)");
  }

  Connection OpenSite() {
    Connection conn;
    conn.Open(file_);
    return conn;
  }

  // Whether the reads of `block`, made on a connection of the site, still
  // give the same rows to a later connection after `change` ran.
  bool StillGivesAfter(const std::function<void(Connection&)>& block, const std::string& change) {
    db::ReadLog log;
    {
      Connection conn = OpenSite();
      db::ReadLog::Recording recording(log);
      block(conn);
    }
    if (!change.empty()) {
      Connection writer = OpenSite();
      writer.Execute(change);
    }
    if (!log.Checkable()) return false;
    return OpenSite().ReadsStillGive(log);
  }

  testing::ScratchFolder folder_;
  std::string file_ = folder_.File("#data#.asp");
};

void LoadAll(Connection& conn) {
  Recordset rs;
  rs.Open("SELECT * FROM t ORDER BY id", conn);
}

void FirstName(Connection& conn) { conn.Scalar("SELECT name FROM t ORDER BY id"); }

void OnePage(Connection& conn) {
  Recordset rs;
  rs.OpenPage("SELECT id, n FROM t WHERE n > ? ORDER BY id", conn, 1, 1, {Variant(5LL)});
}

struct Case {
  const char* name;
  std::function<void(Connection&)> block;
  std::string change;
  bool still_gives;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ReadLogCase : public ReadLogTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ReadLogCase, IsCheckedAgainstTheRowsAsTheyAreNow) {
  EXPECT_EQ(StillGivesAfter(GetParam().block, GetParam().change), GetParam().still_gives);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ReadLogCase,
    ::testing::Values(
        Case{"nothing_changed", LoadAll, "", true},
        Case{"another_table_written", LoadAll, "INSERT INTO other (v) VALUES ('x')", true},
        Case{"a_row_rewritten_as_it_was", LoadAll, "UPDATE t SET n = n WHERE id = 1", true},
        Case{"a_value_changed", LoadAll, "UPDATE t SET n = 11 WHERE id = 2", false},
        Case{"a_blob_now_the_same_bytes_as_text", LoadAll, "UPDATE t SET b = CAST(b AS TEXT) WHERE id = 1", false},
        Case{"a_blob_changed", LoadAll, "UPDATE t SET b = x'00fe' WHERE id = 1", false},
        Case{"a_null_now_zero", LoadAll, "UPDATE t SET x = 0 WHERE id = 2", false},
        Case{"a_row_added_to_all_rows", LoadAll, "INSERT INTO t (id, name) VALUES (3, '丙')", false},
        Case{"a_row_removed", LoadAll, "DELETE FROM t WHERE id = 2", false},
        // The first row is all a scalar read shows.
        Case{"a_row_added_after_the_first", FirstName, "INSERT INTO t (id, name) VALUES (3, '丙')", true},
        Case{"a_row_added_before_the_first", FirstName, "INSERT INTO t (id, name) VALUES (0, '丁')", false},
        Case{"the_first_row_changed", FirstName, "UPDATE t SET name = '戊' WHERE id = 1", false},
        // A page of a list: its count and its rows.
        Case{"a_row_past_the_page_changed", OnePage, "UPDATE t SET n = 21 WHERE id = 2", true},
        Case{"the_count_changed", OnePage, "UPDATE t SET n = 1 WHERE id = 2", false},
        Case{"a_row_of_the_page_changed", OnePage, "UPDATE t SET n = 9 WHERE id = 1", false}));

TEST_F(ReadLogTest, IsNotCheckableAfterAnythingButPlainReadsOfOneHandle) {
  const std::function<void(Connection&)> blocks[] = {
      [](Connection& conn) { conn.Execute("INSERT INTO other (v) VALUES ('w')"); },
      [](Connection& conn) { sqlite3_exec(conn.Handle(), "SELECT 1", nullptr, nullptr, nullptr); },
      [](Connection& conn) {
        // A failed read the block went on after.
        try {
          conn.Scalar("SELECT abs(-9223372036854775807 - 1)");
        } catch (const DatabaseError&) {
        }
        FirstName(conn);
      },
      [](Connection& conn) {
        FirstName(conn);
        testing::ScratchFolder elsewhere;
        Connection other = OpenForSetup(elsewhere.File("other.db"));
        other.Scalar("SELECT 1");
      },
  };
  for (const auto& block : blocks) EXPECT_FALSE(StillGivesAfter(block, ""));
}

TEST_F(ReadLogTest, AnInnerLogsReadsAreTheOutersToo) {
  db::ReadLog outer;
  db::ReadLog inner;
  {
    Connection conn = OpenSite();
    db::ReadLog::Recording recording(outer);
    {
      db::ReadLog::Recording nested(inner);
      FirstName(conn);
    }
    // A block kept earlier, written into this one.
    db::ReadLog::Include(&inner);
  }
  Connection writer = OpenSite();
  writer.Execute("UPDATE t SET name = '己' WHERE id = 1");
  Connection later = OpenSite();
  EXPECT_FALSE(later.ReadsStillGive(inner));
  EXPECT_FALSE(later.ReadsStillGive(outer));

  db::ReadLog with_unchecked;
  {
    db::ReadLog::Recording recording(with_unchecked);
    db::ReadLog::Include(nullptr);
  }
  EXPECT_FALSE(with_unchecked.Checkable());
}

}  // namespace
}  // namespace tarvenix

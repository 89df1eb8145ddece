// The pooled handles read the file through one mapping shared by the whole
// process, kept across commits. Whatever another process does to the file
// meanwhile (grows it, empties and shrinks it, grows it again with other
// rows in the same places), every read gives the rows as they are now.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/scratch_folder.h"

namespace tarvenix {
namespace {

class SharedMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Connection setup = OpenForSetup(file_);
    setup.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, tag INTEGER NOT NULL, body BLOB NOT NULL)");
    setup.Execute("INSERT INTO t (tag, body) VALUES (1, zeroblob(100))");
  }

  Connection OpenSite() {
    Connection conn;
    conn.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file_);
    return conn;
  }

  // Runs `sql` on a handle of its own, as another process would, and copies
  // the log into the file, so the rows are read from the file itself.
  void Elsewhere(const std::string& sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &raw), SQLITE_OK);
    sqlite3_busy_timeout(raw, 5000);
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close(raw);
  }

  // Rows of `tag`, each with a body of 3,000 bytes of the tag's own byte:
  // the file grows by a page or so a row.
  void AddRows(int tag, int rows) {
    Elsewhere("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < " + std::to_string(rows) +
              ") INSERT INTO t (tag, body) SELECT " + std::to_string(tag) + ", CAST(replace(hex(zeroblob(1500)), '0', '" +
              std::to_string(tag) + "') AS BLOB) FROM k");
  }

  // What the reader sees: rows, and the bytes of their bodies that are not
  // their tag's own (none when every page read is the file's as it is).
  static std::string Seen(Connection& reader) {
    return reader
               .Scalar("SELECT count(*) || ' ' || coalesce(sum(length(replace(CAST(body AS TEXT), CAST(tag AS TEXT), ''))), 0) "
                       "FROM t WHERE tag > 1")
               .Text();
  }

  testing::ScratchFolder folder_;
  std::string file_ = folder_.File("#data#.asp");
};

// Each step reads on two connections at once, so two pooled handles, which
// stay open from step to step with the file mapped, read each state.
TEST_F(SharedMapTest, ReadersFollowTheFileAsItGrowsShrinksAndGrowsAgain) {
  const auto seen_by_two = [&] {
    Connection first = OpenSite();
    Connection second = OpenSite();
    const std::string seen = Seen(first);
    EXPECT_EQ(Seen(second), seen);
    return seen;
  };
  EXPECT_EQ(seen_by_two(), "0 0");

  AddRows(2, 2000);
  const auto grown = std::filesystem::file_size(file_);
  EXPECT_EQ(seen_by_two(), "2000 0");

  // Emptied and cut short: the pages the readers saw are gone.
  Elsewhere("DELETE FROM t WHERE tag > 1; VACUUM");
  ASSERT_LT(std::filesystem::file_size(file_), grown / 4);
  EXPECT_EQ(seen_by_two(), "0 0");

  // The same places filled with other rows, and past where the file once ended.
  AddRows(3, 3000);
  ASSERT_GT(std::filesystem::file_size(file_), grown);
  EXPECT_EQ(seen_by_two(), "3000 0");
  Connection reader = OpenSite();
  EXPECT_EQ(reader.Scalar("SELECT count(*) FROM t WHERE tag = 2").Integer(), 0);
}

}  // namespace
}  // namespace tarvenix

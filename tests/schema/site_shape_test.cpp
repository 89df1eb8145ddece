// The shape of a database: equal for the program's own schema however it
// was made, different for anything else, however small.
#include "schema/site_shape.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ostream>
#include <string>

#include "platform/db/connection.h"
#include "schema/site_database.h"
#include "platform/db/scratch_folder.h"

namespace tarvenix {
namespace {

// An in-memory database with `script` run on it.
class Memory {
 public:
  explicit Memory(const char* script) {
    sqlite3_open(":memory:", &db_);
    EXPECT_EQ(sqlite3_exec(db_, script, nullptr, nullptr, nullptr), SQLITE_OK) << script;
  }
  ~Memory() { sqlite3_close(db_); }
  std::string Shape() const { return SchemaShape(db_); }

 private:
  sqlite3* db_ = nullptr;
};

TEST(SiteShape, AFreshSiteDatabaseHasTheProgramsShape) {
  testing::ScratchFolder folder;
  const std::string file = folder.File("#data#.asp");
  CreateSiteDatabase(file, "shape-test");
  Connection conn = OpenForSetup(file);
  EXPECT_EQ(SchemaShape(conn.Handle()), SiteSchemaShape());
  EXPECT_NE(SiteSchemaShape().find("trigger xinxi_insert_counts on xinxi: CREATE TRIGGER"), std::string::npos);
}

struct Pair {
  const char* name;
  const char* first;
  const char* second;
  bool same;
  friend void PrintTo(const Pair& c, std::ostream* os) { *os << c.name; }
};

class ShapesOf : public ::testing::TestWithParam<Pair> {};

TEST_P(ShapesOf, AreEqualOnlyForTheSameSchema) {
  const Pair& c = GetParam();
  EXPECT_EQ(Memory(c.first).Shape() == Memory(c.second).Shape(), c.same);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapesOf,
    ::testing::Values(
        Pair{"BlanksAndComments", "CREATE TABLE t (a TEXT,\n  b INT) -- x", "CREATE TABLE t (a TEXT, /* y */ b INT)",
             true},
        Pair{"QuotedBlanks", "CREATE TABLE t (a TEXT DEFAULT 'x  y')", "CREATE TABLE t (a TEXT DEFAULT 'x y')", false},
        Pair{"ColumnType", "CREATE TABLE t (a TEXT)", "CREATE TABLE t (a BLOB)", false},
        Pair{"ColumnOrder", "CREATE TABLE t (a, b)", "CREATE TABLE t (b, a)", false},
        Pair{"Collation", "CREATE TABLE t (a TEXT COLLATE NOCASE)", "CREATE TABLE t (a TEXT)", false},
        Pair{"IndexParts", "CREATE TABLE t (a, b); CREATE INDEX i ON t (a, b)",
             "CREATE TABLE t (a, b); CREATE INDEX i ON t (b, a)", false},
        Pair{"Trigger", "CREATE TABLE t (a)",
             "CREATE TABLE t (a); CREATE TRIGGER g AFTER INSERT ON t BEGIN DELETE FROM t; END", false},
        Pair{"View", "CREATE TABLE t (a)", "CREATE TABLE t (a); CREATE VIEW v AS SELECT a FROM t", false},
        Pair{"Encoding", "CREATE TABLE t (a)", "PRAGMA encoding = 'UTF-16le'; CREATE TABLE t (a)", false},
        Pair{"OrderOfCreation", "CREATE TABLE t (a); CREATE TABLE u (b)", "CREATE TABLE u (b); CREATE TABLE t (a)",
             true}));

}  // namespace
}  // namespace tarvenix

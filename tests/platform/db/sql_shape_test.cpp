/*
 * Checks what is read from the text of a query alone, with no database opened: the single table a
 * select takes its rows from, the pieces around that table's name, and whether a limit belongs to
 * the outer query. Words inside quotes or parentheses must not sway these answers.
 */
#include "platform/db/sql_shape.h"

#include <gtest/gtest.h>

namespace tarvenix::db {
namespace {

TEST(SqlShape, FindsTheOneTableOfAQueryWhoseRowsCanChange) {
  struct Case {
    const char* sql;
    const char* table;  // nullptr: rows cannot be changed through it
  };
  // The accepted queries hide commas, "from" and "union" in a subquery or a string literal; the
  // refused ones have an alias, a second table, distinct, grouping, a union or a placeholder among
  // the columns.
  const Case cases[] = {
      {"select * from [user] where username=?", "user"},
      {"SELECT * FROM gbook ORDER BY fbsj DESC", "gbook"},
      {"  select id, biaoti from xinxi;", "xinxi"},
      {"select * from \"SqlIn\" limit 1", "SqlIn"},
      {"select * from config", "config"},
      {"select * from xinxi where id in (select scid from shoucang, hf where 1)", "xinxi"},
      {"select * from xinxi where biaoti = 'a from b, c union select'", "xinxi"},
      {"select (select count(*) from hf) as n, * from xinxi", "xinxi"},
      {"select * from xinxi x", nullptr},
      {"select * from xinxi, hf", nullptr},
      {"select * from xinxi join hf on 1", nullptr},
      {"select distinct username from xinxi", nullptr},
      {"select username, count(*) from xinxi group by username", nullptr},
      {"select * from xinxi union select * from xinxi", nullptr},
      {"select ? as v, * from xinxi", nullptr},
      {"update xinxi set b = 0", nullptr},
      {"select 1", nullptr},
  };
  for (const Case& c : cases) {
    SingleTableQuery query;
    const bool found = ParseSingleTableQuery(c.sql, query);
    EXPECT_EQ(found, c.table != nullptr) << c.sql;
    // A refused case has a null table, which must not reach the string comparison.
    if (found && c.table) {
      EXPECT_EQ(query.table, c.table) << c.sql;
    }
  }
}

TEST(SqlShape, SplitsTheQueryForRewriting) {
  SingleTableQuery query;
  ASSERT_TRUE(ParseSingleTableQuery("SELECT id, title FROM [notes] WHERE id > ? ORDER BY id;", query));
  // Both pieces keep their blanks; the final semicolon is dropped.
  EXPECT_EQ(query.columns, " id, title ");
  EXPECT_EQ(query.rest, " WHERE id > ? ORDER BY id");
}

TEST(SqlShape, SeesOnlyTheQuerysOwnLimit) {
  EXPECT_TRUE(HasOwnLimit("select * from xinxi order by id limit 10"));
  EXPECT_FALSE(HasOwnLimit("select * from xinxi where id in (select id from xinxi limit 3)"));
  EXPECT_FALSE(HasOwnLimit("select * from xinxi where biaoti = 'no limit'"));
}

}  // namespace
}  // namespace tarvenix::db

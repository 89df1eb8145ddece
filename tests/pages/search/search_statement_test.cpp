// Every shape of the search statement reads its rows newest first without
// sorting them, however many notices the site holds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "pages/search/search_statement.h"
#include "platform/db/recordset.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using SearchStatement = testing::SiteTest;

// With by_region set, the search is given the fixed pair sheng 19 and shi 245; otherwise both stay
// empty, as does every argument left out.
search::SearchConditions Conditions(std::string key, std::string class1 = "", std::string class2 = "",
                                    std::string leixing = "", bool by_region = false) {
  search::SearchConditions c;
  c.key = std::move(key);
  c.class1 = std::move(class1);
  c.class2 = std::move(class2);
  c.leixing = std::move(leixing);
  if (by_region) {
    c.by_region = true;
    c.sheng = "19";
    c.shi = "245";
  }
  return c;
}

// The shapes cover a keyword, no condition at all, a class with and without a keyword, a leixing
// and a region.
TEST_F(SearchStatement, NoShapeSortsItsRows) {
  const search::SearchConditions shapes[] = {
      Conditions("电脑"),          Conditions(""),           Conditions("电脑", "1"),
      Conditions("", "1", "2"),    Conditions("", "", "", "2"), Conditions("x", "", "", "", true),
  };
  for (const search::SearchConditions& shape : shapes) {
    const search::Statement statement = search::ResultStatement(shape);
    Recordset plan;
    // EXPLAIN QUERY PLAN describes how SQLite would run the statement without running it. A plan
    // row naming a TEMP B-TREE means rows are gathered and sorted before the first comes out;
    // without one, the order comes from the way the table or an index is walked.
    plan.Open("EXPLAIN QUERY PLAN " + statement.sql, Db(), adOpenForwardOnly, adLockReadOnly, statement.params);
    for (; !plan.Eof(); plan.MoveNext())
      EXPECT_EQ(plan("detail").Text().find("TEMP B-TREE"), std::string::npos)
          << statement.sql << "\n  " << plan("detail").Text();
  }
}

TEST_F(SearchStatement, TheAllEntriesGiveTheStatementOfNoChoiceAndSortNothing) {
  using Conditions = search::SearchConditions;
  // Each pair holds a choice of "0" and the same search with that field left empty. The last pair
  // goes furthest: class1, sheng and shi all "0" with by_region set must equal a search with no
  // conditions.
  const struct {
    Conditions all, none;
  } cases[] = {
      {{.class1 = "0", .class2 = "0", .leixing = "1"}, {.leixing = "1"}},
      {{.key = "电脑", .class1 = "1", .class2 = "0"}, {.key = "电脑", .class1 = "1"}},
      {{.by_region = true, .sheng = "0", .shi = "0"}, {.by_region = true}},
      {{.by_region = true, .sheng = "19", .shi = "0"}, {.by_region = true, .sheng = "19"}},
      {{.class1 = "0", .by_region = true, .sheng = "0", .shi = "0"}, {}},
  };
  for (const auto& c : cases) {
    const search::Statement all = search::ResultStatement(c.all);
    const search::Statement none = search::ResultStatement(c.none);
    EXPECT_EQ(all.sql, none.sql);
    EXPECT_EQ(all.list.from_where, none.list.from_where);
    // This has to stop the test, because the loop below indexes none.params by the size of
    // all.params.
    ASSERT_EQ(all.params.size(), none.params.size()) << all.sql;
    for (size_t i = 0; i < all.params.size(); ++i) EXPECT_EQ(all.params[i].Text(), none.params[i].Text()) << all.sql;
    Recordset plan;
    plan.Open("EXPLAIN QUERY PLAN " + all.sql, Db(), adOpenForwardOnly, adLockReadOnly, all.params);
    for (; !plan.Eof(); plan.MoveNext())
      EXPECT_EQ(plan("detail").Text().find("TEMP B-TREE"), std::string::npos) << all.sql << "\n  " << plan("detail").Text();
  }
}

TEST_F(SearchStatement, OnlyTheApprovalNarrowsAKeywordSearch) {
  constexpr std::string_view kColumns =
      "SELECT xinxi.id, xinxi.class1, xinxi.class2, xinxi.name, xinxi.fbsj, xinxi.biaoti, xinxi.jiage, xinxi.shi, "
      "xinxi.zt, xinxi.dqsj";
  // In SQLite a unary plus keeps a term from being matched to an index, so +xinxi.yz is only a
  // filter here. With a leixing, the next statement leaves yz bare and open to an index.
  EXPECT_EQ(search::ResultStatement(Conditions("a")).sql,
            std::string(kColumns) + " FROM xinxi WHERE biaoti LIKE +? ESCAPE '\\' AND +xinxi.yz = 1 ORDER BY id DESC");
  EXPECT_EQ(search::ResultStatement(Conditions("a", "", "", "1")).sql,
            std::string(kColumns) +
                " FROM xinxi WHERE biaoti LIKE +? ESCAPE '\\' AND leixing = ? AND xinxi.yz = 1 ORDER BY id DESC");
}

TEST_F(SearchStatement, ANewKeywordReusesThePreparedStatement) {
  // Each group: keywords whose statements have one text.
  for (const std::vector<const char*>& keys :
       {std::vector<const char*>{"ab", "cd", "ef"}, std::vector<const char*>{"电脑", "手机", "出售"}}) {
    // Adding class1 changes the statement's text, so the reference text and the counter start
    // afresh for each value.
    for (const char* class1 : {"", "1"}) {
      sqlite3_stmt* stmt = nullptr;
      std::string sql;
      for (const char* key : keys) {
        search::SearchConditions conditions = Conditions(key, class1);
        conditions.title_candidates = FindTitleCandidates(Db(), key);
        const search::Statement statement = search::ResultStatement(conditions);
        if (sql.empty()) sql = statement.sql;
        ASSERT_EQ(statement.sql, sql);
        stmt = Db().Prepare(statement.sql, statement.params);
        // SQLite re-prepares a statement when it is stepped, not when values are bound, so each
        // keyword's statement has to be run for the counter to mean anything.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
        }
        // A statement that has been stepped takes new bindings only after a reset.
        sqlite3_reset(stmt);
      }
      // A bare parameter as a LIKE pattern can make SQLite prepare again when its value changes;
      // the plus in LIKE +? prevents that. The final 0 reads the counter without clearing it.
      EXPECT_EQ(sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0), 0) << sql;
    }
  }
}

}  // namespace
}  // namespace tarvenix

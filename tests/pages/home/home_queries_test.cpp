// Every statement of the home page is served by an index: none scans a
// table or sorts its rows, however many notices the site holds.
#include <gtest/gtest.h>

#include "includes/notice_count.h"
#include "pages/home/home_fixture.h"
#include "pages/home/queries.h"
#include "platform/db/recordset.h"

namespace tarvenix {
namespace {

using HomeQueries = testing::HomeTest;

struct Statement {
  std::string_view text;
  Params params;
};

TEST_F(HomeQueries, EveryStatementIsServedByAnIndex) {
  using namespace home::sql;
  // The counts of each type, from the counts the database keeps.
  const CountStatement of_type = NoticeCountStatement({.leixing = Variant(1)});
  const Statement statements[] = {
      {of_type.sql, of_type.params},
      {kCountdown, {Now()}},
      {kCountdownDue, {Now()}},
      {kGonggaoOfKind, {0, 5}},
      {kRecommendedNotices, {"tui", 15}},
      {kLatestNotices, {9}},
      {kCategoryNotices, {20, 14}},
      {kShops, {7}},
  };
  for (const Statement& statement : statements) {
    Recordset plan;
    plan.Open("EXPLAIN QUERY PLAN " + std::string(statement.text), Db(), adOpenForwardOnly, adLockReadOnly,
              statement.params);
    std::string steps;
    for (; !plan.Eof(); plan.MoveNext()) {
      const std::string detail = plan("detail").Text();
      steps += detail + "; ";
      // A select of expressions alone "scans" its one constant row.
      const bool bare_scan = detail.rfind("SCAN ", 0) == 0 && detail.find(" USING ") == std::string::npos &&
                             detail != "SCAN CONSTANT ROW";
      EXPECT_FALSE(bare_scan) << statement.text << "\n  " << detail;
      EXPECT_EQ(detail.find("TEMP B-TREE"), std::string::npos) << statement.text << "\n  " << detail;
    }
    EXPECT_FALSE(steps.empty()) << statement.text;
  }
}

}  // namespace
}  // namespace tarvenix

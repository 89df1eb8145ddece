// The lists of a category, sub-category, type or region, and the searches
// narrowed by them without a keyword, read their rows from an index alone,
// newest first: a page's rows lie together, whatever the site holds. A field
// that a row comes to show and no index holds would send every row of every
// such page back to the notices' table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/browse/row_fields.h"
#include "pages/search/search_statement.h"
#include "platform/db/recordset.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using ListIndexes = testing::SiteTest;

struct Shape {
  std::string sql;
  Params params;
};

TEST_F(ListIndexes, NarrowedListsAndSearchesReadNoNoticeRow) {
  // A page of the list `info` from the key of its first row on.
  const std::string rows = "SELECT " + std::string(browse::kNoticeRowColumns) + " FROM xinxi WHERE yz = 1 AND ";
  const std::string page = " AND id <= ? ORDER BY id DESC LIMIT ?";
  std::vector<Shape> shapes = {
      {rows + "class1 = ?" + page, {1, 500, 25}},
      {rows + "class1 = ? AND class2 = ?" + page, {1, 2, 500, 25}},
      {rows + "leixing = ?" + page, {3, 500, 25}},
  };
  using Conditions = search::SearchConditions;
  for (const Conditions& c : {Conditions{.class1 = "1"}, Conditions{.class1 = "1", .class2 = "2"},
                              Conditions{.leixing = "2"}, Conditions{.by_region = true, .sheng = "19", .shi = "245"},
                              Conditions{.class1 = "1", .leixing = "4", .by_region = true, .sheng = "19", .shi = "245"}}) {
    const search::Statement statement = search::ResultStatement(c);
    shapes.push_back({statement.sql, statement.params});
  }
  for (const Shape& shape : shapes) {
    Recordset plan;
    plan.Open("EXPLAIN QUERY PLAN " + shape.sql, Db(), adOpenForwardOnly, adLockReadOnly, shape.params);
    std::string details;
    for (; !plan.Eof(); plan.MoveNext()) details += plan("detail").Text() + "\n";
    EXPECT_NE(details.find("COVERING INDEX"), std::string::npos) << shape.sql << "\n" << details;
    EXPECT_EQ(details.find("TEMP B-TREE"), std::string::npos) << shape.sql << "\n" << details;
  }
}

}  // namespace
}  // namespace tarvenix

// CountNotices gives what a COUNT over the notices gives, for every
// combination of the equalities the lists use and for the values a request
// can bring; its statements are served by an index, never by a walk over
// the notices.
#include "includes/notice_count.h"

#include <gtest/gtest.h>

#include "platform/db/recordset.h"
#include "schema/kept_rows.h"

namespace tarvenix {
namespace {

class NoticeCount : public testing::KeptRowsTest {
 protected:
  void SetUp() override {
    KeptRowsTest::SetUp();
    for (int i = 0; i < 40; ++i)
      Insert({{"yz", i % 5 == 0 ? 0 : 1},
              {"class1", 1 + i % 3},
              {"class2", 1 + i % 4},
              {"leixing", 1 + i % 9},
              {"sheng", i % 7 == 0 ? "Ab" : "19"},
              {"shi", i % 2 ? "245" : "246"},
              {"biaoti", i % 3 ? "出售电脑" : "求购手机"}});
  }

  // The count as a plain COUNT over the notices, with the same values.
  int64_t Counted(const NoticeFilter& filter) {
    std::string where;
    Params params;
    const std::pair<const char*, const std::optional<Variant>*> columns[] = {
        {"yz", &filter.yz},           {"class1", &filter.class1}, {"class2", &filter.class2},
        {"leixing", &filter.leixing}, {"sheng", &filter.sheng},   {"shi", &filter.shi}};
    for (const auto& [column, value] : columns) {
      if (!value->has_value()) continue;
      where += std::string(where.empty() ? " WHERE " : " AND ") + column + " = ?";
      params.push_back(**value);
    }
    return Integer("SELECT count(*) FROM xinxi" + where, params);
  }
};

TEST_F(NoticeCount, EveryCombinationOfEqualitiesCountsAsTheNoticesDo) {
  const Variant values[6] = {1, 2, 3, 4, "19", "245"};
  for (int mask = 0; mask < 64; ++mask) {
    NoticeFilter filter;
    std::optional<Variant>* fields[6] = {&filter.yz,      &filter.class1, &filter.class2,
                                         &filter.leixing, &filter.sheng,  &filter.shi};
    for (int bit = 0; bit < 6; ++bit)
      if (mask & (1 << bit)) *fields[bit] = values[bit];
    EXPECT_EQ(CountNotices(conn_, filter), Counted(filter)) << "combination " << mask;
  }
  EXPECT_EQ(CountNotices(conn_, {}), 40);
}

TEST_F(NoticeCount, ByTypeGivesEachTypesCountAndTheTotalInOneRead) {
  // A type outside the nine counts in the total only.
  Insert({{"yz", 1}, {"class1", 1}, {"class2", 1}, {"leixing", 12}, {"sheng", "19"}, {"shi", "245"},
          {"biaoti", "其它"}});
  const TypeCounts counts = CountNoticesByType(conn_);
  for (int type = 1; type <= 9; ++type)
    EXPECT_EQ(counts.of_type[type - 1], Counted({.leixing = Variant(type)})) << "type " << type;
  EXPECT_EQ(counts.all, 41);
}

TEST_F(NoticeCount, ValuesCompareAsTheyDoAgainstTheNotices) {
  const NoticeFilter filters[] = {
      {.yz = 1, .class1 = 1.5},
      {.class1 = "1"},                                  // a text against a whole-number column
      {.class1 = 1.0},
      {.class1 = "abc"},
      {.class1 = Variant::Null()},
      {.class1 = 1e20},
      {.yz = 1, .sheng = "AB", .shi = "245"},           // the region without regard to case
      {.sheng = 19},                                    // a number against a text column
      {.yz = "1", .leixing = 5},
  };
  for (const NoticeFilter& filter : filters) {
    const CountStatement s = NoticeCountStatement(filter);
    EXPECT_EQ(CountNotices(conn_, filter), Counted(filter)) << s.sql;
  }
  EXPECT_GT(CountNotices(conn_, {.sheng = "aB"}), 0);
}

TEST_F(NoticeCount, AKeywordIsCountedOverTheNoticesItsCandidatesName) {
  EXPECT_EQ(CountNotices(conn_, {.yz = 1, .title_contains = "电脑"}),
            Integer("SELECT count(*) FROM xinxi WHERE yz = 1 AND biaoti LIKE '%电脑%'"));
  EXPECT_EQ(CountNotices(conn_, {.class1 = 2, .title_contains = "手"}),
            Integer("SELECT count(*) FROM xinxi WHERE class1 = 2 AND biaoti LIKE '%手%'"));
  EXPECT_EQ(CountNotices(conn_, {.title_contains = "售电脑"}), Integer("SELECT count(*) FROM xinxi WHERE biaoti LIKE '%售电脑%'"));
  EXPECT_EQ(CountNotices(conn_, {.title_contains = "飞机"}), 0);

  const CountStatement s = NoticeCountStatement({.yz = 1, .title_contains = "电脑"});
  EXPECT_EQ(s.sql, "SELECT count(*) FROM xinxi WHERE biaoti LIKE +? ESCAPE '\\' AND yz = ?");
  // A keyword that is its own pair is counted from the index alone, unless
  // more than the approval narrows it; the candidates are those of that
  // approval.
  NoticeFilter with = {.yz = 1, .title_contains = "电脑", .title_candidates = FindTitleCandidates(conn_, "电脑")};
  EXPECT_EQ(NoticeCountStatement(with).sql, "SELECT coalesce(sum(n), 0) FROM notice_gram_counts WHERE gram = ? AND yz = ?");
  // Narrowed further, the index still decides the title: the candidates
  // are tested for the other equalities alone.
  with.class1 = 1;
  EXPECT_EQ(NoticeCountStatement(with).sql,
            "SELECT count(*) FROM xinxi WHERE id IN (SELECT id FROM notice_title_grams WHERE gram = ? AND yz = ?) AND "
            "yz = ? AND class1 = ?");
  for (const char* key : {"电脑", "手机", "购手", "出售电脑"})
    for (int class1 : {1, 2})
      EXPECT_EQ(CountNotices(conn_, {.yz = 1, .class1 = class1, .title_contains = key}),
                Integer("SELECT count(*) FROM xinxi WHERE yz = 1 AND class1 = " + std::to_string(class1) +
                        " AND biaoti LIKE '%" + key + "%'"))
          << key << " in " << class1;
}

// Plans: "SCAN" without an index would walk a table; a temporary B-tree
// would sort. Only the count of all notices reads the whole (small)
// summary.
TEST_F(NoticeCount, StatementsAreServedByAnIndex) {
  std::vector<NoticeFilter> filters = {
      {.leixing = 1},
      {.yz = 1},
      {.yz = 1, .leixing = 3},
      {.yz = 1, .class1 = 1},
      {.yz = 1, .class1 = 1, .class2 = 2},
      {.class1 = 1},
      {.class1 = 1, .class2 = 2},
      {.yz = 1, .sheng = "19", .shi = "245"},
      {.yz = 1, .class1 = 1, .leixing = 2, .sheng = "19", .shi = "245"},
  };
  for (const char* key : {"电", "电脑", "台式电脑"}) {
    filters.push_back({.yz = 1, .title_contains = key, .title_candidates = FindTitleCandidates(conn_, key)});
    filters.push_back(
        {.yz = 1, .class1 = 1, .title_contains = key, .title_candidates = FindTitleCandidates(conn_, key)});
    filters.push_back({.yz = 1, .sheng = "19", .shi = "245", .title_contains = key,
                       .title_candidates = FindTitleCandidates(conn_, key)});
  }
  for (const NoticeFilter& filter : filters) {
    const CountStatement s = NoticeCountStatement(filter);
    Recordset plan;
    plan.Open("EXPLAIN QUERY PLAN " + s.sql, conn_, adOpenForwardOnly, adLockReadOnly, s.params);
    int steps = 0;
    for (; !plan.Eof(); plan.MoveNext(), ++steps) {
      const std::string detail = plan("detail").Text();
      EXPECT_FALSE(detail.rfind("SCAN ", 0) == 0) << s.sql << "\n  " << detail;
      EXPECT_EQ(detail.find("TEMP B-TREE"), std::string::npos) << s.sql << "\n  " << detail;
    }
    EXPECT_GT(steps, 0) << s.sql;
  }
  Recordset plan;
  plan.Open("EXPLAIN QUERY PLAN " + NoticeCountStatement({}).sql, conn_);
  // All of them: one walk of an index that holds the counts, whichever.
  EXPECT_EQ(plan("detail").Text().rfind("SCAN notice_counts USING COVERING INDEX ", 0), 0u) << plan("detail").Text();
  // The counts by type read the row of each type, no more.
  Recordset by_type;
  by_type.Open("EXPLAIN QUERY PLAN " + std::string(kCountsByTypeSql), conn_);
  EXPECT_EQ(by_type("detail").Text(), "SCAN notice_type_counts");
}

}  // namespace
}  // namespace tarvenix

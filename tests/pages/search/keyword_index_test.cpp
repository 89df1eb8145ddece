// A keyword search through the title index finds exactly the notices, in
// the same order, that testing every title finds, and counts them the
// same, for keywords of every kind and every shape of search.
#include <gtest/gtest.h>

#include "includes/notice_count.h"
#include "pages/search/search_fixture.h"
#include "pages/search/search_statement.h"
#include "platform/db/recordset.h"

namespace tarvenix {
namespace {

using search::ResultStatement;
using search::SearchConditions;
using search_testing::Notice;

class KeywordIndex : public search_testing::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    const char* const titles[] = {
        "九成新台式电脑", "出售电脑ABC",   "abc电脑配件",  "打折50%电脑",     "a_b型号",   "aXb型号",
        "路径x\\y在此",   "电",            "脑",           "电脑",             "ＡＢ全角",  "éclair面包",
        "Éclair面包",     "C电池",         "2024款电视机", "尾巴A",            "Abc",       "求购 电脑",
        "50%%折扣",       "台式电脑台式",  "%",            "_",                "\\",        "出售二手自行车",
    };
    int i = 0;
    for (const char* title : titles) {
      Notice n;
      n.biaoti = title;
      n.yz = i % 6 == 5 ? 0 : 1;
      n.class1 = 1 + i % 2;
      n.class2 = 1 + i % 3;
      n.leixing = 1 + i % 4;
      n.shi = i % 3 ? "245" : "246";
      AddNotice(n);
      ++i;
    }
  }

  struct Found {
    std::vector<int64_t> ids;
    int64_t count = -1;
  };

  // The rows of a statement, in its order.
  std::vector<int64_t> Ids(const search::Statement& s) {
    std::vector<int64_t> ids;
    Recordset rs;
    rs.Open(s.sql, Db(), adOpenForwardOnly, adLockReadOnly, s.params);
    for (; !rs.Eof(); rs.MoveNext()) ids.push_back(rs("id").Integer());
    return ids;
  }

  Found Scanned(SearchConditions c) {
    c.title_candidates.reset();
    const search::Statement s = ResultStatement(c);
    Found found{Ids(s), -1};
    found.count = static_cast<int64_t>(found.ids.size());
    return found;
  }

  Found Indexed(SearchConditions c) {
    c.title_candidates = FindTitleCandidates(Db(), c.key);
    const search::Statement s = ResultStatement(c);
    return {Ids(s), CountNotices(Db(), s.counted)};
  }
};

TEST_F(KeywordIndex, FindsWhatTestingEveryTitleFinds) {
  const std::string keys[] = {
      "电", "脑", "电脑", "台式电脑", "新台式", "式电脑台",  // Chinese: one, two, three, four characters
      "abc", "ABC", "aBc", "a", "A", "c", "Ab",          // ASCII in either case
      "%", "_", "\\", "50%", "%%", "a_b", "x\\y", "_b",  // characters LIKE would take as wildcards or escape
      std::string(60, 'x'), "九成新台式电脑再加上很多很多的字一直到比任何一个标题都长为止还要更长更长更长更长更长更长更长",
      "脑A", "C电", "脑a", "A全", "Ｂ全", "ＡＢ", "ａｂ",   // across an ASCII/Chinese boundary; full-width letters
      "é", "É", "Éc", "ÉCLAIR", "eclair",               // letters beyond ASCII keep their case
      " 电", "求购 ", "2024", "飞机", "自行车", "二手自", "出售",
  };
  const SearchConditions shapes[] = {
      {},
      {.class1 = "1"},
      {.class1 = "2", .class2 = "2"},
      {.leixing = "3"},
      {.by_region = true, .sheng = "19", .shi = "245"},
      {.class1 = "1", .leixing = "1", .by_region = true, .sheng = "19", .shi = "246"},
  };
  int matched = 0;
  for (const std::string& key : keys) {
    for (SearchConditions shape : shapes) {
      shape.key = key;
      const Found scanned = Scanned(shape);
      const Found indexed = Indexed(shape);
      EXPECT_EQ(indexed.ids, scanned.ids) << "key \"" << key << "\", class1 " << shape.class1;
      EXPECT_EQ(indexed.count, scanned.count) << "key \"" << key << "\", class1 " << shape.class1;
      matched += scanned.count > 0;
    }
  }
  EXPECT_GT(matched, 60);  // most keywords find something
  EXPECT_EQ(Scanned({.key = "abc"}).count, 3);
  EXPECT_EQ(Scanned({.key = "a_b"}).count, 1);
  EXPECT_EQ(Scanned({.key = "É"}).count, 1);
}

TEST_F(KeywordIndex, AKeywordWithoutCharactersTestsEveryTitle) {
  EXPECT_FALSE(FindTitleCandidates(Db(), "").has_value());
  // SQLite ends a text at its first NUL, LIKE included.
  EXPECT_FALSE(FindTitleCandidates(Db(), std::string("\0电脑", 7)).has_value());
  const std::string cut("电\0脑", 7);
  EXPECT_EQ(Indexed({.key = cut}).ids, Scanned({.key = cut}).ids);
  EXPECT_EQ(Indexed({.key = cut}).count, Scanned({.key = cut}).count);
}

TEST_F(KeywordIndex, CandidatesComeFromTheRarestPair) {
  for (int i = 0; i < 30; ++i) AddNotice({.biaoti = "出售手机" + std::to_string(i)});
  for (int i = 0; i < 5; ++i) AddNotice({.biaoti = "二手手机"});
  auto gram = [&](std::string_view key) { return FindTitleCandidates(Db(), key)->piece; };
  EXPECT_EQ(gram("电脑"), "电脑");        // its own pair
  EXPECT_EQ(gram("出售手机"), "售手");    // 30 titles, against 32 and 35
  EXPECT_EQ(gram("二手手机"), "手手");    // 5, against 6 and 35
  EXPECT_EQ(gram("二手自行车"), "手自");  // three pairs in one title each: the first
  EXPECT_EQ(gram("二手出售"), "手出");    // in no title: nothing to test
  EXPECT_FALSE(FindTitleCandidates(Db(), "电脑")->single_character);
  const std::optional<TitleCandidates> one = FindTitleCandidates(Db(), "电");
  ASSERT_TRUE(one.has_value());
  EXPECT_TRUE(one->single_character);
  Params values;
  EXPECT_EQ(one->IdCondition(values), "id IN (SELECT id FROM notice_title_grams WHERE gram >= ? AND gram < ?)");
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].Text(), "电");
  EXPECT_EQ(values[1].Text(), "电\xFF");
}

TEST_F(KeywordIndex, NoShapeWithCandidatesSortsItsRows) {
  const SearchConditions shapes[] = {
      {.key = "电脑"},
      {.key = "电"},
      {.key = "台式电脑", .class1 = "1"},
      {.key = "电脑", .class1 = "1", .class2 = "2"},
      {.key = "电脑", .leixing = "2"},
      {.key = "x", .by_region = true, .sheng = "19", .shi = "245"},
  };
  for (SearchConditions shape : shapes) {
    shape.title_candidates = FindTitleCandidates(Db(), shape.key);
    const search::Statement statement = ResultStatement(shape);
    Recordset plan;
    plan.Open("EXPLAIN QUERY PLAN " + statement.sql, Db(), adOpenForwardOnly, adLockReadOnly, statement.params);
    bool uses_index = false;
    for (; !plan.Eof(); plan.MoveNext()) {
      const std::string detail = plan("detail").Text();
      EXPECT_EQ(detail.find("TEMP B-TREE"), std::string::npos) << statement.sql << "\n  " << detail;
      uses_index = uses_index || detail.find("notice_title_grams") != std::string::npos;
    }
    EXPECT_TRUE(uses_index) << statement.sql;
  }
}

}  // namespace
}  // namespace tarvenix

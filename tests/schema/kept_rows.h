// What the schema's tests of the kept counts and the title index share: a
// site database made once and copied for each test, notices inserted as
// rows, and the kept tables compared with what they should hold, worked
// out again from the notices.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/scratch_folder.h"
#include "schema/site_database.h"

namespace tarvenix::testing {

// Rows of `notice_counts` that differ from a count of the notices, and
// groups of notices without their row; empty when the two agree. Text
// columns compare without regard to case, as the groups do.
inline std::string CountsDifferences(Connection& conn) {
  std::string out;
  const Variant missing = conn.Scalar(
      "SELECT group_concat(yz || '/' || class1 || '/' || class2 || '/' || leixing || '/' || sheng || '/' || shi || "
      "' = ' || c, '; ') FROM (SELECT yz, class1, class2, leixing, sheng, shi, count(*) AS c FROM xinxi "
      "GROUP BY yz, class1, class2, leixing, sheng, shi) g WHERE NOT EXISTS (SELECT 1 FROM notice_counts s WHERE "
      "s.yz = g.yz AND s.class1 = g.class1 AND s.class2 = g.class2 AND s.leixing = g.leixing AND s.sheng = g.sheng "
      "AND s.shi = g.shi AND s.n = g.c)");
  if (!missing.IsNull()) out += "notices not counted as they are: " + missing.Text() + "\n";
  const Variant extra = conn.Scalar(
      "SELECT group_concat(yz || '/' || class1 || '/' || class2 || '/' || leixing || '/' || sheng || '/' || shi || "
      "' = ' || n, '; ') FROM notice_counts s WHERE n <> (SELECT count(*) FROM xinxi x WHERE x.yz = s.yz AND "
      "x.class1 = s.class1 AND x.class2 = s.class2 AND x.leixing = s.leixing AND x.sheng = s.sheng AND x.shi = s.shi)");
  if (!extra.IsNull()) out += "counts that are not the notices': " + extra.Text() + "\n";
  return out;
}

// Pieces of titles missing from `notice_title_grams` (or held with another
// approval than their notice's), and rows of it no title holds; empty when
// it is exactly the index of the titles.
inline std::string GramsDifferences(Connection& conn) {
  static const char* const kExpected =
      "SELECT DISTINCT substr(biaoti, k, 2) COLLATE NOCASE AS gram, id, yz FROM xinxi, notice_title_positions "
      "WHERE k <= length(biaoti)";
  std::string out;
  const Variant missing = conn.Scalar(std::string("SELECT group_concat(e.id || ':' || e.gram || '/' || e.yz, ' ') FROM (") +
                                      kExpected +
                                      ") e WHERE NOT EXISTS (SELECT 1 FROM notice_title_grams g WHERE g.gram = "
                                      "e.gram AND g.id = e.id AND g.yz = e.yz)");
  if (!missing.IsNull()) out += "pieces missing: " + missing.Text() + "\n";
  const Variant extra = conn.Scalar(std::string("SELECT group_concat(g.id || ':' || g.gram || '/' || g.yz, ' ') FROM "
                                                "notice_title_grams g WHERE NOT EXISTS (SELECT 1 FROM (") +
                                    kExpected + ") e WHERE g.gram = e.gram AND g.id = e.id AND g.yz = e.yz)");
  if (!extra.IsNull()) out += "pieces no title holds: " + extra.Text() + "\n";
  return out;
}

// Counts of pieces that are not the number of the index's rows of that
// piece and approval (a piece no row holds has no count).
inline std::string GramCountsDifferences(Connection& conn) {
  const Variant wrong = conn.Scalar(
      "SELECT group_concat(gram || '/' || yz || ' = ' || n || ' of ' || held, ' ') FROM ("
      "SELECT c.gram, c.yz, c.n, (SELECT count(*) FROM notice_title_grams g WHERE g.gram = c.gram AND g.yz = c.yz) "
      "AS held FROM notice_gram_counts c) WHERE n <> held OR n < 1");
  const Variant missing = conn.Scalar(
      "SELECT group_concat(gram || '/' || yz, ' ') FROM (SELECT DISTINCT gram, yz FROM notice_title_grams) g "
      "WHERE NOT EXISTS (SELECT 1 FROM notice_gram_counts c WHERE c.gram = g.gram AND c.yz = g.yz)");
  std::string out;
  if (!wrong.IsNull()) out += "piece counts that are not the index's: " + wrong.Text() + "\n";
  if (!missing.IsNull()) out += "pieces not counted: " + missing.Text() + "\n";
  return out;
}

// Types whose kept count is not their number of notices (a type no
// notice has may keep a count of 0).
inline std::string TypeCountsDifferences(Connection& conn) {
  const Variant wrong = conn.Scalar(
      "SELECT group_concat(leixing || ' = ' || n || ' of ' || held, ' ') FROM (SELECT t.leixing, t.n, "
      "(SELECT count(*) FROM xinxi x WHERE x.leixing = t.leixing) AS held FROM notice_type_counts t) "
      "WHERE n <> held");
  const Variant missing = conn.Scalar(
      "SELECT group_concat(DISTINCT leixing) FROM xinxi x "
      "WHERE NOT EXISTS (SELECT 1 FROM notice_type_counts t WHERE t.leixing = x.leixing)");
  std::string out;
  if (!wrong.IsNull()) out += "type counts that are not the notices': " + wrong.Text() + "\n";
  if (!missing.IsNull()) out += "types not counted: " + missing.Text() + "\n";
  return out;
}

// All; empty when the kept tables are exact.
inline std::string KeptDifferences(Connection& conn) {
  return CountsDifferences(conn) + TypeCountsDifferences(conn) + GramsDifferences(conn) +
         GramCountsDifferences(conn);
}

// One site database made once (the administrator's password hash is
// slow); each test works on a copy, opened through the data layer.
class KeptRowsTest : public ::testing::Test {
 public:
  using Columns = std::vector<std::pair<std::string, Variant>>;

 protected:
  static void SetUpTestSuite() {
    made_ = new ScratchFolder;
    CreateSiteDatabase(made_->File("#data#.asp"), "kept-rows");
  }
  static void TearDownTestSuite() {
    delete made_;
    made_ = nullptr;
  }
  void SetUp() override {
    std::filesystem::copy_file(made_->File("#data#.asp"), file_);
    conn_.Open(file_);
  }

  // A notice with every required column; `columns` override.
  int64_t Insert(const Columns& columns = {}) {
    std::map<std::string, Variant> row = {
        {"username", "poster"}, {"class1", 1},         {"class2", 1},      {"biaoti", "九成新台式电脑"},
        {"leixing", 1},         {"jiage", 0},          {"sheng", "19"},    {"shi", "245"},
        {"memo", "说明"},       {"name", "联系人"},    {"email", "a@b.cn"}, {"dianhua", "123"},
        {"yz", 1},              {"fbsj", "2024-05-03 09:07:02"},           {"dqsj", "2024-06-03 09:07:02"}};
    for (const auto& [column, value] : columns) row[column] = value;
    std::string names, marks;
    Params values;
    for (const auto& [name, value] : row) {
      names += (names.empty() ? "" : ", ") + name;
      marks += marks.empty() ? "?" : ", ?";
      values.push_back(value);
    }
    conn_.Execute("INSERT INTO xinxi (" + names + ") VALUES (" + marks + ")", values);
    return conn_.LastInsertId();
  }

  int64_t Integer(const std::string& sql, const Params& params = {}) { return conn_.Scalar(sql, params).Integer(); }

  static ScratchFolder* made_;
  ScratchFolder folder_;
  std::string file_ = folder_.File("#data#.asp");
  Connection conn_;
};
inline ScratchFolder* KeptRowsTest::made_ = nullptr;

}  // namespace tarvenix::testing

// The notice counts the database keeps stay exactly the counts of the
// notices, whatever writes them: single rows, bulk statements as an
// administrator would type them, REPLACE and its relatives. Updates of
// other columns leave the counts alone.
#include <gtest/gtest.h>

#include "schema/kept_rows.h"

namespace tarvenix {
namespace {

using NoticeCounts = testing::KeptRowsTest;
using testing::CountsDifferences;
using testing::KeptDifferences;

TEST_F(NoticeCounts, FollowInsertsAndDeletes) {
  EXPECT_EQ(Integer("SELECT count(*) FROM notice_counts"), 0);
  const int64_t first = Insert();
  Insert();
  Insert({{"yz", 0}});
  Insert({{"class1", 5}, {"class2", 3}, {"leixing", 2}, {"sheng", "19"}, {"shi", "246"}});
  EXPECT_EQ(KeptDifferences(conn_), "");
  EXPECT_EQ(Integer("SELECT n FROM notice_counts WHERE yz = 1 AND class1 = 1 AND class2 = 1 AND leixing = 1"), 2);
  EXPECT_EQ(Integer("SELECT count(*) FROM notice_counts"), 3);

  conn_.Execute("DELETE FROM xinxi WHERE id = ?", {first});
  EXPECT_EQ(KeptDifferences(conn_), "");
  // A combination no notice has any more leaves no row behind.
  conn_.Execute("DELETE FROM xinxi WHERE yz = 0");
  EXPECT_EQ(Integer("SELECT count(*) FROM notice_counts"), 2);
  EXPECT_EQ(Integer("SELECT count(*) FROM notice_counts WHERE n < 1"), 0);
  EXPECT_EQ(KeptDifferences(conn_), "");
}

TEST_F(NoticeCounts, FollowAnUpdateOfEachCountedColumn) {
  for (int i = 0; i < 4; ++i) Insert();
  const int64_t moved = Insert();
  const std::vector<std::pair<std::string, Variant>> changes = {
      {"yz", 0}, {"class1", 9}, {"class2", 5}, {"leixing", 7}, {"sheng", "20"}, {"shi", "250"},
  };
  for (const auto& [column, value] : changes) {
    conn_.Execute("UPDATE xinxi SET " + column + " = ? WHERE id = ?", {value, moved});
    EXPECT_EQ(CountsDifferences(conn_), "") << column;
  }
  conn_.Execute("UPDATE xinxi SET yz = 1, class1 = 1, class2 = 1, leixing = 1, sheng = '19', shi = '245' WHERE id = ?",
                {moved});
  EXPECT_EQ(Integer("SELECT count(*) FROM notice_counts"), 1);
  EXPECT_EQ(Integer("SELECT n FROM notice_counts"), 5);
}

TEST_F(NoticeCounts, OtherUpdatesDoNotTouchThem) {
  const int64_t id = Insert();
  Insert({{"leixing", 3}});
  for (const char* sql : {
           "UPDATE xinxi SET llcs = llcs + 1 WHERE id = ?",
           "UPDATE xinxi SET b = 3, hfcs = 2, memo = '新说明', fbsj = '2024-05-04 10:00:00' WHERE id = ?",
           // The counted columns set to what they hold already.
           "UPDATE xinxi SET yz = 1, class1 = 1, class2 = 1, leixing = 1, sheng = '19', shi = '245' WHERE id = ?",
       }) {
    const int64_t before = Integer("SELECT total_changes()");
    conn_.Execute(sql, {id});
    // total_changes counts the rows written by triggers too: only the notice changed.
    EXPECT_EQ(Integer("SELECT total_changes()") - before, 1) << sql;
  }
  EXPECT_EQ(KeptDifferences(conn_), "");
}

TEST_F(NoticeCounts, ProvinceAndCityGroupWithoutRegardToCase) {
  Insert({{"sheng", "ab"}, {"shi", "Cd"}});
  Insert({{"sheng", "AB"}, {"shi", "cD"}});
  EXPECT_EQ(Integer("SELECT count(*) FROM notice_counts"), 1);
  EXPECT_EQ(Integer("SELECT n FROM notice_counts WHERE sheng = 'Ab' AND shi = 'CD'"), 2);
  conn_.Execute("UPDATE xinxi SET sheng = 'aB' WHERE sheng = 'AB'");
  EXPECT_EQ(KeptDifferences(conn_), "");
  conn_.Execute("DELETE FROM xinxi WHERE sheng = 'ab' AND shi = 'cd' AND id = (SELECT min(id) FROM xinxi)");
  EXPECT_EQ(Integer("SELECT n FROM notice_counts"), 1);
  EXPECT_EQ(KeptDifferences(conn_), "");
}

TEST_F(NoticeCounts, FollowBulkStatementsOfTheSqlConsole) {
  for (int i = 0; i < 60; ++i)
    Insert({{"yz", i % 4 == 0 ? 0 : 1}, {"class1", 1 + i % 3}, {"class2", 1 + i % 5}, {"leixing", 1 + i % 9},
            {"shi", i % 2 ? "245" : "246"}, {"biaoti", "标题" + std::to_string(i)}});
  EXPECT_EQ(KeptDifferences(conn_), "");
  for (const char* sql : {
           "UPDATE xinxi SET yz = 1 WHERE yz = 0",
           "UPDATE xinxi SET yz = 0 WHERE id % 7 = 0",
           "UPDATE xinxi SET class2 = class2 + 10, leixing = 9 WHERE class1 = 2",
           "UPDATE xinxi SET sheng = '20', shi = upper('x' || (id % 3))",
           "UPDATE xinxi SET llcs = llcs + 5",
           "DELETE FROM xinxi WHERE leixing = 9",
           "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
           "dianhua, yz, fbsj, dqsj) SELECT username, class1, class2, biaoti || '副本', leixing, jiage, sheng, shi, "
           "memo, name, email, dianhua, yz, fbsj, dqsj FROM xinxi WHERE id % 2 = 0",
           "DELETE FROM xinxi WHERE id IN (SELECT id FROM xinxi ORDER BY id DESC LIMIT 5)",
       }) {
    conn_.Execute(sql);
    EXPECT_EQ(KeptDifferences(conn_), "") << sql;
  }
  conn_.Execute("DELETE FROM xinxi");
  EXPECT_EQ(Integer("SELECT count(*) FROM notice_counts"), 0);
  EXPECT_EQ(Integer("SELECT count(*) FROM notice_title_grams"), 0);
  EXPECT_EQ(Integer("SELECT count(*) FROM notice_gram_counts"), 0);
}

TEST_F(NoticeCounts, ARolledBackChangeLeavesThemAsTheyWere) {
  Insert();
  {
    Connection::Transaction transaction(conn_);
    Insert({{"leixing", 2}});
    conn_.Execute("UPDATE xinxi SET class1 = 7");
  }  // not committed
  EXPECT_EQ(Integer("SELECT count(*) FROM notice_counts"), 1);
  EXPECT_EQ(KeptDifferences(conn_), "");
  // A statement that fails halfway (the second title grows too long)
  // undoes its triggers' writes with it.
  Insert({{"biaoti", "第二个标题有二十个字第二个标题有二十个字"}});
  const std::string longer(35, 'x');
  EXPECT_THROW(conn_.Execute("UPDATE xinxi SET class1 = 3, biaoti = biaoti || ?", {longer}), DatabaseError);
  EXPECT_EQ(Integer("SELECT count(*) FROM xinxi WHERE class1 = 3"), 0);
  EXPECT_EQ(KeptDifferences(conn_), "");
}

// REPLACE removes the row that held the id without its delete triggers;
// the other conflict forms keep it. Each form, with and without recursive
// triggers (which make REPLACE run the delete triggers).
TEST_F(NoticeCounts, FollowReplaceAndTheOtherConflictForms) {
  for (bool recursive : {false, true}) {
    conn_.Execute(recursive ? "PRAGMA recursive_triggers = ON" : "PRAGMA recursive_triggers = OFF");
    conn_.Execute("DELETE FROM xinxi");
    const int64_t a = Insert({{"biaoti", "出售电脑ABC"}});
    const int64_t b = Insert({{"biaoti", "求购手机"}, {"leixing", 2}});
    Insert({{"biaoti", "出租房屋"}, {"class1", 8}});
    const std::string columns = "username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, dianhua, "
                                "yz, fbsj, dqsj";
    const std::string values = "'p', 5, 3, ?, 4, 0, '19', '246', 'm', 'n', 'e', 'd', 1, '2024-05-03 09:07:02', "
                               "'2024-06-03 09:07:02'";
    for (const std::string verb : {"REPLACE INTO", "INSERT OR REPLACE INTO", "INSERT OR IGNORE INTO",
                                    "INSERT OR FAIL INTO", "INSERT OR ABORT INTO", "INSERT OR ROLLBACK INTO"}) {
      SCOPED_TRACE(verb + (recursive ? " (recursive triggers)" : ""));
      // On a taken id (the forms other than REPLACE fail or do nothing) ...
      try {
        conn_.Execute(verb + " xinxi (id, " + columns + ") VALUES (?, " + values + ")", {a, "换了电脑abc"});
      } catch (const DatabaseError&) {
      }
      EXPECT_EQ(KeptDifferences(conn_), "");
      // ... and on a new one.
      conn_.Execute(verb + " xinxi (" + columns + ") VALUES (" + values + ")", {"新的" + verb});
      EXPECT_EQ(KeptDifferences(conn_), "");
    }
    // An upsert on a taken id updates that row.
    conn_.Execute("INSERT INTO xinxi (id, " + columns + ") VALUES (?, " + values +
                      ") ON CONFLICT (id) DO UPDATE SET class1 = 14, biaoti = '改名的手机'",
                  {b, "不会写入"});
    EXPECT_EQ(KeptDifferences(conn_), "");
    // A change of id, onto a free id and onto a taken one.
    conn_.Execute("UPDATE xinxi SET id = id + 1000 WHERE id = ?", {b});
    EXPECT_EQ(KeptDifferences(conn_), "");
    conn_.Execute("UPDATE OR REPLACE xinxi SET id = ? WHERE id = ?", {a, b + 1000});
    EXPECT_EQ(KeptDifferences(conn_), "");
    // The notes REPLACE leaves never count a row twice later.
    conn_.Execute("UPDATE xinxi SET biaoti = '再改一次', class1 = 1 WHERE id = ?", {a});
    conn_.Execute("DELETE FROM xinxi WHERE id = ?", {a});
    EXPECT_EQ(KeptDifferences(conn_), "");
  }
  conn_.Execute("PRAGMA recursive_triggers = OFF");  // the handle may serve another connection later
}

}  // namespace
}  // namespace tarvenix

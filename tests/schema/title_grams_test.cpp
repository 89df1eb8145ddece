// The title index holds, for each notice, the pieces of two characters
// starting at each position of its title (the last one a single
// character), each once, and follows every change of a title or an id.
#include <gtest/gtest.h>

#include "schema/kept_rows.h"

namespace tarvenix {
namespace {

using TitleGrams = testing::KeptRowsTest;
using testing::KeptDifferences;

std::string Pieces(Connection& conn, int64_t id) {
  return conn.Scalar("SELECT group_concat(gram, ' ') FROM (SELECT gram FROM notice_title_grams WHERE id = ? ORDER BY gram)",
                     {id})
      .Text();
}

TEST_F(TitleGrams, HoldEachPieceOfATitleOnce) {
  EXPECT_EQ(Pieces(conn_, Insert({{"biaoti", "电脑ABc"}})), "AB Bc c 电脑 脑A");
  // Repeated pieces, and pieces that differ only in ASCII case, once.
  EXPECT_EQ(Pieces(conn_, Insert({{"biaoti", "电脑电脑"}})), "电脑 脑 脑电");
  EXPECT_EQ(Integer("SELECT count(*) FROM notice_title_grams WHERE id = ?", {Insert({{"biaoti", "abAB"}})}), 3);
  EXPECT_EQ(Pieces(conn_, Insert({{"biaoti", "车"}})), "车");
  EXPECT_EQ(Pieces(conn_, Insert({{"biaoti", "%_\\"}})), "%_ \\ _\\");
  std::string longest;
  for (int i = 0; i < 50; ++i) longest += i % 2 ? "电" : "脑";
  EXPECT_EQ(Integer("SELECT count(*) FROM notice_title_grams WHERE id = ?", {Insert({{"biaoti", longest}})}), 3);
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += static_cast<char>('!' + i);
  EXPECT_EQ(Integer("SELECT count(*) FROM notice_title_grams WHERE id = ?", {Insert({{"biaoti", fifty}})}), 50);
  EXPECT_EQ(KeptDifferences(conn_), "");
}

TEST_F(TitleGrams, FollowTitleAndIdChanges) {
  const int64_t id = Insert({{"biaoti", "出售电脑"}});
  Insert({{"biaoti", "出售手机"}});
  conn_.Execute("UPDATE xinxi SET biaoti = '求购电脑' WHERE id = ?", {id});
  EXPECT_EQ(Pieces(conn_, id), "求购 电脑 脑 购电");
  EXPECT_EQ(KeptDifferences(conn_), "");
  conn_.Execute("UPDATE xinxi SET id = 500 WHERE id = ?", {id});
  EXPECT_EQ(Pieces(conn_, id), "");
  EXPECT_EQ(Pieces(conn_, 500), "求购 电脑 脑 购电");
  EXPECT_EQ(KeptDifferences(conn_), "");
}

TEST_F(TitleGrams, ACaseOnlyChangeAndOtherColumnsWriteNothing) {
  const int64_t id = Insert({{"biaoti", "出售ipad"}});
  for (const char* sql : {"UPDATE xinxi SET biaoti = '出售IPAD' WHERE id = ?",
                          "UPDATE xinxi SET biaoti = biaoti, memo = '新', llcs = 9 WHERE id = ?"}) {
    const int64_t before = Integer("SELECT total_changes()");
    conn_.Execute(sql, {id});
    EXPECT_EQ(Integer("SELECT total_changes()") - before, 1) << sql;
  }
  EXPECT_EQ(Integer("SELECT count(*) FROM notice_title_grams WHERE gram = 'Pa' AND id = ?", {id}), 1);
  EXPECT_EQ(KeptDifferences(conn_), "");
}

// Each piece carries its notice's approval, through every way it changes:
// alone, with the title, with the id, and by a row replacing another that
// shares pieces with it (with and without recursive triggers, which make
// REPLACE run the delete triggers); the pieces' counts follow.
TEST_F(TitleGrams, CarryTheNoticesApproval) {
  const auto approval = [&](int64_t of) {
    return conn_.Scalar("SELECT group_concat(DISTINCT yz) FROM notice_title_grams WHERE id = ?", {of}).Text();
  };
  for (bool recursive : {false, true}) {
    SCOPED_TRACE(recursive ? "recursive triggers" : "no recursive triggers");
    conn_.Execute(recursive ? "PRAGMA recursive_triggers = ON" : "PRAGMA recursive_triggers = OFF");
    const int64_t id = Insert({{"biaoti", "出售电脑"}, {"yz", 0}});
    EXPECT_EQ(approval(id), "0");
    for (const char* sql : {"UPDATE xinxi SET yz = 1 WHERE id = ?", "UPDATE xinxi SET yz = 0, biaoti = '求购电脑' WHERE id = ?",
                            "UPDATE xinxi SET biaoti = '电脑', yz = 1, id = id + 100 WHERE id = ?"}) {
      conn_.Execute(sql, {id});
      EXPECT_EQ(KeptDifferences(conn_), "") << sql;
    }
    EXPECT_EQ(approval(id + 100), "1");
    conn_.Execute(
        "REPLACE INTO xinxi (id, username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
        "dianhua, yz, fbsj, dqsj) VALUES (?, 'p', 1, 1, '电脑桌', 1, 0, '19', '245', 'm', 'n', 'e', 'd', 0, "
        "'2024-05-03 09:07:02', '2024-06-03 09:07:02')",
        {id + 100});
    EXPECT_EQ(approval(id + 100), "0");
    EXPECT_EQ(KeptDifferences(conn_), "");
    conn_.Execute("UPDATE OR REPLACE xinxi SET id = ?, yz = 1 WHERE id = ?", {id + 100, Insert({{"biaoti", "旧电脑"}})});
    EXPECT_EQ(approval(id + 100), "1");
    EXPECT_EQ(KeptDifferences(conn_), "");
  }
  EXPECT_EQ(Integer("SELECT sum(n) FROM notice_gram_counts WHERE gram = '电脑'"),
            Integer("SELECT count(*) FROM xinxi WHERE biaoti LIKE '%电脑%'"));
}

}  // namespace
}  // namespace tarvenix

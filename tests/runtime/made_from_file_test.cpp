// A block made from the database alone is built once and then served as
// it was, until anything changes the file or the block meets a failure.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "runtime/made_from_file.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

int builds = 0;

// "[title]sql": the block shows the site's title; the page then shows the
// statement the block left in `sql`. With fail=1 a step of the block fails
// and is skipped.
class TitleBlockPage : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    conn.Open(Server.MapPath("data/#data#.asp"));
    const bool fail = Request.QueryString("fail") == "1";
    Response.Write("[");
    WriteMadeFromFile(*this, "test/title", [&] {
      ++builds;
      sql = "SELECT title FROM config";
      Response.Write(conn.Scalar(sql).Text());
      if (fail) ResumeOne([] { throw ScriptError("类型不匹配"); });
    });
    Response.Write("]" + sql + "|" + TextMadeFromFile(*this, "test/count", [&] {
                     ++builds;
                     return conn.Scalar("SELECT count(*) FROM config").Text();
                   }));
    conn.Close();
  }
};
TARVENIX_PAGE("test_title_block", TitleBlockPage);

// "<rows>n": the block counts the settings rows into a variable of the
// page, which the page shows after it.
class CountingBlockPage : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    conn.Open(Server.MapPath("data/#data#.asp"));
    WriteMadeFromFile<int64_t>(
        *this, "test/rows",
        [&] {
          ++builds;
          rows_ = conn.Scalar("SELECT count(*) FROM config").Integer();
          Response.Write("<rows>");
        },
        [&] { return rows_; }, [&](int64_t rows) { rows_ = rows; });
    Response.Write(std::to_string(rows_));
    conn.Close();
  }

 private:
  int64_t rows_ = -1;
};
TARVENIX_PAGE("test_counting_block", CountingBlockPage);

// "{<title>|n}": a block that holds the title block of its own.
class NestedBlockPage : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    conn.Open(Server.MapPath("data/#data#.asp"));
    const auto inner = [&] {
      return TextMadeFromFile(*this, "test/inner", [&] {
        ++builds;
        return "<" + conn.Scalar("SELECT title FROM config").Text() + ">";
      });
    };
    if (Request.QueryString("inner") == "1") {
      Response.Write(inner());
    } else {
      WriteMadeFromFile(*this, "test/outer", [&] {
        ++builds;
        Response.Write("{" + inner() + "|" + conn.Scalar("SELECT count(*) FROM config").Text() + "}");
      });
    }
    conn.Close();
  }
};
TARVENIX_PAGE("test_nested_block", NestedBlockPage);

// "(title)": a block of one page of a list, kept only once asked for
// again; with outer=1 inside a block kept when made, which shows the count
// of settings rows beside it.
class ListBlockPage : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    conn.Open(Server.MapPath("data/#data#.asp"));
    const std::string key = "test/list/" + Request.QueryString("page");
    const auto list = [&] {
      WriteMadeFromFile(
          *this, key,
          [&] {
            ++builds;
            Response.Write("(" + conn.Scalar("SELECT title FROM config").Text() + ")");
          },
          Keep::WhenAskedAgain);
    };
    if (Request.QueryString("outer") == "1") {
      WriteMadeFromFile(*this, "test/around-list", [&] {
        ++builds;
        list();
        Response.Write(conn.Scalar("SELECT count(*) FROM config").Text());
      });
    } else {
      list();
    }
    conn.Close();
  }
};
TARVENIX_PAGE("test_list_block", ListBlockPage);

class MadeFromFile : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    builds = 0;
    Db().Execute("UPDATE config SET title = '岑南信息'");
  }
  std::string Body(bool fail = false) {
    return Get("/test_title_block.asp").Query("fail", fail ? "1" : "0").Send().body;
  }
};

constexpr std::string_view kExpected = "[岑南信息]SELECT title FROM config|1";

TEST_F(MadeFromFile, IsBuiltOnceWhileTheFileIsUnchanged) {
  EXPECT_EQ(Body(), kExpected);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(Body(), kExpected);  // the statement left in `sql` comes back too
  EXPECT_EQ(Body(), kExpected);
  EXPECT_EQ(builds, 2);
}

TEST_F(MadeFromFile, IsBuiltAgainAfterAWriteOfThisProcessToItsRows) {
  ASSERT_EQ(Body(), kExpected);
  Db().Execute("UPDATE config SET title = '新标题'");
  EXPECT_EQ(Body(), "[新标题]SELECT title FROM config|1");
  EXPECT_EQ(builds, 3);  // the count of rows read the same
  EXPECT_EQ(Body(), "[新标题]SELECT title FROM config|1");
  EXPECT_EQ(builds, 3);
}

TEST_F(MadeFromFile, OutlivesWritesThatLeaveItsRowsAsTheyWere) {
  ASSERT_EQ(Body(), kExpected);
  Db().Execute("UPDATE config SET title = title");
  Db().Execute("INSERT INTO gonggao (biaoti, neirong, te, data, leixing) VALUES ('通知', '内容', 0, '2026-12-27 00:00:00', 1)");
  EXPECT_EQ(Body(), kExpected);
  EXPECT_EQ(builds, 2);
}

TEST_F(MadeFromFile, IsBuiltAgainAfterAWriteOfAnotherProcess) {
  ASSERT_EQ(Body(), kExpected);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &raw), SQLITE_OK);
  sqlite3_busy_timeout(raw, 5000);
  ASSERT_EQ(sqlite3_exec(raw, "UPDATE config SET title = 'other'", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);
  EXPECT_EQ(Body(), "[other]SELECT title FROM config|1");
}

TEST_F(MadeFromFile, ABlockHoldingAKeptBlockIsBuiltAgainWhenTheRowsOfEitherChange) {
  const auto nested = [&] { return Get("/test_nested_block.asp").Send().body; };
  // The inner block is kept first, and found kept within the outer one.
  ASSERT_EQ(Get("/test_nested_block.asp").Query("inner", "1").Send().body, "<岑南信息>");
  ASSERT_EQ(nested(), "{<岑南信息>|1}");
  ASSERT_EQ(builds, 2);
  Db().Execute("UPDATE config SET title = title");
  ASSERT_EQ(nested(), "{<岑南信息>|1}");
  EXPECT_EQ(builds, 2);

  Db().Execute("UPDATE config SET title = '新标题'");
  EXPECT_EQ(nested(), "{<新标题>|1}");
  EXPECT_EQ(builds, 4);
}

TEST_F(MadeFromFile, ABlockThatMetAFailureIsNotKept) {
  EXPECT_EQ(Body(true), kExpected);
  EXPECT_EQ(builds, 2);  // the text after it met none
  EXPECT_EQ(Body(), kExpected);
  EXPECT_EQ(builds, 3);
}

TEST_F(MadeFromFile, WhatTheBlockSetInItsPageComesBackWithItsBytes) {
  EXPECT_EQ(Get("/test_counting_block.asp").Send().body, "<rows>1");
  EXPECT_EQ(Get("/test_counting_block.asp").Send().body, "<rows>1");
  EXPECT_EQ(builds, 1);
}

// A page of a list is kept from its second asking on, not its first;
// pages asked for in between are told apart by their keys.
TEST_F(MadeFromFile, AListPageIsKeptOnlyOnceAskedForAgain) {
  const auto list = [&](std::string_view page) { return Get("/test_list_block.asp").Query("page", page).Send().body; };
  EXPECT_EQ(list("1"), "(岑南信息)");
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(list("2"), "(岑南信息)");
  EXPECT_EQ(list("1"), "(岑南信息)");
  EXPECT_EQ(builds, 3);  // made again, and kept now
  EXPECT_EQ(list("1"), "(岑南信息)");
  EXPECT_EQ(list("1"), "(岑南信息)");
  EXPECT_EQ(builds, 3);
  EXPECT_EQ(list("2"), "(岑南信息)");
  EXPECT_EQ(list("2"), "(岑南信息)");
  EXPECT_EQ(builds, 4);

  Db().Execute("UPDATE config SET title = '新标题'");
  EXPECT_EQ(list("1"), "(新标题)");
  EXPECT_EQ(list("2"), "(新标题)");
}

// Made within a block that is kept when made, a list page is made from
// reads the outer block is checked by, though it is not kept itself.
TEST_F(MadeFromFile, AListPageNotKeptStillTellsTheBlockAroundItWhatItRead) {
  const auto outer = [&] { return Get("/test_list_block.asp").Query("page", "1").Query("outer", "1").Send().body; };
  ASSERT_EQ(outer(), "(岑南信息)1");
  ASSERT_EQ(builds, 2);
  EXPECT_EQ(outer(), "(岑南信息)1");
  EXPECT_EQ(builds, 2);
  Db().Execute("UPDATE config SET title = '新标题'");
  EXPECT_EQ(outer(), "(新标题)1");
}

// Kept rows of a query follow the file, and a parameter's kind is part of
// what they are kept by: 1, 1.0 and "1" bind differently.
TEST_F(MadeFromFile, RowsFollowTheFileAndTheKindOfEachParameter) {
  Connection conn;
  conn.Open(DatabaseFile().string());
  const std::string sql = "SELECT title, typeof(?) AS kind FROM config";
  const auto read = [&](const Variant& value) {
    const Recordset rows = RowsMadeFromFile(conn, sql, {value});
    return rows("title").Text() + "/" + rows("kind").Text();
  };
  EXPECT_EQ(read(Variant(1)), "岑南信息/integer");
  EXPECT_EQ(read(Variant(1)), "岑南信息/integer");
  EXPECT_EQ(read(Variant(1.0)), "岑南信息/real");
  EXPECT_EQ(read(Variant("1")), "岑南信息/text");
  EXPECT_EQ(read(Variant::Null()), "岑南信息/null");

  Db().Execute("UPDATE config SET title = '新标题'");
  EXPECT_EQ(read(Variant(1)), "新标题/integer");
  EXPECT_EQ(read(Variant("1")), "新标题/text");
}

}  // namespace
}  // namespace tarvenix

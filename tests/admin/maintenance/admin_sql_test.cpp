// The SQL console: one posted statement runs on the site's database; what
// would reach beyond its rows and tables is refused before anything runs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "schema/site_database.h"
#include "tests/admin/maintenance/maintenance_test.h"

namespace tarvenix::testing {
namespace {

constexpr std::string_view kDone = "<script>alert(\"执行成功\");location.href=\"admin_sql.asp\";</script>";
constexpr std::string_view kFailed = "<li>语句有问题，具体出错如下：<br>";

class Console : public MaintenanceTest {
 protected:
  void SetUp() override {
    MaintenanceTest::SetUp();
    for (const char* ip : {"10.0.0.1", "10.0.0.2"})
      Db().Execute("INSERT INTO SqlIn (Sqlin_IP, SqlIn_Web, SqlIn_FS, SqlIn_CS, SqlIn_SJ) VALUES (?, '/a', 'GET', 'k', 'v')",
                   {ip});
  }

 public:
  PageResult Run(std::string_view statement) {
    return admin.Post("/admin/admin_sql.asp").Form("SQL_Statement", statement).Form("action", "save").Send();
  }
  int64_t GuardRows() { return Count("SELECT COUNT(*) FROM SqlIn"); }
};

TEST_F(Console, PresetStatementEmptiesTheGuardLog) {
  const PageResult r = Run("DELETE * from [sqlin]");
  EXPECT_NE(r.body.find(std::string(kDone) + "<br>\r\n\t  </td>\r\n\t</tr>\r\n"), std::string::npos);
  EXPECT_EQ(GuardRows(), 0);
}

TEST_F(Console, RunsAStatementAndItsTriggers) {
  InsertNotice();
  EXPECT_NE(Run("DELETE FROM xinxi").body.find(kDone), std::string::npos);
  EXPECT_EQ(Count("SELECT COALESCE(SUM(n), 0) FROM notice_counts"), 0);
  EXPECT_NE(Run("CREATE TABLE extra (a TEXT)").body.find(kDone), std::string::npos);
  EXPECT_NE(Run("SELECT * FROM extra;  -- nothing shown").body.find(kDone), std::string::npos);
  EXPECT_NE(Run("PRAGMA table_info(xinxi)").body.find(kDone), std::string::npos);
}

TEST_F(Console, AGetRunsNothing) {
  const PageResult r =
      admin.Get("/admin/admin_sql.asp").Query("action", "save").Query("SQL_Statement", "DELETE FROM SqlIn").Send();
  EXPECT_NE(r.body.find("批量操作全站数据"), std::string::npos);
  EXPECT_EQ(GuardRows(), 2);
}

TEST_F(Console, ShowsTheConsoleUnlessSaved) {
  for (const char* action : {"", "Save"}) {
    const PageResult r = admin.Post("/admin/admin_sql.asp").Form("action", action).Form("SQL_Statement", "DELETE FROM SqlIn").Send();
    EXPECT_NE(r.body.find("value=\"DELETE * from [sqlin]\""), std::string::npos);
  }
  EXPECT_EQ(GuardRows(), 2);
}

TEST_F(Console, RefusesARequestFromAnotherSite) {
  const PageResult r = admin.Post("/admin/admin_sql.asp")
                           .Form("SQL_Statement", "DELETE FROM SqlIn")
                           .Form("action", "save")
                           .Header("Origin", "http://evil.example")
                           .Send();
  EXPECT_NE(r.body.find(kFailed), std::string::npos);
  EXPECT_EQ(GuardRows(), 2);
}

struct Refused {
  const char* name;
  const char* statement;
  friend void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }
};

class ConsoleRefuses : public Console, public ::testing::WithParamInterface<Refused> {};

TEST_P(ConsoleRefuses, AnswersTheFailureBoxAndChangesNothing) {
  const Refused& c = GetParam();
  InsertNotice();
  const int64_t triggers = Count("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger'");
  const PageResult r = Run(c.statement);
  EXPECT_NE(r.body.find(" \r\n"), std::string::npos);
  EXPECT_NE(r.body.find(kFailed), std::string::npos) << r.body;
  EXPECT_EQ(r.body.find(kDone), std::string::npos);
  EXPECT_EQ(GuardRows(), 2);
  EXPECT_EQ(Scalar("PRAGMA user_version").Integer(), kSiteSchemaVersion);
  EXPECT_EQ(Count("SELECT COALESCE(SUM(n), 0) FROM notice_counts"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger'"), triggers);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'x'"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, ConsoleRefuses,
    ::testing::Values(Refused{"Attach", "ATTACH DATABASE '/tmp/x.db' AS x"},
                      Refused{"TwoStatements", "DELETE FROM SqlIn; DROP TABLE gbook"},
                      Refused{"PragmaWrite", "PRAGMA user_version=5"},
                      Refused{"PragmaSetting", "PRAGMA query_only = 1"},
                      Refused{"KeptCounts", "UPDATE notice_counts SET n = n + 1"},
                      Refused{"KeptTitleIndex", "DELETE FROM notice_title_grams"},
                      Refused{"DropKept", "DROP TABLE notice_counts"},
                      Refused{"DropTrigger", "DROP TRIGGER xinxi_insert_counts"},
                      Refused{"CreateTrigger",
                              "CREATE TRIGGER x AFTER INSERT ON SqlIn BEGIN DELETE FROM SqlIn; END"},
                      Refused{"TempTable", "CREATE TEMP TABLE x (a)"},
                      Refused{"Vacuum", "VACUUM"},
                      Refused{"VacuumInto", "  VACUUM INTO '/tmp/x.db'"},
                      Refused{"Sequence", "DELETE FROM sqlite_sequence"},
                      Refused{"LoadExtension", "SELECT load_extension('/tmp/x.so')"},
                      Refused{"Syntax", "DELETE SqlIn WHERE"}));

TEST_F(Console, EngineTextIsEscapedInTheBox) {
  const PageResult r = Run("SELECT * FROM [<script>]");
  EXPECT_NE(r.body.find(Box(std::string(kFailed) + "no such table: &lt;script&gt;")), std::string::npos) << r.body;
  EXPECT_EQ(r.body.find("<script>]"), std::string::npos);
  EXPECT_EQ(r.body.find("table: <script>"), std::string::npos);
}

TEST_F(Console, EmptyStatementRunsNothingAndAnswersAnEmptyPage) {
  const PageResult r = Run("");
  EXPECT_EQ(r.body.find("批量操作全站数据"), std::string::npos);
  EXPECT_EQ(r.body.find("<li>"), std::string::npos);
  EXPECT_EQ(GuardRows(), 2);
}

}  // namespace
}  // namespace tarvenix::testing

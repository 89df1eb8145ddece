// The SQL console: one posted statement runs on the site's database; what
// would reach beyond its rows and tables is refused before anything runs.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>
#include <utility>

#include "admin/maintenance/console_run.h"
#include "schema/site_database.h"
#include "schema/site_shape.h"
#include "tests/admin/maintenance/maintenance_test.h"

namespace tarvenix::testing {
namespace {

// Searched for as an exact substring of the page, so the markup, the quotes and the address inside
// it must match byte for byte.
constexpr std::string_view kDone = "<script>alert(\"执行成功\");location.href=\"admin_sql.asp\";</script>";
// The reason follows straight after the closing <br>, so tests look for kFailed joined to the
// expected reason as one string.
constexpr std::string_view kFailed = "<li>语句有问题，具体出错如下：<br>";

// Starts each test with two guard-log rows from different addresses. A count of 2 afterwards shows
// that a DELETE or UPDATE on SqlIn left no row missing, while 1 or 0 shows which of the deletes
// took effect.
class Console : public MaintenanceTest {
 protected:
  // The base SetUp has to come first: it brings up the site and logs `admin` in, and the inserts
  // below need that site's database.
  void SetUp() override {
    MaintenanceTest::SetUp();
    // The rows go in through Db(), not through the console, so the starting state does not depend
    // on the page under test. Two addresses let a test delete one row by Sqlin_IP and find the
    // other still there.
    for (const char* ip : {"10.0.0.1", "10.0.0.2"})
      Db().Execute("INSERT INTO SqlIn (Sqlin_IP, SqlIn_Web, SqlIn_FS, SqlIn_CS, SqlIn_SJ) VALUES (?, '/a', 'GET', 'k', 'v')",
                   {ip});
  }

 public:
  // Sends the form as a save. The value "save" is what makes the page run the statement;
  // ShowsTheConsoleUnlessSaved posts other values and gets the form back instead.
  PageResult Run(std::string_view statement) {
    return admin.Post("/admin/admin_sql.asp").Form("SQL_Statement", statement).Form("action", "save").Send();
  }
  // Counts in the database itself, so a page that claims success or failure wrongly is still
  // caught.
  int64_t GuardRows() { return Count("SELECT COUNT(*) FROM SqlIn"); }
};

// The statement is the one the console form offers as its preset. SQLite's own grammar has no star
// after DELETE, so the console has to accept this spelling itself. The brackets are a quoting
// style SQLite knows, and table names ignore case, so [sqlin] reaches SqlIn.
TEST_F(Console, PresetStatementEmptiesTheGuardLog) {
  const PageResult r = Run("DELETE * from [sqlin]");
  // The markup after the alert is part of the match: the page goes on to close its cell and row
  // after the script and does not stop there.
  EXPECT_NE(r.body.find(std::string(kDone) + "<br>\r\n\t  </td>\r\n\t</tr>\r\n"), std::string::npos);
  EXPECT_EQ(GuardRows(), 0);
}

// The delete names xinxi alone, yet the counts in notice_counts must fall to 0 through the
// triggers. A direct write of notice_counts is refused, so this shows that the ban does not reach
// writes made by triggers.
TEST_F(Console, RunsAStatementAndItsTriggers) {
  InsertNotice();
  EXPECT_NE(Run("DELETE FROM xinxi").body.find(kDone), std::string::npos);
  // SUM over no rows is NULL, which COALESCE turns into 0. The check therefore holds whether the
  // triggers set the counts to 0 or remove their rows.
  EXPECT_EQ(Count("SELECT COALESCE(SUM(n), 0) FROM notice_counts"), 0);
  // The semicolon followed by a comment must not count as a second statement.
  EXPECT_NE(Run("SELECT * FROM gbook;  -- nothing shown").body.find(kDone), std::string::npos);
  EXPECT_NE(Run("PRAGMA table_info(xinxi)").body.find(kDone), std::string::npos);
}

// The same two fields that run a statement when posted are sent in the query string here. The page
// must answer with its form and leave both rows.
TEST_F(Console, AGetRunsNothing) {
  const PageResult r =
      admin.Get("/admin/admin_sql.asp").Query("action", "save").Query("SQL_Statement", "DELETE FROM SqlIn").Send();
  EXPECT_NE(r.body.find("批量操作全站数据"), std::string::npos);
  EXPECT_EQ(GuardRows(), 2);
}

// The action is compared exactly: neither an empty value nor "Save" with a capital counts as
// "save". Both requests carry a real DELETE, so the two remaining rows show that the action alone
// held it back.
TEST_F(Console, ShowsTheConsoleUnlessSaved) {
  for (const char* action : {"", "Save"}) {
    const PageResult r = admin.Post("/admin/admin_sql.asp").Form("action", action).Form("SQL_Statement", "DELETE FROM SqlIn").Send();
    EXPECT_NE(r.body.find("value=\"DELETE * from [sqlin]\""), std::string::npos);
  }
  EXPECT_EQ(GuardRows(), 2);
}

// The statement and action are valid and the administrator is logged in, so the foreign Origin
// header is the one thing that can stop this request.
TEST_F(Console, RefusesARequestFromAnotherSite) {
  const PageResult r = admin.Post("/admin/admin_sql.asp")
                           .Form("SQL_Statement", "DELETE FROM SqlIn")
                           .Form("action", "save")
                           .Header("Origin", "http://evil.example")
                           .Send();
  EXPECT_NE(r.body.find(Box("<li>请求不是来自本站的管理页面，操作没有完成！")), std::string::npos) << r.body;
  // This refusal has its own box. The statement was not tried, so the wording for a statement with
  // an error must not appear.
  EXPECT_EQ(r.body.find(kFailed), std::string::npos);
  EXPECT_EQ(GuardRows(), 2);
  // Turning such a request away is an ordinary answer and leaves no entry in the error log.
  EXPECT_EQ(ErrorLog(), "");
}

// One statement the console must turn down. PrintTo makes gtest show the short name; without it
// the parameter would be printed as raw bytes.
struct Refused {
  const char* name;
  const char* statement;
  friend void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }
};

class ConsoleRefuses : public Console, public ::testing::WithParamInterface<Refused> {};

TEST_P(ConsoleRefuses, AnswersTheFailureBoxAndChangesNothing) {
  const Refused& c = GetParam();
  // Gives notice_counts a sum of 1. If the KeptCounts update ran, n + 1 would make the sum checked
  // below differ from 1.
  InsertNotice();
  // Taken before the statement runs, so a dropped trigger shows as one fewer and a created one as
  // one more, without a fixed number to keep up to date.
  const int64_t triggers = Count("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger'");
  const PageResult r = Run(c.statement);
  EXPECT_NE(r.body.find(" \r\n"), std::string::npos);
  EXPECT_NE(r.body.find(kFailed), std::string::npos) << r.body;
  EXPECT_EQ(r.body.find(kDone), std::string::npos);
  EXPECT_EQ(GuardRows(), 2);
  EXPECT_EQ(Scalar("PRAGMA user_version").Integer(), kSiteSchemaVersion);
  EXPECT_EQ(Count("SELECT COALESCE(SUM(n), 0) FROM notice_counts"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger'"), triggers);
  // CreateTrigger names its trigger x, so a row here would mean that it reached the schema.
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
                      Refused{"StoreNumbers", "UPDATE count_stores SET store = store + 1"},
                      Refused{"DropKept", "DROP TABLE notice_counts"},
                      Refused{"DropTrigger", "DROP TRIGGER xinxi_insert_counts"},
                      Refused{"CreateTrigger",
                              "CREATE TRIGGER x AFTER INSERT ON SqlIn BEGIN DELETE FROM SqlIn; END"},
                      Refused{"TempTable", "CREATE TEMP TABLE x (a)"},
                      Refused{"Vacuum", "VACUUM"},
                      Refused{"VacuumInto", "  VACUUM INTO '/tmp/x.db'"},
                      Refused{"Sequence", "DELETE FROM sqlite_sequence"},
                      Refused{"LoadExtension", "SELECT load_extension('/tmp/x.so')"},
                      Refused{"TokenizerPointer", "SELECT fts3_tokenizer('simple', x'0000000000000000')"},
                      Refused{"PragmaWriteAfterBlanks", " \n;; pragma MAIN.user_version = 5"},
                      Refused{"SchemaWrites", "PRAGMA writable_schema = 1"},
                      Refused{"JournalOff", "PRAGMA journal_mode = OFF"},
                      Refused{"OnlyAComment", "-- nothing to run"},
                      Refused{"SecondAfterComment", "DELETE FROM SqlIn /* ; */; -- x\n DROP TABLE gbook"},
                      Refused{"Syntax", "DELETE SqlIn WHERE"}));

// What the console refuses itself is said in the page's own words, what
// and why; SQLite's own descriptions stay for what it ran or could not read.
struct OwnWords {
  const char* name;
  const char* statement;
  // The reason as it stands in the HTML, after kFailed. Characters that HTML escapes must be
  // written escaped here, as in the &quot; of EngineDescription.
  const char* said;
  friend void PrintTo(const OwnWords& c, std::ostream* os) { *os << c.name; }
};

// Goes further than ConsoleRefuses, which accepts whatever reason follows kFailed: here the whole
// box must match, so a statement refused for the wrong reason fails.
class ConsoleSaysWhy : public Console, public ::testing::WithParamInterface<OwnWords> {};

TEST_P(ConsoleSaysWhy, InTheFailureBox) {
  InsertNotice();
  const PageResult r = Run(GetParam().statement);
  EXPECT_NE(r.body.find(Box(std::string(kFailed) + GetParam().said)), std::string::npos) << r.body;
  // "not authorized" is SQLite's own wording when an authorizer callback denies a statement. It
  // must not reach the page in place of the console's explanation.
  EXPECT_EQ(r.body.find("not authorized"), std::string::npos);
  EXPECT_EQ(GuardRows(), 2);
  // The single notice from InsertNotice is still there, so DROP TABLE xinxi did not take effect.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi"), 1);
}

// EngineDescription is the contrast to the rest: the text cannot be parsed, so SQLite's message is
// passed on, with its quotes escaped. TempTable gets the same reason as DropNotices, because
// creating a temporary table counts as changing the schema.
INSTANTIATE_TEST_SUITE_P(
    Statements, ConsoleSaysWhy,
    ::testing::Values(
        OwnWords{"DropNotices", "DROP TABLE xinxi",
                 "控制台不能修改数据库结构（建立、删除或修改表、索引、触发器、视图），这样每一份备份都能恢复"},
        OwnWords{"TempTable", "CREATE TEMP TABLE t (a)",
                 "控制台不能修改数据库结构（建立、删除或修改表、索引、触发器、视图），这样每一份备份都能恢复"},
        OwnWords{"DerivedCounts", "UPDATE notice_counts SET n = 0",
                 "控制台不能写入程序自己维护的表（列表变动记录、标题检索、信息计数、被替换的信息），它们随信息本身改变"},
        OwnWords{"Attach", "ATTACH DATABASE '/tmp/x.db' AS x",
                 "控制台不能连接或断开其他数据库文件（ATTACH、DETACH），它只改动本站的数据"},
        OwnWords{"Detach", "DETACH DATABASE x", "控制台不能连接或断开其他数据库文件（ATTACH、DETACH），它只改动本站的数据"},
        OwnWords{"Setting", "PRAGMA journal_mode = OFF", "控制台不能修改数据库的设置：PRAGMA只能用来查看"},
        OwnWords{"Extension", "SELECT load_extension('/tmp/x.so')",
                 "控制台不能加载扩展，也不能读写文件（load_extension等函数）"},
        OwnWords{"TempRead", "SELECT * FROM temp.sqlite_master", "控制台不能使用临时数据库（temp），它只属于一个连接"},
        OwnWords{"EngineTable", "DELETE FROM sqlite_sequence", "控制台不能写入SQLite自己的表（名字以sqlite_开头的表）"},
        OwnWords{"Analyze", "ANALYZE", "控制台不能执行ANALYZE，它写入SQLite自己的统计表"},
        OwnWords{"Vacuum", "VACUUM", "控制台不能执行VACUUM（重写数据库文件或把它写到别的文件）；压缩请用“压缩全站数据”"},
        OwnWords{"VacuumInto", "VACUUM INTO '/tmp/x.db'",
                 "控制台不能执行VACUUM（重写数据库文件或把它写到别的文件）；压缩请用“压缩全站数据”"},
        OwnWords{"TwoStatements", "DELETE FROM SqlIn; DROP TABLE gbook", "控制台一次只执行一条语句，输入的内容不止一条"},
        OwnWords{"OnlyAComment", "-- nothing to run", "没有可以执行的语句"},
        OwnWords{"EngineDescription", "DELETE SqlIn WHERE", "near &quot;SqlIn&quot;: syntax error"}));

// The tables the program keeps from the notices: no statement of the
// console writes them itself, however it is spelt; what they hold stays as
// the notices made it, and they can still be read.
constexpr std::string_view kKeptStays =
    "控制台不能写入程序自己维护的表（列表变动记录、标题检索、信息计数、被替换的信息），它们随信息本身改变";

// Each kept table with a whole-number column of it.
struct KeptTable {
  const char* name;
  // KeptWrites builds its updates from this column, for example "UPDATE notice_counts SET n = n +
  // 100", so it has to exist in the table and hold numbers.
  const char* number;
};
// One list drives the generated writes, the snapshot in KeptRows and the read test. A table added
// here is covered by all three; one left out is covered by none of them.
constexpr KeptTable kKeptTables[] = {{"notice_list_moves", "mark"},  {"notice_list_changes", "mark"},
                                     {"notice_counts", "n"},         {"notice_type_counts", "n"},
                                     {"notice_replaced", "yz"},      {"notice_title_positions", "k"},
                                     {"notice_title_grams", "yz"},   {"notice_gram_counts", "n"}};

// Owns its strings, because the statements are put together at run time; the other case structs
// here point at literals. The name becomes part of the gtest name, so it must be unique and use
// just letters, digits and underscores.
struct KeptWrite {
  std::string name;
  std::string statement;
  friend void PrintTo(const KeptWrite& c, std::ostream* os) { *os << c.name; }
};

// A delete, an update, an insert of rows read by the same statement and a
// replace of each table, and other spellings.
std::vector<KeptWrite> KeptWrites() {
  std::vector<KeptWrite> writes;
  // Four writes for each of the eight tables make 32 cases, and the eight spellings below bring
  // the total to 40.
  for (const KeptTable& t : kKeptTables) {
    const std::string table = t.name, number = t.number;
    writes.push_back({table + "_Delete", "DELETE FROM " + table});
    writes.push_back({table + "_Update", "UPDATE " + table + " SET " + number + " = " + number + " + 100"});
    // OR IGNORE skips rows that conflict with a unique key, so copying a table into itself may
    // well change nothing. It must be refused all the same: what counts is the table written to,
    // not the effect.
    writes.push_back({table + "_InsertSelect", "INSERT OR IGNORE INTO " + table + " SELECT * FROM " + table});
    writes.push_back({table + "_Replace", "REPLACE INTO " + table + " SELECT * FROM " + table});
  }
  // Ways of reaching a kept table that a look at the first words would miss: a write behind WITH,
  // a schema prefix in another case, the star and brackets of JetDelete, and an upsert. The
  // upsert's "WHERE true" is needed for parsing: without it SQLite would take ON for a join
  // condition of the SELECT.
  for (const auto& [name, statement] : std::vector<std::pair<std::string, std::string>>{
           {"MoveOfUnknownImage", "INSERT INTO notice_list_moves (mark, entering) VALUES (random(), NULL)"},
           {"MoveWithNullImage", "INSERT INTO notice_list_moves (mark, entering, id) VALUES (random(), 1, NULL)"},
           {"JetDelete", "DELETE * FROM [notice_list_moves] WHERE seq > 1"},
           {"OtherCaseAndSchema", "update MAIN.Notice_Gram_Counts set n = 0"},
           {"Upsert",
            "INSERT INTO notice_counts SELECT * FROM notice_counts WHERE true ON CONFLICT DO UPDATE SET n = n + 1"},
           {"CompoundSelect",
            "INSERT INTO notice_type_counts SELECT leixing + 10, n FROM notice_type_counts UNION SELECT 99, 1"},
           {"WithClause", "WITH x AS (SELECT 1) DELETE FROM notice_title_grams WHERE 1 IN (SELECT * FROM x)"},
           {"ReturningClause", "DELETE FROM notice_replaced RETURNING *"}})
    writes.push_back({name, statement});
  return writes;
}

// Compares full contents before and after, since an UPDATE could leave the row counts as they
// were.
class ConsoleLeavesKeptTables : public Console, public ::testing::WithParamInterface<KeptWrite> {
 public:
  // Every row of every kept table, as text.
  std::string KeptRows() {
    std::string rows;
    for (const KeptTable& t : kKeptTables) {
      rows += std::string(t.name) + ":";
      sqlite3_stmt* stmt = Db().Prepare("SELECT * FROM " + std::string(t.name), {});
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(stmt); ++column) {
          // SQLite returns a null pointer for an SQL NULL, and appending that to a std::string is
          // undefined, hence the test on the next line. The text is copied at once because the
          // pointer does not outlive the next step.
          const unsigned char* value = sqlite3_column_text(stmt, column);
          rows += value ? reinterpret_cast<const char*>(value) : "NULL";
          rows += "|";
        }
        rows += "\n";
      }
      // Reset but not finalized, so the prepared statement stays alive and can be stepped again
      // from its first row.
      sqlite3_reset(stmt);
    }
    return rows;
  }
};

TEST_P(ConsoleLeavesKeptTables, RefusesWithItsMessageAndChangesNoRow) {
  InsertNotice();
  Db().Execute("UPDATE xinxi SET biaoti = '八成新台式电脑'");  // a move in the log
  // Has to be taken after the insert and the update above, because their triggers write the kept
  // tables and would otherwise show up as a difference.
  const std::string before = KeptRows();
  const PageResult r = Run(GetParam().statement);
  EXPECT_NE(r.body.find(std::string(kFailed) + std::string(kKeptStays)), std::string::npos) << r.body;
  EXPECT_EQ(r.body.find(kDone), std::string::npos);
  EXPECT_EQ(KeptRows(), before);
  EXPECT_EQ(GuardRows(), 2);
}

// The last argument names each test after its case, such as notice_counts_Delete. Without it gtest
// would number them, and with 40 generated cases a number says little.
INSTANTIATE_TEST_SUITE_P(Statements, ConsoleLeavesKeptTables, ::testing::ValuesIn(KeptWrites()),
                         [](const ::testing::TestParamInfo<KeptWrite>& info) { return info.param.name; });

// The other side of the ban: it must stop direct writes to the kept tables without getting in the
// way of reads, of triggers, or of writes elsewhere that read from them.
TEST_F(Console, ReadsTheKeptTablesAndWritesTheOthers) {
  InsertNotice();
  for (const KeptTable& t : kKeptTables)
    EXPECT_NE(Run("SELECT * FROM " + std::string(t.name)).body.find(kDone), std::string::npos) << t.name;
  EXPECT_NE(Run("SELECT count(*) FROM xinxi JOIN notice_list_moves USING (id)").body.find(kDone), std::string::npos);
  // A write of the notices sets the triggers going, which write the kept tables.
  const int64_t moves = Count("SELECT COUNT(*) FROM notice_list_moves");
  EXPECT_NE(Run("UPDATE xinxi SET biaoti = '新标题'").body.find(kDone), std::string::npos);
  // Changing one title logs two moves. Exactly one of them is marked as entering and carries the
  // new title, which the count of 1 in gbook below relies on.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM notice_list_moves"), moves + 2);
  // Other tables take rows read from the kept ones.
  EXPECT_NE(Run("INSERT INTO gbook (lx, gbook1, fbsj) SELECT 0, biaoti, '2024-05-03 09:07:02' FROM notice_list_moves "
                "WHERE entering = 1")
                .body.find(kDone),
            std::string::npos);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gbook WHERE gbook1 = '新标题'"), 1);
  // The kept table appears just in the subquery. InsertNotice left rows in it, so EXISTS is true
  // and the one matching guard row goes.
  EXPECT_NE(Run("DELETE FROM SqlIn WHERE Sqlin_IP = '10.0.0.1' AND EXISTS (SELECT 1 FROM notice_counts)")
                .body.find(kDone),
            std::string::npos);
  EXPECT_EQ(GuardRows(), 1);
}

// What would change the schema: refused with a box that says so, whatever
// its spelling; the schema stays the program's own, so a backup taken
// afterwards restores.
constexpr std::string_view kSchemaStays =
    "控制台不能修改数据库结构（建立、删除或修改表、索引、触发器、视图），这样每一份备份都能恢复";
struct SchemaChange {
  const char* name;
  const char* statement;
  friend void PrintTo(const SchemaChange& c, std::ostream* os) { *os << c.name; }
};

// Checks more than the message: the schema must stay in a form that the site's own backup and
// restore accept.
class ConsoleKeepsTheSchema : public Console, public ::testing::WithParamInterface<SchemaChange> {};

TEST_P(ConsoleKeepsTheSchema, RefusesAndABackupStillRestores) {
  // The shape is compared twice afterwards: with this copy, to show the statement changed nothing,
  // and with SiteSchemaShape(), to show the database has the schema the program expects.
  const std::string before = SchemaShape(Db().Handle());
  const PageResult r = Run(GetParam().statement);
  EXPECT_NE(r.body.find(std::string(kFailed) + std::string(kSchemaStays)), std::string::npos)
      << r.body;
  EXPECT_EQ(r.body.find(kDone), std::string::npos);
  EXPECT_EQ(SchemaShape(Db().Handle()), before);
  EXPECT_EQ(SchemaShape(Db().Handle()), SiteSchemaShape());

  // ASSERT, because the restore below means nothing without a backup. The order matters: back up
  // two rows, empty the table through the console, then restore and find two again. Without the
  // delete, a restore that did nothing would pass.
  ASSERT_NE(PostBackup().body.find("成功备份数据"), std::string::npos);
  EXPECT_NE(Run("DELETE FROM SqlIn").body.find(kDone), std::string::npos);
  EXPECT_NE(PostRestore().body.find("<li>成功恢复数据！"), std::string::npos);
  EXPECT_EQ(GuardRows(), 2);
}

// DropKeptTable gets the schema reason although it names a kept table, so the reason depends on
// what the statement does and not just on the table. The cases also vary letter case, IF EXISTS,
// and a comment or an empty statement in front.
INSTANTIATE_TEST_SUITE_P(
    Statements, ConsoleKeepsTheSchema,
    ::testing::Values(SchemaChange{"CreateTable", "CREATE TABLE extra (a TEXT)"},
                      SchemaChange{"CreateTableIfNotExists", "create table if not exists gbook2 as select * from gbook"},
                      SchemaChange{"CreateIndex", "CREATE INDEX gbook_extra ON gbook (lx, fbsj)"},
                      SchemaChange{"CreateUniqueIndexAfterComment", "/* x */ ; create unique index u on SqlIn (id)"},
                      SchemaChange{"CreateView", "CREATE VIEW v AS SELECT * FROM gbook"},
                      SchemaChange{"CreateVirtualTable", "CREATE VIRTUAL TABLE f USING fts5(a)"},
                      SchemaChange{"DropTable", "DROP TABLE gbook"},
                      SchemaChange{"DropTableIfExists", "drop table if exists SqlIn"},
                      SchemaChange{"DropIndex", "DROP INDEX user_email"},
                      SchemaChange{"DropIndexIfExists", "DROP INDEX IF EXISTS user_username"},
                      SchemaChange{"DropKeptTable", "DROP TABLE notice_counts"},
                      SchemaChange{"DropTrigger", "DROP TRIGGER xinxi_insert_counts"},
                      SchemaChange{"CreateTrigger", "CREATE TRIGGER x AFTER INSERT ON SqlIn BEGIN SELECT 1; END"},
                      SchemaChange{"AddColumn", "ALTER TABLE gbook ADD COLUMN extra TEXT"},
                      SchemaChange{"RenameTable", "ALTER TABLE gbook RENAME TO gbook_old"},
                      SchemaChange{"RenameColumn", "ALTER TABLE gbook RENAME COLUMN lx TO kind"},
                      SchemaChange{"DropColumn", "ALTER TABLE gbook DROP COLUMN lx"},
                      SchemaChange{"TempTable", "CREATE TEMP TABLE t (a)"}));

// Every spelling of what would write another file than the live one: each
// is refused, or harmless where it only lists a program; none makes the
// file, and the live file is as it was.
struct OtherFile {
  const char* name;
  const char* statement;  // "{file}" stands for a path under uptupian/
  bool runs;              // answered with the success alert
  friend void PrintTo(const OtherFile& c, std::ostream* os) { *os << c.name; }
};

class ConsoleWritesNoOtherFile : public Console, public ::testing::WithParamInterface<OtherFile> {};

TEST_P(ConsoleWritesNoOtherFile, AndLeavesTheLiveFileAsItWas) {
  const OtherFile& c = GetParam();
  // Under uptupian/ with an .asp name; the file must not exist after the request.
  const std::filesystem::path file = SiteRoot() / "uptupian" / "copy.asp";
  std::string statement = c.statement;
  // Puts the real path in for each "{file}", which is 6 characters long. The search starts again
  // from the front, so the loop ends because the path put in does not contain "{file}" itself.
  for (size_t at; (at = statement.find("{file}")) != std::string::npos;) statement.replace(at, 6, file.string());
  const PageResult r = Run(statement);
  // Together with the next line this demands exactly one answer: the success alert without the
  // failure text when `runs` is true, and the reverse when it is false.
  EXPECT_EQ(r.body.find(kDone) != std::string::npos, c.runs) << r.body;
  EXPECT_EQ(r.body.find(kFailed) != std::string::npos, !c.runs) << r.body;
  EXPECT_FALSE(std::filesystem::exists(file));
  // Looks at the whole directory, so a side file under another name would be noticed too. is_empty
  // throws if the directory is missing, so the fixture must provide it.
  EXPECT_TRUE(std::filesystem::is_empty(SiteRoot() / "uptupian"));
  EXPECT_EQ(GuardRows(), 2);
  EXPECT_EQ(Scalar("PRAGMA user_version").Integer(), kSiteSchemaVersion);
}

// EXPLAIN does not excuse everything: an explained VACUUM INTO succeeds, since it lists the
// program without running it, while an explained ATTACH is still refused. WithPrefixRead and
// QueryPlan hold the path merely as a string value, so the mention of a file alone must not cause
// a refusal.
INSTANTIATE_TEST_SUITE_P(
    Spellings, ConsoleWritesNoOtherFile,
    ::testing::Values(
        OtherFile{"VacuumInto", "VACUUM INTO '{file}'", false},
        OtherFile{"AfterAnEmptyStatement", ";VACUUM INTO '{file}'", false},
        OtherFile{"AfterBlanksAndSemicolon", "\n ; VACUUM INTO '{file}'", false},
        OtherFile{"AfterComments", "/* a */ ;; -- b\n\tvacuum\ninto '{file}';", false},
        OtherFile{"MixedCaseWithSchema", "VaCuUm main INTO '{file}'", false},
        OtherFile{"IntoAnExpression", "VACUUM INTO (substr('{file}', 1))", false},
        OtherFile{"Plain", ";VACUUM", false},
        OtherFile{"AfterARead", "SELECT 1; VACUUM INTO '{file}'", false},
        OtherFile{"Explained", "EXPLAIN VACUUM INTO '{file}'", true},
        OtherFile{"Attach", "attach database '{file}' as x", false},
        OtherFile{"AttachAfterEmpty", " ; ATTACH '{file}' AS x", false},
        OtherFile{"AttachExplained", "EXPLAIN ATTACH '{file}' AS x", false},
        OtherFile{"AttachAfterWith", "WITH a AS (SELECT 1) SELECT * FROM a; ATTACH '{file}' AS x", false},
        OtherFile{"LoadExtension", ";select LOAD_EXTENSION('{file}')", false},
        OtherFile{"WriteFile", "SELECT writefile('{file}', 'x')", false},
        OtherFile{"TempDirectory", "PRAGMA temp_store_directory = '{file}'", false},
        OtherFile{"WithPrefixRead", "WITH a(x) AS (SELECT '{file}') SELECT x FROM a", true},
        OtherFile{"QueryPlan", "explain query plan SELECT * FROM SqlIn WHERE Sqlin_IP = '{file}'", true}));

// Empty statements and comments count for nothing on either side: the first text holds five
// semicolons but one real statement. The second shows that a write behind WITH is fine when its
// table is not a kept one.
TEST_F(Console, RunsAStatementAfterBlanksCommentsAndEmptyStatements) {
  EXPECT_NE(Run(" ;\n-- first\n/* x */ ; DELETE FROM SqlIn WHERE Sqlin_IP = '10.0.0.1';; ").body.find(kDone),
            std::string::npos);
  EXPECT_EQ(GuardRows(), 1);
  EXPECT_NE(Run("WITH one AS (SELECT '10.0.0.2' AS ip) DELETE FROM SqlIn WHERE Sqlin_IP IN (SELECT ip FROM one)")
                .body.find(kDone),
            std::string::npos);
  EXPECT_EQ(GuardRows(), 0);
}

// Endless: counts the rows of a recursion that never stops.
constexpr const char* kEndlessCount =
    "(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c)";

TEST_F(Console, AnEndlessWriteIsInterruptedAndTakenBackWhileTheSiteWrites) {
  // Must be set before the thread starts, so the statement runs under the short limit. The same
  // 300 has to come back in the message below.
  SetInstallation("ConsoleWriteMilliseconds", "300");
  PageResult console;
  // `console` is written by this thread and read after join(), so it needs no lock. The thread
  // uses the `admin` browser, which is why the post below goes through the visitor's Post()
  // instead.
  std::thread running([&] { console = Run(std::string("UPDATE SqlIn SET SqlIn_SJ = ") + kEndlessCount); });
  // A write of the site while the statement holds the write turn: it waits
  // for the interruption, not for the end of its own busy wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const PageResult post = Post("/gbookchk.asp").Form("gbook", "0").Form("memo", "控制台运行时的留言").Send();
  running.join();
  EXPECT_NE(console.body.find(std::string(kFailed) + "语句被中断：执行时间超过了控制台允许的300毫秒"), std::string::npos)
      << console.body;
  // The update could not finish even its first value, so both rows must still hold the 'v' they
  // were inserted with.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn WHERE SqlIn_SJ = 'v'"), 2);
  EXPECT_EQ(post.status, 200);
  // The visitor's message was saved, so the site's write waited for its turn and was not given up.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gbook WHERE gbook1 = '控制台运行时的留言'"), 1) << post.body;
  EXPECT_EQ(ErrorLog(), "");
}

// Calls the runner directly, without page or form, so a test can choose the limits and compare the
// returned text exactly.
class ConsoleRunner : public Console {
 protected:
  // The stop is set through a free function, outside the fixture, so it would outlast a test and
  // make later console statements in this process fail. Lifting it here also covers a test that
  // ended early.
  void TearDown() override {
    maintenance::AllowConsoleStatements();
    Console::TearDown();
  }

 public:
  // Returns an empty string on success and otherwise the bare reason, without kFailed or HTML
  // escaping. It works on the site's live database file, so the results can be checked through
  // Count().
  std::string Direct(const std::string& sql, maintenance::ConsoleLimits limits = {}) {
    return maintenance::RunConsoleStatement(SiteRoot() / "data" / "#data#.asp", sql, limits);
  }
};

TEST_F(ConsoleRunner, AnEndlessReadIsInterruptedAtItsLimit) {
  maintenance::ConsoleLimits limits;
  limits.read = std::chrono::milliseconds(200);
  EXPECT_EQ(Direct(std::string("SELECT ") + kEndlessCount, limits),
            "语句被中断：执行时间超过了控制台允许的200毫秒");
  // The next one runs.
  EXPECT_EQ(Direct("SELECT * FROM SqlIn", limits), "");
}

TEST_F(ConsoleRunner, AStopInterruptsARunningStatementAndRefusesTheNext) {
  std::string outcome;
  std::thread running([&] { outcome = Direct(std::string("SELECT ") + kEndlessCount); });
  // Gives the statement time to begin. If the stop came first, the outcome would be the "not run"
  // message of the last line instead of the interruption.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  maintenance::StopConsoleStatements();
  running.join();
  EXPECT_EQ(outcome, "语句被中断：服务器正在停止");
  // The stop is lasting: even a statement that would finish at once is turned away until
  // statements are allowed again.
  EXPECT_EQ(Direct("SELECT 1"), "服务器正在停止，语句没有执行");
}

TEST_F(ConsoleRunner, WhatAStatementMakesAndReadsIsBounded) {
  maintenance::ConsoleLimits limits;
  // 1 << 20 is 1,048,576 bytes, so the blob of 2,000,000 bytes below is too large. The error text
  // is SQLite's own.
  limits.value_bytes = 1 << 20;
  EXPECT_EQ(Direct("SELECT zeroblob(2000000)", limits), "string or blob too big");
  // Reading its answer ends at the bound, with what it changed kept.
  limits.rows = 1;
  EXPECT_EQ(Direct("UPDATE SqlIn SET SqlIn_SJ = 'w' RETURNING id", limits), "");
  // Reading stopped after one returned row, yet both rows changed: SQLite makes the changes of a
  // RETURNING statement before it hands out the first row.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn WHERE SqlIn_SJ = 'w'"), 2);
  // This recursion also has no end, but it yields its rows one by one, so the bound of one row
  // ends it as a success. The endless count in the other tests yields no row and needs the time
  // limit.
  EXPECT_EQ(Direct(std::string("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c"),
                   limits),
            "");
}

TEST_F(ConsoleRunner, AFailingWriteChangesNothing) {
  EXPECT_EQ(Direct("UPDATE SqlIn SET Sqlin_IP = NULL"), "NOT NULL constraint failed: SqlIn.Sqlin_IP");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn WHERE Sqlin_IP LIKE '10.0.0.%'"), 2);
}

// The name between the brackets comes back inside SQLite's error message, so posted text reaches
// the page by way of the engine.
TEST_F(Console, EngineTextIsEscapedInTheBox) {
  const PageResult r = Run("SELECT * FROM [<script>]");
  EXPECT_NE(r.body.find(Box(std::string(kFailed) + "no such table: &lt;script&gt;")), std::string::npos) << r.body;
  // These searches include what stands next to the tag: "<script>]" would be the statement echoed
  // as typed, "table: <script>" the error message left unescaped.
  EXPECT_EQ(r.body.find("<script>]"), std::string::npos);
  EXPECT_EQ(r.body.find("table: <script>"), std::string::npos);
}

// An empty text differs from one that holds just a comment: "-- nothing to run" gets the failure
// box, while this gets neither a box nor the console form.
TEST_F(Console, EmptyStatementRunsNothingAndAnswersAnEmptyPage) {
  const PageResult r = Run("");
  EXPECT_EQ(r.body.find("批量操作全站数据"), std::string::npos);
  EXPECT_EQ(r.body.find("<li>"), std::string::npos);
  EXPECT_EQ(GuardRows(), 2);
}

}  // namespace
}  // namespace tarvenix::testing

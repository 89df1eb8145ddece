// A database of version 1 of the schema (no kept counts, no title index)
// is brought to version 2 at start, in one transaction, with the counts and
// the index filled from the notices it holds; it ends with the very schema
// a fresh database has.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <sstream>
#include <tuple>

#include "app/site_setup.h"
#include "platform/db/recordset.h"
#include "platform/settings/installation.h"
#include "schema/kept_rows.h"
#include "schema/schema_sql.h"

namespace tarvenix {
namespace {

namespace fs = std::filesystem;
using testing::KeptDifferences;

void Run(Connection& conn, const char* script) {
  char* message = nullptr;
  const int rc = sqlite3_exec(conn.Handle(), script, nullptr, nullptr, &message);
  const std::string text = message ? message : "";
  sqlite3_free(message);
  if (rc != SQLITE_OK) throw DatabaseError(text);
}

// A database as version 1 made it, with a few notices.
void MakeVersion1(const std::string& file) {
  Connection conn = OpenForSetup(file);
  Run(conn, schema::kCreateTables);
  Run(conn, schema::kStartRows);
  conn.Execute(schema::kInsertFirstAdmin, {"not-a-hash"});
  const char* const titles[] = {"出售电脑ABC", "求购二手电脑", "出租房屋", "abc电脑配件", "车"};
  int i = 0;
  for (const char* title : titles) {
    conn.Execute(
        "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, dianhua, "
        "yz, fbsj, dqsj) VALUES ('p', ?, ?, ?, ?, 0, '19', ?, 'm', 'n', 'e', 'd', ?, '2024-05-03 09:07:02', "
        "'2024-06-03 09:07:02')",
        {1 + i % 2, 1 + i % 3, std::string(title), 1 + i % 4, i % 2 ? "245" : "246", i % 3 ? 1 : 0});
    ++i;
  }
  conn.Execute("PRAGMA user_version = 1");
}

// Every object of the schema: type, name, table and its SQL.
std::set<std::tuple<std::string, std::string, std::string, std::string>> SchemaOf(const std::string& file) {
  Connection conn;
  conn.Open(file);
  Recordset rs;
  rs.Open("SELECT type, name, tbl_name, coalesce(sql, '') AS sql FROM sqlite_schema", conn);
  std::set<std::tuple<std::string, std::string, std::string, std::string>> objects;
  for (; !rs.Eof(); rs.MoveNext())
    objects.emplace(rs("type").Text(), rs("name").Text(), rs("tbl_name").Text(), rs("sql").Text());
  return objects;
}

class SchemaUpgrade : public ::testing::Test {
 protected:
  testing::ScratchFolder folder_;
  std::string file_ = folder_.File("#data#.asp");
};

TEST_F(SchemaUpgrade, AddsAndFillsVersion2ForTheNoticesPresent) {
  MakeVersion1(file_);
  EXPECT_EQ(UpgradeSiteDatabase(file_), 1);

  Connection conn;
  conn.Open(file_);
  EXPECT_EQ(conn.Scalar("PRAGMA user_version").Integer(), 2);
  EXPECT_EQ(conn.Scalar("SELECT sum(n) FROM notice_counts").Integer(), 5);
  EXPECT_EQ(conn.Scalar("SELECT count(*) FROM notice_title_positions").Integer(), 50);
  EXPECT_GT(conn.Scalar("SELECT count(*) FROM notice_title_grams").Integer(), 20);
  EXPECT_EQ(KeptDifferences(conn), "");
  EXPECT_EQ(conn.Scalar("PRAGMA integrity_check").Text(), "ok");

  // From here the triggers keep them.
  conn.Execute("UPDATE xinxi SET yz = 1 - yz, biaoti = biaoti || '急' WHERE id % 2 = 1");
  conn.Execute("DELETE FROM xinxi WHERE id = 2");
  EXPECT_EQ(KeptDifferences(conn), "");
}

TEST_F(SchemaUpgrade, EndsWithTheSchemaOfAFreshDatabase) {
  MakeVersion1(file_);
  UpgradeSiteDatabase(file_);
  const std::string fresh = folder_.File("fresh.asp");
  CreateSiteDatabase(fresh, "fresh-one");
  EXPECT_EQ(SchemaOf(file_), SchemaOf(fresh));
}

TEST_F(SchemaUpgrade, LeavesOtherVersionsAsTheyAre) {
  CreateSiteDatabase(file_, "current");
  const auto before = SchemaOf(file_);
  EXPECT_EQ(UpgradeSiteDatabase(file_), 2);
  EXPECT_EQ(SchemaOf(file_), before);

  const std::string other = folder_.File("other.asp");
  {
    Connection setup = OpenForSetup(other);
    setup.Execute("CREATE TABLE keep (a INTEGER)");
  }
  EXPECT_EQ(UpgradeSiteDatabase(other), 0);
  EXPECT_EQ(SchemaOf(other).size(), 1u);
}

TEST_F(SchemaUpgrade, AFailureLeavesVersion1AsItWas) {
  MakeVersion1(file_);
  {
    // A view named like one of the new tables makes the upgrade fail halfway.
    Connection setup = OpenForSetup(file_);
    setup.Execute("CREATE VIEW notice_title_grams AS SELECT 1");
  }
  const auto before = SchemaOf(file_);
  EXPECT_THROW(UpgradeSiteDatabase(file_), DatabaseError);
  EXPECT_EQ(SchemaOf(file_), before);
  Connection conn;
  conn.Open(file_);
  EXPECT_EQ(conn.Scalar("PRAGMA user_version").Integer(), 1);
}

TEST_F(SchemaUpgrade, HappensWhenTheSiteStarts) {
  InstallationSettings settings;
  settings.Set("root", (folder_.path() / "site").string());
  fs::create_directories(folder_.path() / "site" / "data");
  MakeVersion1(SiteDatabaseFile(settings.SiteRoot()).string());
  std::ostringstream out;
  PrepareSite(settings, out);

  Connection conn;
  conn.Open(SiteDatabaseFile(settings.SiteRoot()).string());
  EXPECT_EQ(conn.Scalar("PRAGMA user_version").Integer(), 2);
  EXPECT_EQ(KeptDifferences(conn), "");
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace tarvenix

// A database of an earlier version of the schema is brought to the current
// one at start, in one transaction: version 1 (no kept counts, no title
// index) gets both, filled from the notices it holds; version 2 (a title
// index without the notices' approval) gets its index made again; version
// 5 gets the wider list and count indexes. Each ends with the very schema a fresh
// database has.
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
#include "schema/site_shape.h"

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

// Version 2's title index, as that version made it.
constexpr const char* kVersion2TitleGrams = R"sql(
CREATE TABLE notice_title_positions (k INTEGER PRIMARY KEY) STRICT;
WITH RECURSIVE p(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM p WHERE k < 50)
INSERT INTO notice_title_positions (k) SELECT k FROM p;
CREATE TABLE notice_title_grams (
  gram TEXT    NOT NULL COLLATE NOCASE,
  id   INTEGER NOT NULL,
  PRIMARY KEY (gram, id)
) STRICT, WITHOUT ROWID;
CREATE TRIGGER xinxi_insert_title AFTER INSERT ON xinxi BEGIN
  INSERT INTO notice_title_grams (gram, id)
  SELECT DISTINCT substr(NEW.biaoti, k, 2) COLLATE NOCASE, NEW.id
  FROM notice_title_positions WHERE k <= length(NEW.biaoti);
END;
CREATE TRIGGER xinxi_delete_title AFTER DELETE ON xinxi BEGIN
  DELETE FROM notice_title_grams WHERE id = OLD.id AND gram IN
    (SELECT substr(OLD.biaoti, k, 2) FROM notice_title_positions WHERE k <= length(OLD.biaoti));
END;
CREATE TRIGGER xinxi_update_title AFTER UPDATE OF biaoti, id ON xinxi
WHEN OLD.biaoti IS NOT NEW.biaoti OR OLD.id IS NOT NEW.id
BEGIN
  DELETE FROM notice_title_grams WHERE id = OLD.id AND gram IN
    (SELECT substr(OLD.biaoti, k, 2) FROM notice_title_positions WHERE k <= length(OLD.biaoti));
  INSERT INTO notice_title_grams (gram, id)
  SELECT DISTINCT substr(NEW.biaoti, k, 2) COLLATE NOCASE, NEW.id
  FROM notice_title_positions WHERE k <= length(NEW.biaoti);
END;
INSERT INTO notice_title_grams (gram, id)
SELECT DISTINCT substr(biaoti, k, 2) COLLATE NOCASE, id FROM xinxi, notice_title_positions WHERE k <= length(biaoti);
)sql";

// Version 2's triggers that take a replaced notice out of the kept
// tables: they knew no counts of the title's pieces.
constexpr const char* kVersion2TakingOut = R"sql(
BEGIN
  DELETE FROM notice_counts WHERE n = 1 AND (yz, class1, class2, leixing, sheng, shi) IN
    (SELECT yz, class1, class2, leixing, sheng, shi FROM notice_replaced WHERE id = NEW.id);
  UPDATE notice_counts SET n = n - 1 WHERE (yz, class1, class2, leixing, sheng, shi) IN
    (SELECT yz, class1, class2, leixing, sheng, shi FROM notice_replaced WHERE id = NEW.id);
  DELETE FROM notice_title_grams WHERE id = NEW.id
    AND gram IN (SELECT substr(r.biaoti, k, 2) FROM notice_replaced r, notice_title_positions
                 WHERE r.id = NEW.id AND k <= length(r.biaoti))
    AND gram NOT IN (SELECT substr(NEW.biaoti, k, 2) FROM notice_title_positions WHERE k <= length(NEW.biaoti));
  DELETE FROM notice_replaced WHERE id = NEW.id;
END;
)sql";

std::string Version2ReplacedNoticeTriggers() {
  return std::string("DROP TRIGGER xinxi_insert_drops_replaced;\nDROP TRIGGER xinxi_update_drops_replaced;\n") +
         "CREATE TRIGGER xinxi_insert_drops_replaced AFTER INSERT ON xinxi\n"
         "WHEN EXISTS (SELECT 1 FROM notice_replaced WHERE id = NEW.id)" +
         kVersion2TakingOut +
         "CREATE TRIGGER xinxi_update_drops_replaced AFTER UPDATE OF id ON xinxi\n"
         "WHEN NEW.id IS NOT OLD.id AND EXISTS (SELECT 1 FROM notice_replaced WHERE id = NEW.id)" +
         kVersion2TakingOut;
}

// A database as version 2 made it, with the notices of MakeVersion1.
void MakeVersion2(const std::string& file) {
  MakeVersion1(file);
  Connection conn = OpenForSetup(file);
  Run(conn, schema::kCreateNoticeCounts);
  Run(conn, kVersion2TitleGrams);
  Run(conn, schema::kCreateReplacedNotices);
  Run(conn, Version2ReplacedNoticeTriggers().c_str());
  Run(conn, schema::kFillNoticeCounts);
  conn.Execute("PRAGMA user_version = 2");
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

// A database as version 5 made it: the list indexes without the fields
// their lists show, the region index of the counts without them.
void MakeVersion5(const std::string& file) {
  CreateSiteDatabase(file, "five");
  Connection conn = OpenForSetup(file);
  conn.Execute("DROP INDEX xinxi_class1");
  conn.Execute("CREATE INDEX xinxi_class1 ON xinxi (class1, id)");
  conn.Execute("DROP INDEX xinxi_tj");
  conn.Execute("CREATE INDEX xinxi_tj ON xinxi (tj, id)");
  conn.Execute("DROP INDEX notice_counts_region");
  conn.Execute("CREATE INDEX notice_counts_region ON notice_counts (yz, sheng, shi)");
  for (const char* trigger : {"xinxi_insert_list_changes", "xinxi_delete_list_changes", "xinxi_update_list_changes",
                              "xinxi_insert_replaces_list_row", "xinxi_update_replaces_list_row"})
    conn.Execute("DROP TRIGGER " + std::string(trigger));
  conn.Execute("DROP TABLE notice_list_changes");
  conn.Execute("DROP TABLE notice_list_moves");
  conn.Execute("DROP TABLE count_stores");
  conn.Execute("PRAGMA user_version = 5");
}

// A database as version 10 made it: no numbers of the stores of counts.
void MakeVersion10(const std::string& file) {
  CreateSiteDatabase(file, "ten");
  Connection conn = OpenForSetup(file);
  conn.Execute("DROP TABLE count_stores");
  conn.Execute("PRAGMA user_version = 10");
}

class SchemaUpgrade : public ::testing::Test {
 protected:
  testing::ScratchFolder folder_;
  std::string file_ = folder_.File("#data#.asp");
};

TEST_F(SchemaUpgrade, AddsAndFillsTheKeptTablesForTheNoticesPresent) {
  MakeVersion1(file_);
  EXPECT_EQ(UpgradeSiteDatabase(file_), 1);

  Connection conn;
  conn.Open(file_);
  EXPECT_EQ(conn.Scalar("PRAGMA user_version").Integer(), kSiteSchemaVersion);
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

TEST_F(SchemaUpgrade, RemakesVersion2sTitleIndexWithTheApproval) {
  MakeVersion2(file_);
  EXPECT_EQ(UpgradeSiteDatabase(file_), 2);

  Connection conn;
  conn.Open(file_);
  EXPECT_EQ(conn.Scalar("PRAGMA user_version").Integer(), kSiteSchemaVersion);
  EXPECT_EQ(conn.Scalar("SELECT count(*) FROM notice_title_positions").Integer(), 50);
  EXPECT_EQ(conn.Scalar("SELECT sum(n) FROM notice_counts").Integer(), 5);
  EXPECT_EQ(KeptDifferences(conn), "");
  conn.Execute("UPDATE xinxi SET yz = 1 - yz WHERE id % 2 = 0");
  conn.Execute("REPLACE INTO xinxi SELECT * FROM xinxi WHERE id = 3");
  EXPECT_EQ(KeptDifferences(conn), "");
  conn.Execute("UPDATE OR REPLACE xinxi SET id = 1 WHERE id = 4");
  EXPECT_EQ(KeptDifferences(conn), "");
  EXPECT_EQ(conn.Scalar("PRAGMA integrity_check").Text(), "ok");
}

TEST_F(SchemaUpgrade, EndsWithTheSchemaOfAFreshDatabase) {
  const std::string fresh = folder_.File("fresh.asp");
  CreateSiteDatabase(fresh, "fresh-one");
  for (const auto make : {MakeVersion1, MakeVersion2, MakeVersion5, MakeVersion10}) {
    std::filesystem::remove(file_);
    make(file_);
    UpgradeSiteDatabase(file_);
    EXPECT_EQ(SchemaOf(file_), SchemaOf(fresh));
    // As the restore page compares them: columns, keys and index parts too.
    Connection conn = OpenForSetup(file_);
    EXPECT_EQ(SchemaShape(conn.Handle()), SiteSchemaShape());
  }
}

TEST_F(SchemaUpgrade, LeavesOtherVersionsAsTheyAre) {
  CreateSiteDatabase(file_, "current");
  const auto before = SchemaOf(file_);
  EXPECT_EQ(UpgradeSiteDatabase(file_), kSiteSchemaVersion);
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
  EXPECT_EQ(conn.Scalar("PRAGMA user_version").Integer(), kSiteSchemaVersion);
  EXPECT_EQ(KeptDifferences(conn), "");
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace tarvenix

// The maintenance pages without an administrator login, the files they
// keep, and the two include pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "admin/maintenance/maintenance_frame.h"
#include "tests/admin/maintenance/maintenance_test.h"

namespace tarvenix::testing {
namespace {

// One request, as data: "POST" is sent as a post and other methods as a get, with `form` added
// field by field.
struct Visit {
  const char* name;
  const char* method;
  const char* path;
  KeyValues form;
  friend void PrintTo(const Visit& v, std::ostream* os) { *os << v.name; }
};

// Built on BrowseTest and not on MaintenanceTest, whose SetUp would log an administrator in.
class NoLogin : public BrowseTest, public ::testing::WithParamInterface<Visit> {};

TEST_P(NoLogin, GoesToTheLoginAndChangesNothing) {
  const Visit& v = GetParam();
  Db().Execute("INSERT INTO SqlIn (Sqlin_IP, SqlIn_Web, SqlIn_FS, SqlIn_CS, SqlIn_SJ) VALUES ('1.2.3.4', '/a', 'GET', 'k', 'v')");
  // With the folder gone, a backup that ran in spite of the missing login would show by bringing
  // it back.
  std::filesystem::remove_all(SiteRoot() / "DataBackup");
  // The string_view makes this compare characters; == on two char pointers would compare
  // addresses.
  PageCall call = std::string_view(v.method) == "POST" ? Post(v.path) : Get(v.path);
  for (const auto& [key, value] : v.form) call.Form(key, value);
  const PageResult r = call.Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_EQ(r.body, "");
  EXPECT_FALSE(std::filesystem::exists(SiteRoot() / "DataBackup"));
  // Covers two pages with one count: a console delete would remove the row and a lock would set
  // its Kill_ip, and either gives 0.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn WHERE Kill_ip = 0"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, NoLogin,
    ::testing::Values(
        Visit{"Backup", "POST", "/admin/admin_backupdata.asp",
              {{"DBpath", "../data/#data#.asp"}, {"bkfolder", "../DataBackup"}, {"bkDBname", "#databack#.asp"},
               {"action", "Backup"}}},
        Visit{"Restore", "POST", "/admin/admin_Redata.asp",
              {{"backpath", "../DataBackup/#databack#.asp"}, {"DBpath", "../data/#data#.asp"}, {"action", "Restore"}}},
        Visit{"Compaction", "POST", "/admin/admin_Compressdata.asp", {{"dbpath", "../data/#data#.asp"}}},
        Visit{"Console", "POST", "/admin/admin_sql.asp", {{"SQL_Statement", "DELETE FROM SqlIn"}, {"action", "save"}}},
        Visit{"GuardLog", "POST", "/admin/sqladmin.asp", {{"action", "lock"}, {"id", "1"}}},
        Visit{"Server", "GET", "/admin/admin_server.asp", {}}));

// %23 is the encoded "#", which would otherwise start a fragment and cut the path short. The
// backup is made and checked first, because a 404 for a file that does not exist would prove
// nothing. Even the administrator's browser gets 404, also with the folder in lower case.
TEST_F(MaintenanceTest, DatabaseAndBackupAreNeverServed) {
  ASSERT_EQ(PostBackup().status, 200);
  ASSERT_TRUE(std::filesystem::exists(Backup()));
  for (const char* path : {"/data/%23data%23.asp", "/DataBackup/%23databack%23.asp", "/databackup/%23databack%23.asp"})
    EXPECT_EQ(admin.Get(path).Send().status, 404) << path;
}

TEST_F(MaintenanceTest, IncludePagesAnswerTheBlankLineAndNothing) {
  EXPECT_EQ(admin.Get("/admin/config.asp").Send().body, " \r\n");
  EXPECT_EQ(admin.Get("/admin/error.asp").Send().body, "");
}

// Other tests build their expected boxes with this same function, so they would not notice a
// change in its layout; this one pins it.
TEST(MaintenanceBox, HoldsTheMessageInOneCellAndEndsWithoutHtmlTag) {
  const std::string box = MaintenanceBox("<li>x");
  EXPECT_NE(box.find("bgcolor=\"#DEDBEF\" height=\"100\"><li>x</td>"), std::string::npos);
  EXPECT_TRUE(box.starts_with("<HTML>"));
  EXPECT_TRUE(box.ends_with("</body>\r\n"));
  EXPECT_EQ(box.find("</html>"), std::string::npos);
}

}  // namespace
}  // namespace tarvenix::testing

// The backup page: a consistent copy through SQLite, taken only of the
// file it shows, into the one place it shows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <thread>
#include <vector>

#include "tests/admin/maintenance/maintenance_test.h"

namespace tarvenix::testing {
namespace {
namespace fsys = std::filesystem;

// Opens the copy on its own (not through the site's pooled handles).
std::string OnCopy(const fsys::path& file, const char* sql) {
  // Opened read-only, so looking at the copy cannot change it. A failed open, a bad statement or a
  // result without rows all end in an empty string, which matches none of the values the tests
  // expect.
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  // The text belongs to the statement, so it was copied into `out` first. The statement must go
  // before the handle, since sqlite3_close refuses to close while one is left.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return out;
}

class BackupPage : public MaintenanceTest {};

TEST_F(BackupPage, FirstBackupMakesTheFolderAndACopyOfEveryCommit) {
  fsys::remove_all(SiteRoot() / "DataBackup");
  const int64_t id = InsertNotice({{"biaoti", "备份前的信息"}});
  const PageResult r = PostBackup();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, " \r\n" + Box("<li>成功备份数据！") + "<br>\r\n\t  </td>\r\n    </tr>\r\n</table>\r\n</body></html>\r\n");
  EXPECT_EQ(OnCopy(Backup(), "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(OnCopy(Backup(), ("SELECT biaoti FROM xinxi WHERE id = " + std::to_string(id)).c_str()), "备份前的信息");
  EXPECT_FALSE(fsys::exists(SiteRoot() / "DataBackup" / "#databack#.tmp"));
  EXPECT_EQ(Mode(Backup()), 0600u);
}

TEST_F(BackupPage, ASecondBackupReplacesTheFirst) {
  ASSERT_EQ(PostBackup().status, 200);
  // Loosened on purpose: finding 0600 after the second run shows that the backup sets the mode
  // itself and does not take over that of the file it replaces.
  fsys::permissions(Backup(), fsys::perms(0644));
  InsertNotice({{"biaoti", "第二次"}});
  EXPECT_NE(PostBackup().body.find("<li>成功备份数据！"), std::string::npos);
  EXPECT_EQ(OnCopy(Backup(), "SELECT COUNT(*) FROM xinxi WHERE biaoti = '第二次'"), "1");
  EXPECT_EQ(Mode(Backup()), 0600u);
}

TEST_F(BackupPage, ShowsTheFormOtherwise) {
  // The lower-case action does not start a backup. The form comes back with `Backup` in its hidden
  // field, and no file is written.
  const PageResult r = admin.Get("/admin/admin_backupdata.asp").Query("action", "backup").Send();
  EXPECT_NE(r.body.find("name=bkDBname value=\"#databack#.asp\""), std::string::npos);
  EXPECT_NE(r.body.find("<input type=\"hidden\" name=\"action\" value=\"Backup\">"), std::string::npos);
  EXPECT_FALSE(fsys::exists(Backup()));
}

// A posting the page must turn down. A null `origin` sends no Origin header, and `box` defaults to
// the message for a database that does not exist, so a case names only what differs.
struct Refused {
  const char* name;
  KeyValues form;
  const char* origin = nullptr;
  const char* box = "备份数据库失败，您要备份的数据库不存在";
  friend void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }
};

class RefusedBackup : public MaintenanceTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedBackup, AnswersTheFailureBoxAndWritesNoFile) {
  const Refused& c = GetParam();
  PageCall call = admin.Post("/admin/admin_backupdata.asp").Query("action", "Backup");
  for (const auto& [key, value] : c.form) call.Form(key, value);
  if (c.origin != nullptr) call.Header("Origin", c.origin);
  const PageResult r = call.Send();
  EXPECT_NE(r.body.find(Box(c.box)), std::string::npos) << r.body;
  EXPECT_EQ(r.body.find("成功"), std::string::npos);
  // The whole site folder is searched, not just DataBackup, because some cases ask for another
  // folder and a work file could have been left there.
  for (const auto& entry : fsys::recursive_directory_iterator(SiteRoot()))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  EXPECT_FALSE(fsys::exists(Backup()));
  // x.asp is the name the OtherName case asks for.
  EXPECT_FALSE(fsys::exists(SiteRoot() / "DataBackup" / "x.asp"));
}

const KeyValues kShown = {{"DBpath", "../data/#data#.asp"}, {"bkfolder", "../DataBackup"}, {"bkDBname", "#databack#.asp"}};

// Gives the form as shown with one field replaced: With("bkDBname", "x.asp") keeps the shown
// DBpath and bkfolder. A key that is not in the form changes nothing.
KeyValues With(const char* key, const char* value) {
  KeyValues form = kShown;
  for (auto& [k, v] : form)
    if (k == key) v = value;
  return form;
}

// The cases built by With differ from an accepted form in one field, so each refusal can be traced
// to that field. FromAnotherSite posts the accepted form unchanged, and only its Origin header is
// wrong.
INSTANTIATE_TEST_SUITE_P(
    Postings, RefusedBackup,
    ::testing::Values(Refused{"NoFields", {}}, Refused{"OtherName", With("bkDBname", "x.asp")},
                      Refused{"NameWithFolder", With("bkDBname", "../data/#databack#.asp")},
                      Refused{"OtherFolder", With("bkfolder", "../uptupian")},
                      Refused{"FolderOutside", With("bkfolder", "../../DataBackup")},
                      Refused{"SourceOutside", With("DBpath", "../../../etc/passwd")},
                      Refused{"SourceAbsolute", With("DBpath", "/etc/passwd")},
                      Refused{"SourceOtherFile", With("DBpath", "../style.css")},
                      Refused{"FromAnotherSite", kShown, "http://evil.example",
                              "<li>请求不是来自本站的管理页面，操作没有完成！"}));

TEST_F(BackupPage, AFailedRunKeepsTheOldBackup) {
  ASSERT_EQ(PostBackup().status, 200);
  // The notice added next would be part of a new copy. The size and the integrity check together
  // show that the old file was neither replaced nor cut short.
  const std::uintmax_t before = fsys::file_size(Backup());
  InsertNotice();
  // The work file's name is taken by a folder that cannot be removed.
  fsys::create_directories(SiteRoot() / "DataBackup" / "#databack#.tmp" / "x");
  const PageResult r = PostBackup();
  EXPECT_NE(r.body.find(Box("<li>备份数据库失败！")), std::string::npos);
  EXPECT_EQ(fsys::file_size(Backup()), before);
  EXPECT_EQ(OnCopy(Backup(), "PRAGMA integrity_check"), "ok");
  // A run that breaks off is logged, and exactly once.
  EXPECT_EQ(ErrorLogEntries().size(), 1u);
}

// Opening the notice adds views, so the six clients cause writes as well as reads while each copy
// is made.
TEST_F(BackupPage, CopyIsSoundWhileViewsAreCounted) {
  const int64_t id = InsertNotice();
  LiveServer server(host(), 8);
  std::atomic<bool> stop{false};
  std::atomic<int> failed{0};
  std::vector<std::thread> clients;
  for (int t = 0; t < 6; ++t)
    clients.emplace_back([&] {
      while (!stop)
        if (Get("/xinfo.asp").Query("dick", std::to_string(id)).SendOverHttp(server).status != 200) ++failed;
    });
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(PostBackup().body.find("<li>成功备份数据！"), std::string::npos);
    // Checked inside the loop, because the next run replaces the file and only the last copy would
    // be left to look at.
    EXPECT_EQ(OnCopy(Backup(), "PRAGMA integrity_check"), "ok");
  }
  stop = true;
  for (std::thread& c : clients) c.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix::testing

// The compaction page: a database of the site compacted on a copy beside
// it; the live database, paths out of the site and other files refused.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include "tests/admin/maintenance/maintenance_test.h"

namespace tarvenix::testing {
namespace {
namespace fsys = std::filesystem;

// Runs the compaction page on real SQLite files of the test site. The successful run makes a
// backup, frees space in it and expects a smaller file with the same rows. The refusals read a
// watched file before and after the request, so a right message is not enough if the bytes
// changed. After each of these runs the work file must be gone, since one left behind makes the
// next compaction fail.
constexpr std::string_view kBadPath = "<li>数据库名称或路径不正确. 请重试!";
constexpr std::string_view kFailed = "<li>压缩过程中出现错误，具体出错如下：<br>";

// A file that can't be opened reads as an empty string, so two reads of a missing file compare
// equal.
std::string Read(const fsys::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opens the file directly with SQLite, apart from the site's own connection. Returns -1 when it
// can't be read or has no such table, which keeps a failure distinct from an empty table's 0.
int64_t NoticesIn(const fsys::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  int64_t n = -1;
  if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM xinxi", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    n = sqlite3_column_int64(stmt, 0);
  // The statement goes before the connection, because sqlite3_close refuses to close while one is
  // open. Finalizing a null statement does nothing.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return n;
}

class CompactionPage : public MaintenanceTest {
 public:
  PageResult Compact(std::string_view dbpath) {
    return admin.Post("/admin/admin_Compressdata.asp").Form("dbpath", dbpath).Form("boolIs97", "True").Send();
  }
  // Where the page puts its copy while it works on the backup; the leftover test plants a file
  // here.
  fsys::path Work() const { return SiteRoot() / "DataBackup" / "temp.mdb"; }
};

TEST_F(CompactionPage, CompactsTheBackupAndKeepsItsRows) {
  // About 80,000 bytes of text, so that deleting every second row frees whole pages and not just
  // gaps inside one.
  for (int i = 0; i < 40; ++i) InsertNotice({{"memo", std::string(2000, 'x')}});
  ASSERT_NE(PostBackup().body.find("成功备份数据"), std::string::npos);
  {
    // Space freed in the copy, for the compaction to give back.
    sqlite3* db = nullptr;
    sqlite3_open_v2(Backup().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "DELETE FROM xinxi WHERE id % 2 = 0", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  // Measured after the deletion: SQLite normally keeps freed pages in the file, so the size falls
  // only when the file is rebuilt.
  const auto before = fsys::file_size(Backup());
  const int64_t rows = NoticesIn(Backup());
  // Loosened on purpose, so that the 0600 expected at the end must come from the compaction and
  // not from the backup before it.
  fsys::permissions(Backup(), fsys::perms(0644));

  const PageResult r = Compact("../DataBackup/#databack#.asp");
  EXPECT_EQ(r.body, " \r\n" + Box("<li>你的数据库已经压缩成功!<br>" + HtmlEncode(Backup().string())));
  EXPECT_LT(fsys::file_size(Backup()), before);
  EXPECT_EQ(NoticesIn(Backup()), rows);
  EXPECT_FALSE(fsys::exists(Work()));
  EXPECT_EQ(Mode(Backup()), 0600u);
}

TEST_F(CompactionPage, WithoutAPathShowsTheForm) {
  const PageResult r = admin.Get("/admin/admin_Compressdata.asp").Send();
  EXPECT_NE(r.body.find("value=\"../DataBackup/#databack#.asp\" readonly"), std::string::npos);
  EXPECT_NE(r.body.find("开始压缩"), std::string::npos);
}

TEST_F(CompactionPage, ALeftoverWorkFileFailsOnceAndGoes) {
  ASSERT_NE(PostBackup().body.find("成功备份数据"), std::string::npos);
  std::ofstream(Work()) << "left behind";
  const std::string backup = Read(Backup());
  // The file in the way makes this run fail, but the run also removes it, so the same request
  // succeeds the second time.
  EXPECT_NE(Compact("../DataBackup/#databack#.asp").body.find(kFailed), std::string::npos);
  EXPECT_EQ(Read(Backup()), backup);
  EXPECT_FALSE(fsys::exists(Work()));
  EXPECT_NE(Compact("../DataBackup/#databack#.asp").body.find("压缩成功"), std::string::npos);
}

struct Refused {
  const char* name;
  const char* dbpath;
  // A function and not a path, because the cases are built before a fixture exists and the site's
  // folders are known only then.
  std::function<fsys::path(CompactionPage&)> file;  // the file that must stay as it was
  std::string_view answer;
  friend void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }
};

class RefusedCompaction : public CompactionPage, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedCompaction, AnswersAFailureBoxAndTouchesNoFile) {
  const Refused& c = GetParam();
  InsertNotice();
  ASSERT_NE(PostBackup().body.find("成功备份数据"), std::string::npos);
  // Through this link "../outside/x.asp" looks like a path within the site but leads out of it. A
  // real database is made there, so the refusal can't be put down to a missing or unreadable file.
  fsys::create_symlink(TempFolder(), SiteRoot() / "outside");
  { Connection(OpenForSetup((TempFolder() / "x.asp").string())).Execute("CREATE TABLE t (a)"); }
  const fsys::path file = c.file(*this);
  const std::string before = Read(file);
  const int64_t notices = Count("SELECT COUNT(*) FROM xinxi");

  const PageResult r = Compact(c.dbpath);
  // Compares only the start of the body, since more may follow the box.
  EXPECT_EQ(r.body.rfind(" \r\n" + Box(std::string(c.answer)), 0), 0u) << r.body;
  EXPECT_EQ(r.body.find("成功"), std::string::npos);
  EXPECT_EQ(Read(file), before);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi"), notices);
  EXPECT_FALSE(fsys::exists(Work()));
  // The work file is made beside the database named, so for the live database it would appear in
  // data.
  EXPECT_FALSE(fsys::exists(SiteRoot() / "data" / "temp.mdb"));
}

// Also the watched file for cases whose path names nothing the test made, such as the drive
// letter.
fsys::path LiveFile(CompactionPage& t) { return t.DatabaseFile(); }
fsys::path Outside(CompactionPage& t) { return t.TempFolder() / "x.asp"; }

// Relative paths start from the admin folder: "../data" is the site's data folder, while
// "../../x.asp" climbs above the root. The live database must be recognised from the root and in
// other letter case too. The style sheet passes the path check and is refused with SQLite's own
// message.
INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedCompaction,
    ::testing::Values(
        Refused{"LiveDatabase", "../data/#data#.asp", LiveFile,
                "<li>压缩过程中出现错误，具体出错如下：<br>正在使用中数据库不能压缩，请选择备份数据库进行压缩操作"},
        Refused{"LiveFromTheRoot", "/data/#DATA#.asp", LiveFile,
                "<li>压缩过程中出现错误，具体出错如下：<br>正在使用中数据库不能压缩，请选择备份数据库进行压缩操作"},
        Refused{"EtcPasswd", "/etc/passwd", LiveFile, kBadPath},
        Refused{"Climbing", "../../x.asp", Outside, kBadPath},
        Refused{"DriveLetter", "C:\\x.asp", LiveFile, kBadPath},
        Refused{"LinkOut", "../outside/x.asp", Outside, kBadPath},
        Refused{"NotADatabase", "../style.css", [](CompactionPage& t) { return t.SiteRoot() / "style.css"; },
                "<li>压缩过程中出现错误，具体出错如下：<br>file is not a database"}));

TEST_F(CompactionPage, RefusesARequestFromAnotherSite) {
  ASSERT_NE(PostBackup().body.find("成功备份数据"), std::string::npos);
  const std::string before = Read(Backup());
  const PageResult r = admin.Post("/admin/admin_Compressdata.asp")
                           .Form("dbpath", "../DataBackup/#databack#.asp")
                           .Header("Origin", "http://evil.example")
                           .Send();
  EXPECT_NE(r.body.find(Box("<li>请求不是来自本站的管理页面，操作没有完成！")), std::string::npos) << r.body;
  EXPECT_EQ(Read(Backup()), before);
  // The refusal is an ordinary answer and must not be logged as an error.
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix::testing

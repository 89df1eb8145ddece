// A restore that the program's end cut short leaves its copy beside the live
// database (data/#data#.asp.restoring, as big as the database, with its
// log): the next start removes it, says so, keeps the live file and its
// log, and a restore then succeeds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../platform/host/host_test_support.h"
#include "../platform/host/raw_http_client.h"
#include "binary_requests.h"
#include "platform/db/connection.h"
#include "platform/text/gbk.h"
#include "running_binary.h"

namespace tarvenix {
namespace {

namespace fs = std::filesystem;
using testing_app::CookiesOf;
using testing_app::FreePort;
using testing_app::PostRequest;
using testing_app::RunningBinary;
using testing_host::RawConnection;
using testing_host::TempFolder;

constexpr const char* kPassword = "restore-leftover-1";
constexpr const char* kLeftSuffixes[] = {".restoring", ".restoring-journal", ".restoring-wal", ".restoring-shm"};

void Execute(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (message ? message : "");
  sqlite3_free(message);
}

std::string InsertNotice(sqlite3* db, const std::string& title) {
  Execute(db,
          "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
          "dianhua, yz, fbsj, dqsj) VALUES ('zhang', 1, 1, '" + title + "', 1, 10.0, '19', '245', 'memo', 'zhang', "
          "'z@example.com', '13812345678', 1, datetime('now', 'localtime'), datetime('now', '+30 days', 'localtime'))");
  return std::to_string(sqlite3_last_insert_rowid(db));
}

class Site {
 public:
  explicit Site(const TempFolder& folder)
      : root_(folder.path() / "site"), config_(folder.Write("tarvenix.ini", std::string("FirstAdminPassword = ") + kPassword + "\n")) {
    fs::create_directories(root_);
  }
  fs::path Live() const { return root_ / "data" / "#data#.asp"; }
  fs::path Left(const char* suffix) const { return Live().string() + suffix; }

  // Starts the binary; its lines up to the one saying it serves.
  std::vector<std::string> Start() {
    port_ = FreePort();
    binary_.emplace(std::vector<std::string>{"--root", root_.string(), "--listen", "127.0.0.1:" + std::to_string(port_),
                                             "--threads", "2", "--config", config_.string()});
    std::vector<std::string> lines;
    for (std::string line; !(line = binary_->ReadLine()).empty();) {
      if (line.find("serving") != std::string::npos) return lines;
      lines.push_back(line);
    }
    ADD_FAILURE() << "the binary ended before serving";
    return lines;
  }
  RunningBinary& Binary() { return *binary_; }

  testing_host::RawAnswer Post(std::string_view path, const std::string& body) {
    RawConnection connection(port_);
    connection.Send(PostRequest(port_, path, cookies_, body));
    return connection.Read();
  }
  void LogIn() {
    const testing_host::RawAnswer answer = Post("/admin/loginchk.asp", std::string("username=admin&password=") + kPassword);
    ASSERT_EQ(answer.status, 302) << answer.body;
    cookies_ = CookiesOf(answer);
  }
  void Backup() {
    const testing_host::RawAnswer answer =
        Post("/admin/admin_backupdata.asp",
             "DBpath=..%2Fdata%2F%23data%23.asp&bkfolder=..%2FDataBackup&bkDBname=%23databack%23.asp&action=Backup");
    ASSERT_NE(answer.body.find(Utf8ToGbk("成功备份数据")), std::string::npos) << answer.body;
  }
  std::string RestoreRequest() const {
    return PostRequest(port_, "/admin/admin_Redata.asp", cookies_,
                       "backpath=..%2FDataBackup%2F%23databack%23.asp&DBpath=..%2Fdata%2F%23data%23.asp&action=Restore");
  }
  std::string Restore() {
    RawConnection connection(port_);
    connection.Send(RestoreRequest());
    return connection.Read().body;
  }
  unsigned short Port() const { return port_; }

  // How many notices of that title the live file holds.
  int64_t Notices(const std::string& title) {
    Connection db;
    db.Open(Live().string());
    return db.Scalar("SELECT COUNT(*) FROM xinxi WHERE biaoti = ?", {title}).Integer();
  }

 private:
  fs::path root_;
  fs::path config_;
  unsigned short port_ = 0;
  std::optional<RunningBinary> binary_;
  std::string cookies_;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// Left by hand as a kill leaves them: the restore's copy with its log beside
// a live file whose last commit is in its own log only.
TEST(RestoreLeftover, TheNextStartRemovesTheCopyAndKeepsTheLiveFileAndItsLog) {
  TempFolder folder;
  Site site(folder);
  site.Start();
  ASSERT_EQ(site.Binary().Stop(SIGTERM), 0);

  // The files of a program killed while the notice was only in the log.
  const std::string live = site.Live().string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
  Execute(db, "PRAGMA wal_autocheckpoint=0");
  const std::string id = InsertNotice(db, "only in the log");
  fs::copy_file(live, live + ".killed");
  fs::copy_file(live + "-wal", live + ".killed-wal");
  sqlite3_close(db);
  fs::rename(live + ".killed", live);
  fs::rename(live + ".killed-wal", live + "-wal");
  // The restore's copy, as big as the database, and its logs.
  fs::copy_file(live, site.Left(".restoring"));
  fs::copy_file(live + "-wal", site.Left(".restoring-wal"));
  folder.Write(site.Left(".restoring-journal"), "journal of the copy");
  folder.Write(site.Left(".restoring-shm"), "index of the copy's log");

  const std::vector<std::string> lines = site.Start();
  for (const char* suffix : kLeftSuffixes) EXPECT_FALSE(fs::exists(site.Left(suffix))) << suffix;
  const std::string all = Joined(lines);
  EXPECT_NE(all.find("tarvenix: removed what a restore cut short left beside the database: " + live +
                     ".restoring, " + live + ".restoring-wal, " + live + ".restoring-shm, " + live +
                     ".restoring-journal\n"),
            std::string::npos)
      << all;

  // The notice that only the live file's own log held is there: the log
  // stayed for the start to take it in.
  RawConnection reader(site.Port());
  reader.Send("GET /xinfo.asp?dick=" + id + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_NE(reader.Read().body.find("only in the log"), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(site.LogIn());
  ASSERT_NO_FATAL_FAILURE(site.Backup());
  ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
  InsertNotice(db, "after the backup");
  sqlite3_close(db);
  EXPECT_NE(site.Restore().find(Utf8ToGbk("成功恢复数据")), std::string::npos);
  EXPECT_EQ(site.Notices("only in the log"), 1);
  EXPECT_EQ(site.Notices("after the backup"), 0);
  EXPECT_FALSE(fs::exists(site.Left(".restoring")));
  EXPECT_EQ(site.Binary().Stop(SIGTERM), 0);
}

// The restore is held before its swap (this test holds the live file's
// write lock, which the swap waits for) and the program killed there.
TEST(RestoreLeftover, ARestoreKilledBeforeItsSwapIsClearedAtTheNextStart) {
  TempFolder folder;
  Site site(folder);
  site.Start();
  ASSERT_NO_FATAL_FAILURE(site.LogIn());
  ASSERT_NO_FATAL_FAILURE(site.Backup());
  const std::string live = site.Live().string();
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(live.c_str(), &holder), SQLITE_OK);
  InsertNotice(holder, "after the backup");
  Execute(holder, "BEGIN IMMEDIATE");

  RawConnection restoring(site.Port());
  restoring.Send(site.RestoreRequest());
  // The copy is made while the lock is held; the swap then waits for it.
  for (int waited = 0; !fs::exists(site.Left(".restoring")) && waited < 20000; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(site.Left(".restoring")));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  site.Binary().Stop(SIGKILL);
  Execute(holder, "ROLLBACK");
  sqlite3_close(holder);
  ASSERT_TRUE(fs::exists(site.Left(".restoring"))) << "what the kill left";

  const std::string all = Joined(site.Start());
  for (const char* suffix : kLeftSuffixes) EXPECT_FALSE(fs::exists(site.Left(suffix))) << suffix;
  EXPECT_NE(all.find("tarvenix: removed what a restore cut short left beside the database: " + live + ".restoring"),
            std::string::npos)
      << all;
  EXPECT_EQ(site.Notices("after the backup"), 1) << "the live file as it was";
  ASSERT_NO_FATAL_FAILURE(site.LogIn());
  EXPECT_NE(site.Restore().find(Utf8ToGbk("成功恢复数据")), std::string::npos);
  EXPECT_EQ(site.Notices("after the backup"), 0);
  EXPECT_FALSE(fs::exists(site.Left(".restoring")));
  EXPECT_EQ(site.Binary().Stop(SIGTERM), 0);
}

}  // namespace
}  // namespace tarvenix

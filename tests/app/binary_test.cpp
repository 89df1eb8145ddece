// The tarvenix binary itself, started on an empty folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>

#include "../platform/host/host_test_support.h"
#include "../platform/host/raw_http_client.h"
#include "binary_requests.h"
#include "running_binary.h"
#include "platform/db/connection.h"
#include "platform/text/gbk.h"

extern char** environ;

namespace tarvenix {
namespace {

namespace fs = std::filesystem;
using testing_app::CookiesOf;
using testing_app::FormEncoded;
using testing_app::FreePort;
using testing_app::PostRequest;
using testing_app::RunningBinary;
using testing_host::RawConnection;
using testing_host::TempFolder;

TEST(Binary, StartsOnAnEmptyFolderServesAndStopsCleanly) {
  TempFolder folder;
  fs::path root = folder.path() / "site";
  fs::create_directories(root);
  unsigned short port = FreePort();

  RunningBinary binary({"--root", root.string(), "--listen", "127.0.0.1:" + std::to_string(port), "--threads", "2"});
  ASSERT_TRUE(binary.Started());
  std::string line;
  std::string all;
  while ((line = binary.ReadLine()).find("serving") == std::string::npos && !line.empty()) all += line + "\n";
  ASSERT_NE(line.find("http://127.0.0.1:" + std::to_string(port) + "/"), std::string::npos) << all << line;

  EXPECT_TRUE(fs::is_regular_file(root / "data" / "#data#.asp"));
  for (const char* made : {"uptupian", "DataBackup", "ads/JS"}) EXPECT_TRUE(fs::is_directory(root / made)) << made;
  fs::path secrets = folder.path() / "tarvenix.secret";
  struct stat st {};
  ASSERT_EQ(::stat(secrets.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_NE(all.find("password"), std::string::npos);

  folder.Write("site/Hello.TXT", "hello from the site root");
  RawConnection connection(port);
  connection.Send(
      "GET /hello.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
      "GET /data/%23data%23.asp HTTP/1.1\r\nHost: a\r\n\r\n"
      "GET /no-such-page.asp HTTP/1.1\r\nHost: a\r\n\r\n");
  auto file = connection.Read();
  EXPECT_EQ(file.status, 200);
  EXPECT_EQ(file.body, "hello from the site root");
  EXPECT_EQ(file.headers["content-type"], "text/plain");
  EXPECT_EQ(connection.Read().status, 404);
  EXPECT_EQ(connection.Read().status, 404);

  EXPECT_EQ(binary.Stop(SIGTERM), 0);
}

// Views are kept in memory for the flush interval (an hour here): only the
// stop can have stored them.
TEST(Binary, StoppingStoresTheViewsCountedInMemory) {
  TempFolder folder;
  fs::path root = folder.path() / "site";
  fs::create_directories(root);
  const fs::path config = folder.Write("tarvenix.ini", "ViewFlushMilliseconds = 3600000\n");
  unsigned short port = FreePort();
  RunningBinary binary({"--root", root.string(), "--listen", "127.0.0.1:" + std::to_string(port), "--threads", "2",
                        "--config", config.string()});
  ASSERT_TRUE(binary.Started());
  ASSERT_TRUE(binary.Serving());

  Connection db;
  db.Open((root / "data" / "#data#.asp").string());
  db.Execute(
      "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, dianhua, "
      "yz, llcs, fbsj, dqsj) VALUES ('zhang', 1, 1, 'title', 1, 10.0, '19', '245', 'memo', 'zhang', 'z@example.com', "
      "'13812345678', 1, 40, datetime('now', 'localtime'), datetime('now', '+30 days', 'localtime'))");
  const std::string id = std::to_string(db.LastInsertId());
  RawConnection connection(port);
  for (int view = 41; view <= 43; ++view) {
    connection.Send("GET /xinfo.asp?dick=" + id + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const auto answer = connection.Read();
    ASSERT_EQ(answer.status, 200);
    EXPECT_NE(answer.body.find(Utf8ToGbk(">" + std::to_string(view) + "次浏览")), std::string::npos) << view;
  }
  EXPECT_EQ(db.Scalar("SELECT llcs FROM xinxi WHERE id = ?", {id}).Integer(), 40);
  db.Close();  // its read snapshot would not see what the other process stores

  EXPECT_EQ(binary.Stop(SIGTERM), 0);
  db.Open((root / "data" / "#data#.asp").string());
  EXPECT_EQ(db.Scalar("SELECT llcs FROM xinxi WHERE id = ?", {id}).Integer(), 43);
}

// A console statement that would run for the page's whole script time does
// not keep the server from stopping: the stop interrupts it, its answer
// says so, and the server leaves within the time the stop allows.
TEST(Binary, StoppingInterruptsAStatementOfTheSqlConsole) {
  TempFolder folder;
  fs::path root = folder.path() / "site";
  fs::create_directories(root);
  const fs::path config = folder.Write("tarvenix.ini", "FirstAdminPassword = stop-the-console-1\n");
  unsigned short port = FreePort();
  RunningBinary binary({"--root", root.string(), "--listen", "127.0.0.1:" + std::to_string(port), "--threads", "2",
                        "--config", config.string()});
  ASSERT_TRUE(binary.Started());
  ASSERT_TRUE(binary.Serving());

  RawConnection login(port);
  login.Send(PostRequest(port, "/admin/loginchk.asp", "", "username=admin&password=stop-the-console-1"));
  const auto logged_in = login.Read();
  ASSERT_EQ(logged_in.status, 302) << logged_in.body;
  RawConnection console(port);
  console.Send(PostRequest(
      port, "/admin/admin_sql.asp", CookiesOf(logged_in),
      "action=save&SQL_Statement=" +
          FormEncoded("SELECT (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c)")));
  // Long enough for the statement to have begun; it runs for 90 seconds.
  ::usleep(300 * 1000);

  const auto stopping = std::chrono::steady_clock::now();
  EXPECT_EQ(binary.Stop(SIGTERM), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(10));
  const auto answer = console.Read();
  EXPECT_EQ(answer.status, 200);
  EXPECT_NE(answer.body.find(Utf8ToGbk("服务器正在停止")), std::string::npos) << answer.body;
}

TEST(Binary, HelpAndBadOptions) {
  {
    RunningBinary help({"--help"});
    std::string first = help.ReadLine();
    EXPECT_NE(first.find("Usage: tarvenix"), std::string::npos);
    EXPECT_EQ(help.Wait(), 0);
  }
  {
    RunningBinary wrong({"--no-such-option"});
    EXPECT_EQ(wrong.Wait(), 2);
  }
  {
    TempFolder folder;
    const fs::path config = folder.Write("tarvenix.ini", "ViewFlushMilliseconds = 0\n");
    RunningBinary never_stored({"--root", (folder.path() / "site").string(), "--config", config.string(),
                                "--listen", "127.0.0.1:" + std::to_string(FreePort())});
    EXPECT_EQ(never_stored.Wait(), 1);
  }
}

}  // namespace
}  // namespace tarvenix

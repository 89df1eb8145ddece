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
#include "platform/db/connection.h"
#include "platform/text/gbk.h"

extern char** environ;

namespace tarvenix {
namespace {

namespace fs = std::filesystem;
using testing_host::RawConnection;
using testing_host::TempFolder;

unsigned short FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// The binary as a child process with its standard output on a pipe.
class RunningBinary {
 public:
  explicit RunningBinary(std::vector<std::string> arguments) {
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    arguments.insert(arguments.begin(), TARVENIX_BINARY);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, TARVENIX_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    out_ = pipe_ends[0];
  }
  ~RunningBinary() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }

  // The next line of its output, "" at its end. The poll is a safety net
  // against a hanging test, not a measure of speed.
  std::string ReadLine() {
    for (;;) {
      auto end = buffer_.find('\n');
      if (end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      pollfd ready{out_, POLLIN, 0};
      if (::poll(&ready, 1, 30000) <= 0) return {};
      char chunk[4096];
      ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) return std::exchange(buffer_, {});
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // Signals it and returns its exit status (-1 when it did not exit).
  int Stop(int signal) {
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  bool Started() const { return pid_ > 0; }
  // Reads its output up to the line saying it serves; false when it ended first.
  bool Serving() {
    std::string line;
    while ((line = ReadLine()).find("serving") == std::string::npos && !line.empty()) {
    }
    return !line.empty();
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool reaped_ = false;
  std::string buffer_;
};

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

// Every cookie an answer sets, as a Cookie header sends them back.
std::string CookiesOf(const testing_host::RawAnswer& answer) {
  std::string cookies;
  const std::string mark = "\r\nSet-Cookie: ";
  for (std::size_t at = answer.head.find(mark); at != std::string::npos; at = answer.head.find(mark, at)) {
    at += mark.size();
    const std::size_t end = answer.head.find_first_of(";\r", at);
    cookies += (cookies.empty() ? "" : "; ") + answer.head.substr(at, end - at);
  }
  return cookies;
}

std::string FormEncoded(std::string_view text) {
  static const char* const hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text)
    if (std::isalnum(c))
      out += static_cast<char>(c);
    else
      out.append({'%', hex[c >> 4], hex[c & 15]});
  return out;
}

std::string PostRequest(unsigned short port, std::string_view path, const std::string& cookies, const std::string& body) {
  const std::string origin = "http://127.0.0.1:" + std::to_string(port);
  return "POST " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nOrigin: " + origin +
         "\r\nCookie: " + cookies + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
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
  EXPECT_NE(answer.body.find("the server is stopping"), std::string::npos) << answer.body;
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

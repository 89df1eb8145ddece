// The error log file: where it lives, what happens when it cannot be
// written, and appends from many threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include "platform/text/gbk.h"
#include "runtime/error_log.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

class FailsAfterWriting : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    Response.Write("answer");
    throw ScriptError("对象变量未设置");
  }
};
TARVENIX_PAGE("test_fails_after_writing", FailsAfterWriting);

using ErrorLogging = testing::SiteTest;

// Both files of the log, the older one first.
std::string BothLogFiles() {
  std::ifstream in(ErrorLogFile().string() + ".1", std::ios::binary);
  const std::string older((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ifstream current(ErrorLogFile(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(current)), std::istreambuf_iterator<char>());
  return GbkToUtf8(older) + GbkToUtf8(bytes);
}

int Occurrences(const std::string& text, std::string_view what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(ErrorLogging, DefaultFolderIsTheOneHoldingTheSiteRoot) {
  SetInstallation("LogFolder", "");
  EXPECT_EQ(tarvenix::ErrorLogFile(), SiteRoot().parent_path() / "AspToDllLog.Log");
}

TEST_F(ErrorLogging, MissingLogIsCreatedByTheFirstFailure) {
  ASSERT_FALSE(std::filesystem::exists(ErrorLogFile()));
  Get("/test_fails_after_writing.asp").Send();
  Get("/test_fails_after_writing.asp").Send();
  EXPECT_EQ(ErrorLogEntries().size(), 2u);
}

TEST_F(ErrorLogging, UnwritableLogSendsTheLineToStandardErrorAndThePageAnswersAsUsual) {
  // A file where the folder should be: the log cannot be opened, even by root.
  const auto blocked = TempFolder() / "not-a-folder";
  std::ofstream(blocked) << "x";
  SetInstallation("LogFolder", blocked.string());
  ::testing::internal::CaptureStderr();
  auto r = Get("/test_fails_after_writing.asp").Send();
  const std::string stderr_text = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "answer");
  EXPECT_FALSE(std::filesystem::exists(blocked / "AspToDllLog.Log"));
  EXPECT_NE(stderr_text.find("    \\test_fails_after_writing: AspClassInit   对象变量未设置\r\n"), std::string::npos)
      << stderr_text;
  EXPECT_EQ(stderr_text.find("AspClassInit", stderr_text.find("AspClassInit") + 1), std::string::npos) << "once";
}

TEST_F(ErrorLogging, ReachingTheBoundKeepsOneOlderFile) {
  SetInstallation("LogMaxBytes", "1000");
  const std::string filler(80, 'x');
  for (int i = 0; i < 100; ++i) WriteLog(filler + std::to_string(i));
  const auto older = TempFolder() / "AspToDllLog.Log.1";
  ASSERT_TRUE(std::filesystem::exists(older));
  EXPECT_LE(std::filesystem::file_size(ErrorLogFile()), 1000u);
  EXPECT_LE(std::filesystem::file_size(older), 1000u);
  int log_files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TempFolder())) {
    log_files += entry.path().filename().string().starts_with("AspToDllLog") ? 1 : 0;
  }
  EXPECT_EQ(log_files, 2);
  // The newest line is in the current file, whole.
  const auto entries = ErrorLogEntries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back(), filler + "99");
  EXPECT_EQ((std::filesystem::status(ErrorLogFile()).permissions() & std::filesystem::perms::others_read),
            std::filesystem::perms::none);
}

TEST_F(ErrorLogging, LinesFromManyThreadsNeverInterleave) {
  constexpr int kThreads = 8, kLines = 200;
  const std::string filler(300, 'x');
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kLines; ++i) WriteLog("\\t" + std::to_string(t) + ":line  " + filler + std::to_string(i));
    });
  }
  for (auto& thread : threads) thread.join();

  const auto entries = ErrorLogEntries();  // checks every line's form
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(kThreads * kLines));
  std::set<std::string> distinct(entries.begin(), entries.end());
  EXPECT_EQ(distinct.size(), entries.size());
  for (const auto& entry : entries) EXPECT_NE(entry.find(":line  " + filler), std::string::npos) << entry;
}

// A visitor whose every request makes a page fail: its lines are held to
// LogLinesPerAddressMinute, so the lines of others, earlier ones included,
// stay in the log. Behind a trusted proxy the visitor is the client it
// forwards for.
TEST_F(ErrorLogging, OneVisitorCannotFloodTheLogNorRotateEarlierLinesAway) {
  SetInstallation("TrustedProxies", "127.0.0.1");
  SetInstallation("LogMaxBytes", "4096");  // 1,000 lines would rotate it many times
  const std::filesystem::path older = ErrorLogFile().string() + ".1";
  const auto both_files = [&] {
    std::ifstream in(older, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return GbkToUtf8(bytes) + ErrorLog();
  };
  const auto count = [](const std::string& text, std::string_view what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  for (const bool via_proxy : {false, true}) {
    SCOPED_TRACE(via_proxy ? "behind a trusted proxy" : "direct");
    std::filesystem::remove(ErrorLogFile());
    std::filesystem::remove(older);
    ForgetLogLineCounts();
    WriteLog("a line before the flood");
    const auto request = [&](const char* client) {
      testing::PageCall call = Get("/xinfo.asp").RawQuery("dick=abc");
      if (via_proxy) {
        call.Header("X-Forwarded-For", client);
      } else {
        call.RemoteAddress(client);
      }
      EXPECT_EQ(call.Send().status, 200);
    };
    for (int i = 0; i < 1000; ++i) request("203.0.113.5");
    request("198.51.100.7");

    const std::string lines = both_files();
    EXPECT_EQ(count(lines, "\\xinfo"), 11) << lines;  // 10 of the flood, 1 of the other visitor
    EXPECT_EQ(count(lines, "a line before the flood"), 1);
  }
}

// A flood from many addresses, each within its own bound: the lines of all
// of them together are held to LogLinesPerMinute, so the line written
// before stays; once the minute is over one line tells how many were left
// out.
TEST_F(ErrorLogging, AFloodFromManyAddressesLeavesEarlierLinesAndIsToldInOneLine) {
  SetInstallation("TrustedProxies", "127.0.0.1");
  SetInstallation("LogMaxBytes", "4096");  // 600 lines would rotate it many times
  SetInstallation("LogLinesPerMinute", "5");
  const auto now = std::make_shared<std::atomic<std::chrono::steady_clock::time_point>>(
      std::chrono::steady_clock::now());
  ForgetLogLineCounts([now] { return now->load(); });
  WriteLog("a line before the flood");
  for (int i = 0; i < 600; ++i) {
    const std::string client = "10.7." + std::to_string(i / 200) + "." + std::to_string(i % 200);
    ASSERT_EQ(Get("/xinfo.asp").RawQuery("dick=abc").Header("X-Forwarded-For", client).Send().status, 200);
  }
  std::string lines = BothLogFiles();
  EXPECT_EQ(Occurrences(lines, "\\xinfo"), 5) << lines;
  EXPECT_EQ(Occurrences(lines, "a line before the flood"), 1);
  EXPECT_EQ(Occurrences(lines, "left out"), 0);

  now->store(now->load() + std::chrono::minutes(1));
  WriteLog("a line after the flood");
  lines = BothLogFiles();
  EXPECT_EQ(Occurrences(lines, "error log: 595 more lines for all addresses were left out (LogLinesPerMinute)"), 1)
      << lines;
  EXPECT_LT(lines.find("left out"), lines.find("a line after the flood"));
  ForgetLogLineCounts();
}

// Behind a trusted proxy each spelling of one address is that address, and
// values that name no address count together: neither escapes the bound.
TEST_F(ErrorLogging, SpellingsOfOneForwardedAddressShareItsBound) {
  SetInstallation("TrustedProxies", "127.0.0.1");
  const std::vector<std::vector<std::string>> clients = {
      {"203.0.113.5", "::ffff:203.0.113.5", "203.000.113.005", "[::ffff:203.0.113.5]:1234", "203.0.113.5:80"},
      {"2001:db8:5:5::1", "[2001:db8:5:5::2]", "2001:0db8:0005:0005::3", "[2001:DB8:5:5::4]:443"},
      {"unknown", "not-an-address-1", "not-an-address-2", "_hidden", "10.0.0.300"},
  };
  for (const auto& spellings : clients) {
    SCOPED_TRACE(spellings.front());
    std::filesystem::remove(ErrorLogFile());
    ForgetLogLineCounts();
    for (int i = 0; i < 50; ++i)
      ASSERT_EQ(Get("/xinfo.asp")
                    .RawQuery("dick=abc")
                    .Header("X-Forwarded-For", spellings[i % spellings.size()])
                    .Send()
                    .status,
                200);
    EXPECT_EQ(Occurrences(ErrorLog(), "\\xinfo"), 10) << ErrorLog();
  }
}

}  // namespace
}  // namespace tarvenix

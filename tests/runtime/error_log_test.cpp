// The error log file: where it lives, what happens when it cannot be
// written, and appends from many threads.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <thread>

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

}  // namespace
}  // namespace tarvenix

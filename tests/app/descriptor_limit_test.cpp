// The binary at the limit of its descriptors (RLIMIT_NOFILE lowered for the
// running child): it serves the connections it holds, logs the condition
// once rather than for every accept it tries, and takes the waiting
// connections as soon as descriptors are free again.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "../platform/host/host_test_support.h"
#include "../platform/host/raw_http_client.h"
#include "running_binary.h"

namespace tarvenix {
namespace {

namespace fs = std::filesystem;
using testing_app::FreePort;
using testing_app::RunningBinary;
using testing_host::RawConnection;
using testing_host::TempFolder;

// Answered without opening a file.
const std::string kRequest = "GET /no-such-page.asp HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

std::size_t OpenDescriptors(pid_t pid) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) ++count;
  return count;
}

TEST(DescriptorLimit, TheServerServesWhatItHoldsLogsOnceAndTakesNewConnectionsWhenItCan) {
  TempFolder folder;
  const fs::path root = folder.path() / "site";
  fs::create_directories(root);
  const fs::path config = folder.Write("tarvenix.ini", "ConnectionsPerAddress = 0\n");
  const unsigned short port = FreePort();
  RunningBinary binary({"--root", root.string(), "--listen", "127.0.0.1:" + std::to_string(port), "--threads", "2",
                        "--config", config.string()},
                       /*with_errors=*/true);
  ASSERT_TRUE(binary.Started());
  ASSERT_TRUE(binary.Serving());

  // Three connections served; then no descriptor more than it has open.
  // (Its I/O threads open some of theirs with their first connections.)
  constexpr int kHeld = 3;
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < kHeld; ++i) {
    held.push_back(std::make_unique<RawConnection>(port));
    held.back()->Send(kRequest);
    ASSERT_EQ(held.back()->Read().status, 404) << i;
  }
  rlimit limit{};
  ASSERT_EQ(::prlimit(binary.Pid(), RLIMIT_NOFILE, nullptr, &limit), 0);
  limit.rlim_cur = OpenDescriptors(binary.Pid());
  ASSERT_EQ(::prlimit(binary.Pid(), RLIMIT_NOFILE, &limit, nullptr), 0);

  // These wait in the listen queue: every accept fails meanwhile.
  std::vector<std::unique_ptr<RawConnection>> waiting;
  for (int i = 0; i < 4; ++i) {
    waiting.push_back(std::make_unique<RawConnection>(port));
    waiting.back()->Send(kRequest);
  }
  std::string line;
  while ((line = binary.ReadLine()).find("accept failed") == std::string::npos && !line.empty()) {
  }
  ASSERT_NE(line.find("Too many open files"), std::string::npos) << line;

  // Long enough for many accepts to be tried and fail.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  held[0]->Send(kRequest);
  EXPECT_EQ(held[0]->Read().status, 404);

  // Two connections end: two waiting ones are taken and answered.
  held.pop_back();
  held.pop_back();
  EXPECT_EQ(waiting[0]->Read().status, 404);
  EXPECT_EQ(waiting[1]->Read().status, 404);

  // One line for the whole spell, then one saying it accepts again.
  std::string logged;
  while ((line = binary.ReadLine()).find("accepting connections again") == std::string::npos && !line.empty())
    logged += line + "\n";
  EXPECT_NE(line.find("more failed accepts since the last line"), std::string::npos) << line;
  EXPECT_EQ(logged.find("accept failed"), std::string::npos) << logged;

  EXPECT_EQ(binary.Stop(SIGTERM), 0);
}

}  // namespace
}  // namespace tarvenix

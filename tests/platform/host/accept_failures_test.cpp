// What the server logs of failing accepts, on times the test gives.
#include "platform/host/accept_failures.h"

#include <gtest/gtest.h>

namespace tarvenix {
namespace {

using namespace std::chrono_literals;

TEST(AcceptFailures, AtTheDescriptorLimitOneLineAMinuteAndOneWhenAcceptingAgain) {
  AcceptFailures failures(1min);
  auto now = AcceptFailures::Clock::time_point() + 1h;
  EXPECT_EQ(failures.Succeeded(), "");

  const std::string first = failures.Failed("Too many open files", now);
  EXPECT_NE(first.find("accept failed: Too many open files"), std::string::npos) << first;
  // Tried again every moment: counted, not logged.
  for (int i = 0; i < 100; ++i) {
    now += 50ms;
    EXPECT_EQ(failures.Failed("Too many open files", now), "");
  }
  const std::string again = failures.Succeeded();
  EXPECT_NE(again.find("accepting connections again"), std::string::npos) << again;
  EXPECT_NE(again.find("100 more failed accepts"), std::string::npos) << again;
  EXPECT_EQ(failures.Succeeded(), "");

  // A limit reached again within the minute: counted; past it, told with
  // the count.
  now += 10s;
  EXPECT_EQ(failures.Failed("Too many open files", now), "");
  EXPECT_EQ(failures.Succeeded(), "") << "the failure was not told";
  now += 1min;
  const std::string later = failures.Failed("Too many open files", now);
  EXPECT_NE(later.find("(2 failed accepts since the last line)"), std::string::npos) << later;
}

}  // namespace
}  // namespace tarvenix

// The bound of error-log lines per client, on a clock the test moves.
#include "runtime/log_line_bounds.h"

#include <gtest/gtest.h>

namespace tarvenix {
namespace {

using namespace std::chrono_literals;
using Clock = LogLineBounds::Clock;

class LineBounds : public ::testing::Test {
 protected:
  LogLineBounds bounds_{3, 1min, [this] { return now_; }};
  Clock::time_point now_ = Clock::time_point() + 1h;

  // How many of `count` lines of `client` are written now.
  int Written(std::string_view client, int count, std::size_t limit = 10) {
    int written = 0;
    for (int i = 0; i < count; ++i) written += bounds_.Admit(client, limit).write ? 1 : 0;
    return written;
  }
};

TEST_F(LineBounds, AClientsLinesPastTheLimitAreCountedAndToldOnceTheMinuteIsOver) {
  EXPECT_EQ(Written("10.0.0.1", 25), 10);
  EXPECT_EQ(Written("10.0.0.2", 4), 4) << "another client's lines go on";
  now_ += 59s;
  EXPECT_EQ(Written("10.0.0.1", 1), 0);
  EXPECT_TRUE(bounds_.Due().empty());

  // The first line after the window, of any client, tells the count once.
  now_ += 1s;
  const auto verdict = bounds_.Admit("10.0.0.2", 10);
  ASSERT_EQ(verdict.told.size(), 1u);
  EXPECT_EQ(verdict.told[0].client, "10.0.0.1");
  EXPECT_EQ(verdict.told[0].lines, 16u);
  EXPECT_TRUE(bounds_.Due().empty());
  // A new window for the client.
  EXPECT_EQ(Written("10.0.0.1", 12), 10);
  now_ += 1min;
  const auto due = bounds_.Due();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].lines, 2u);
}

TEST_F(LineBounds, ALimitOfZeroHoldsNothingBack) { EXPECT_EQ(Written("10.0.0.1", 50, 0), 50); }

TEST_F(LineBounds, ClientsBeyondTheTableShareOneWindow) {
  for (const char* client : {"10.0.0.1", "10.0.0.2", "10.0.0.3"}) EXPECT_EQ(Written(client, 1), 1);
  // The table (of 3) is full of open windows: new clients count together.
  EXPECT_EQ(Written("10.0.0.4", 6) + Written("10.0.0.5", 6), 10);
  now_ += 1min;
  const auto due = bounds_.Due();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].client, LogLineBounds::kOtherClients);
  EXPECT_EQ(due[0].lines, 2u);
  // Windows that are over make room again.
  EXPECT_EQ(Written("10.0.0.6", 12), 10);
}

}  // namespace
}  // namespace tarvenix

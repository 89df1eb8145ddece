// The bounds of error-log lines, per client and over all clients, on a
// clock the test moves.
#include "runtime/log_line_bounds.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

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
    for (int i = 0; i < count; ++i) written += bounds_.Admit(client, {limit, 0}).write ? 1 : 0;
    return written;
  }
};

TEST_F(LineBounds, AClientsLinesPastTheLimitAreCountedAndToldOnceTheMinuteIsOver) {
  EXPECT_EQ(Written("10.0.0.1", 25), 10);
  EXPECT_EQ(Written("10.0.0.2", 4), 4) << "another client's lines go on";
  now_ += 59s;
  EXPECT_EQ(Written("10.0.0.1", 1), 0);
  EXPECT_TRUE(bounds_.Due(0).empty());

  // The first line after the window, of any client, tells the count once.
  now_ += 1s;
  const auto verdict = bounds_.Admit("10.0.0.2", {10, 0});
  ASSERT_EQ(verdict.told.size(), 1u);
  EXPECT_EQ(verdict.told[0].client, "10.0.0.1");
  EXPECT_EQ(verdict.told[0].lines, 16u);
  EXPECT_TRUE(bounds_.Due(0).empty());
  // A new window for the client.
  EXPECT_EQ(Written("10.0.0.1", 12), 10);
  now_ += 1min;
  const auto due = bounds_.Due(0);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].lines, 2u);
}

TEST_F(LineBounds, ALimitOfZeroHoldsNothingBack) { EXPECT_EQ(Written("10.0.0.1", 50, 0), 50); }

TEST_F(LineBounds, ClientsBeyondTheTableShareOneWindow) {
  for (const char* client : {"10.0.0.1", "10.0.0.2", "10.0.0.3"}) EXPECT_EQ(Written(client, 1), 1);
  // The table (of 3) is full of open windows: new clients count together.
  EXPECT_EQ(Written("10.0.0.4", 6) + Written("10.0.0.5", 6), 10);
  now_ += 1min;
  const auto due = bounds_.Due(0);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].client, LogLineBounds::kOtherClients);
  EXPECT_EQ(due[0].lines, 2u);
  // Windows that are over make room again.
  EXPECT_EQ(Written("10.0.0.6", 12), 10);
}

// Many clients, each within its own limit: the limit over all of them
// holds, and what it left out is told in one line once its minute is over.
TEST(AllClientsLineBound, AFloodFromManyClientsIsHeldAndToldInOneLine) {
  Clock::time_point now = Clock::time_point() + 1h;
  LogLineBounds bounds(10000, 1min, [&] { return now; });
  const LogLineBounds::Limits limits{10, 5};
  int written = 0;
  for (int i = 0; i < 100; ++i) {
    const auto verdict = bounds.Admit("10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250), limits);
    EXPECT_TRUE(verdict.told.empty());
    written += verdict.write ? 1 : 0;
  }
  EXPECT_EQ(written, 5);
  now += 59s;
  EXPECT_TRUE(bounds.Due(5).empty());
  now += 1s;
  const auto told = bounds.Due(5);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].all_clients);
  EXPECT_EQ(told[0].lines, 95u);
  EXPECT_TRUE(bounds.Due(5).empty());
  // A new minute.
  EXPECT_TRUE(bounds.Admit("10.0.0.99", limits).write);
}

// A long flood of clients that each pass their own limit, on a clock that
// moves a second at a time: each line is written or counted in exactly one
// told line, and what is written (the told lines too) stays within the
// bound over all clients, its one line of left-out lines besides.
TEST(AllClientsLineBound, EveryLineOfALongFloodIsWrittenOrCountedOnceWithinTheBound) {
  Clock::time_point now = Clock::time_point() + 1h;
  LogLineBounds bounds(10000, 1min, [&] { return now; });
  const LogLineBounds::Limits limits{2, 20};
  std::mt19937 random(7);
  std::size_t lines = 0;
  std::size_t written = 0;
  std::size_t counted = 0;
  std::size_t told_lines = 0;
  const auto tell = [&](const std::vector<LogLineBounds::LeftOut>& told) {
    for (const auto& left_out : told) counted += left_out.lines;
    told_lines += told.size();
  };
  constexpr int kMinutes = 10;
  for (int second = 0; second < kMinutes * 60; ++second) {
    for (int i = 0; i < 40; ++i) {
      const auto verdict = bounds.Admit("10.1.0." + std::to_string(random() % 200), limits);
      ++lines;
      written += verdict.write ? 1 : 0;
      tell(verdict.told);
    }
    now += 1s;
  }
  now += 2min;
  tell(bounds.Due(limits.all_clients));
  now += 2min;
  tell(bounds.Due(limits.all_clients));
  EXPECT_EQ(written + counted, lines);
  // At most 20 lines a minute and one told line over all clients; the
  // minutes of all clients do not start on the clock's, hence one more.
  EXPECT_LE(written + told_lines, (kMinutes + 1 + 4) * (limits.all_clients + 1));
}

}  // namespace
}  // namespace tarvenix

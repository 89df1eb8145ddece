// The failed-login counter: per name and per address, a sliding window, a
// bounded number of keys.
#include "includes/login_attempts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace tarvenix {
namespace {

using namespace std::chrono_literals;

class LoginAttemptsTest : public ::testing::Test {
 protected:
  LoginAttempts::Clock::time_point now_{};
  LoginAttempts Make(std::size_t limit, std::size_t max_keys = 100) {
    return LoginAttempts(limit, 15min, max_keys, [this] { return now_; });
  }
};

TEST_F(LoginAttemptsTest, RefusesAtTheLimitByNameOrAddress) {
  LoginAttempts a = Make(3);
  for (int i = 0; i < 2; ++i) a.Failed("Admin", "10.0.0.1");
  EXPECT_FALSE(a.Refused("admin", "10.0.0.9"));
  a.Failed("ADMIN", "10.0.0.2");
  EXPECT_TRUE(a.Refused("admin", "10.0.0.9")) << "names ignore letter case";
  EXPECT_FALSE(a.Refused("other", "10.0.0.2"));
  a.Failed("x", "10.0.0.2");
  a.Failed("y", "10.0.0.2");
  EXPECT_TRUE(a.Refused("z", "10.0.0.2"));
  EXPECT_FALSE(a.Refused("", ""));
}

TEST_F(LoginAttemptsTest, TheWindowSlides) {
  LoginAttempts a = Make(2);
  a.Failed("admin", "");
  now_ += 10min;
  a.Failed("admin", "");
  EXPECT_TRUE(a.Refused("admin", ""));
  now_ += 5min;  // the first failure is 15 minutes old
  EXPECT_FALSE(a.Refused("admin", ""));
  a.Failed("admin", "");
  EXPECT_TRUE(a.Refused("admin", ""));
  now_ += 15min;
  EXPECT_FALSE(a.Refused("admin", ""));
}

TEST_F(LoginAttemptsTest, KeepsAtMostMaxKeysDroppingTheStalest) {
  LoginAttempts a = Make(1, 3);
  for (const char* name : {"a", "b", "c"}) {
    a.Failed(name, "");
    now_ += 1min;
  }
  a.Failed("d", "");  // "a" goes
  EXPECT_FALSE(a.Refused("a", ""));
  EXPECT_TRUE(a.Refused("b", ""));
  EXPECT_TRUE(a.Refused("d", ""));
  now_ += 20min;      // all expired: room without dropping a live key
  a.Failed("e", "");
  a.Failed("f", "");
  EXPECT_TRUE(a.Refused("e", ""));
  EXPECT_TRUE(a.Refused("f", ""));
}

}  // namespace
}  // namespace tarvenix

// The failed-login counter: per name and per address, a sliding window, a
// bounded number of keys; and the login forms' gate over it: per name and
// address, per address, per name at a higher count, the captcha.
#include "includes/login_attempts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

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

// Bounds small enough to reach: 3 a name from one address, 5 from one
// address, 8 a name from all; the captcha after 2 where asked.
LoginLimits SmallLimits(bool captcha) {
  LoginLimits limits;
  limits.per_name_and_address = 3;
  limits.per_address = 5;
  limits.per_name = 8;
  limits.captcha_after = captcha ? 2 : 0;
  limits.window = 15min;
  return limits;
}

struct GateCase {
  const char* name;
  bool captcha;
  // The failures, in this order: a name and an address each.
  std::vector<std::pair<std::string, std::string>> failures;
  const char* probe_name;
  const char* probe_address;
  LoginGate expected;
  friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<std::pair<std::string, std::string>> Repeat(int n, const std::string& name, const std::string& address,
                                                        bool vary_name = false, bool vary_address = false) {
  std::vector<std::pair<std::string, std::string>> out;
  for (int i = 0; i < n; ++i)
    out.emplace_back(vary_name ? name + std::to_string(i) : name,
                     vary_address ? address + std::to_string(i) : address);
  return out;
}

class FailedLoginGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(FailedLoginGate, SlowsTheGuesserNotTheOwner) {
  const GateCase& c = GetParam();
  FailedLogins logins(SmallLimits(c.captcha));
  for (const auto& [name, address] : c.failures) logins.Failed(name, address);
  EXPECT_EQ(logins.Gate(c.probe_name, c.probe_address), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedLoginGate,
    ::testing::Values(
        GateCase{"FloodFromOneAddressRefusesThatAddress", false, Repeat(3, "admin", "10.0.0.1"), "admin", "10.0.0.1",
                 LoginGate::kRefused},
        GateCase{"FloodFromOneAddressLeavesTheOwnersAddress", false, Repeat(3, "admin", "10.0.0.1"), "admin",
                 "10.0.0.2", LoginGate::kOpen},
        GateCase{"NamesAreCountedWithoutLetterCase", false, Repeat(3, "Admin", "10.0.0.1"), "aDMIN", "10.0.0.1",
                 LoginGate::kRefused},
        GateCase{"ManyNamesFromOneAddressRefuseThatAddress", false, Repeat(5, "n", "10.0.0.1", true), "other",
                 "10.0.0.1", LoginGate::kRefused},
        GateCase{"ManyNamesFromOneAddressLeaveThoseNamesElsewhere", false, Repeat(5, "n", "10.0.0.1", true), "n0",
                 "10.0.0.2", LoginGate::kOpen},
        GateCase{"OneNameFromManyAddressesBelowItsCount", false, Repeat(7, "admin", "10.1.0.", false, true), "admin",
                 "10.0.0.2", LoginGate::kOpen},
        GateCase{"OneNameFromManyAddressesAtItsCount", false, Repeat(8, "admin", "10.1.0.", false, true), "admin",
                 "10.0.0.2", LoginGate::kRefused},
        GateCase{"CaptchaAfterAFewFailuresForTheName", true, Repeat(2, "admin", "10.1.0.", false, true), "admin",
                 "10.0.0.2", LoginGate::kCaptcha},
        GateCase{"CaptchaNotBeforeThen", true, Repeat(1, "admin", "10.1.0.1"), "admin", "10.0.0.2",
                 LoginGate::kOpen},
        GateCase{"CaptchaOnlyForThatName", true, Repeat(2, "admin", "10.1.0.", false, true), "other", "10.0.0.2",
                 LoginGate::kOpen},
        GateCase{"RefusalBeforeCaptcha", true, Repeat(3, "admin", "10.0.0.1"), "admin", "10.0.0.1",
                 LoginGate::kRefused},
        GateCase{"NoCaptchaWhereNotAsked", false, Repeat(2, "admin", "10.1.0.", false, true), "admin", "10.0.0.2",
                 LoginGate::kOpen}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FailedLoginWindow, EveryCountSlidesWithTheWindow) {
  LoginAttempts::Clock::time_point now{};
  FailedLogins logins(SmallLimits(true), 100, [&] { return now; });
  for (int i = 0; i < 8; ++i) logins.Failed("admin", "10.0.0." + std::to_string(i % 2));
  EXPECT_EQ(logins.Gate("admin", "10.0.0.9"), LoginGate::kRefused);
  now += 15min;
  EXPECT_EQ(logins.Gate("admin", "10.0.0.0"), LoginGate::kOpen);
  logins.Failed("admin", "10.0.0.0");
  logins.Failed("admin", "10.0.0.0");
  EXPECT_EQ(logins.Gate("admin", "10.0.0.9"), LoginGate::kCaptcha);
  logins.Clear();
  EXPECT_EQ(logins.Gate("admin", "10.0.0.9"), LoginGate::kOpen);
}

}  // namespace
}  // namespace tarvenix

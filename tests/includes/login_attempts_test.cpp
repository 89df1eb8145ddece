// The login forms' gate over the failed logins: per name and address, per
// address, per name at a higher count, the captcha; the window sliding, the
// keys bounded.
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
                 LoginGate::kOpen},
        GateCase{"AnEmptyAddressIsNoAddress", false, Repeat(5, "n", "", true), "other", "", LoginGate::kOpen},
        GateCase{"AnEmptyNameIsNoName", false, Repeat(8, "", "10.1.0.", false, true), "", "10.0.0.2",
                 LoginGate::kOpen}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FailedLoginWindow, EveryCountSlidesWithTheWindow) {
  FailedLogins::Clock::time_point now{};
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

TEST(FailedLoginWindow, FailuresPastTheCaptchaKeepItAsked) {
  FailedLogins::Clock::time_point now{};
  FailedLogins logins(SmallLimits(true), 100, [&] { return now; });
  logins.Failed("admin", "10.0.0.1");
  now += 10min;
  logins.Failed("admin", "10.0.0.2");
  ASSERT_EQ(logins.Gate("admin", "10.0.0.3"), LoginGate::kCaptcha);
  now += 4min;
  logins.Failed("admin", "10.0.0.3");  // with the captcha, a wrong password
  now += 1min;                         // the first failure has left the window
  EXPECT_EQ(logins.Gate("admin", "10.0.0.4"), LoginGate::kCaptcha);
  now += 10min;
  EXPECT_EQ(logins.Gate("admin", "10.0.0.4"), LoginGate::kOpen);
}

// A known browser (a device cookie for the name) has a count of its own:
// a flood that refuses everyone else for the name leaves it open, and its
// own failures ask the captcha, then refuse, for it alone.
TEST(FailedLoginDevice, CountsApartFromEveryoneElse) {
  FailedLogins logins(SmallLimits(true));
  for (const auto& [name, address] : Repeat(8, "admin", "10.1.0.", false, true)) logins.Failed(name, address);
  ASSERT_EQ(logins.Gate("admin", "10.0.0.2"), LoginGate::kRefused);
  EXPECT_EQ(logins.Gate("admin", "10.1.0.1", "nonce-a"), LoginGate::kOpen);
  EXPECT_EQ(logins.Gate("ADMIN", "10.0.0.2", "nonce-a"), LoginGate::kOpen);

  for (int i = 0; i < 2; ++i) logins.Failed("admin", "10.0.0.2", "nonce-a");
  EXPECT_EQ(logins.Gate("admin", "10.0.0.2", "nonce-a"), LoginGate::kCaptcha);
  logins.Failed("admin", "10.0.0.2", "nonce-a");
  EXPECT_EQ(logins.Gate("admin", "10.0.0.2", "nonce-a"), LoginGate::kRefused);
  EXPECT_EQ(logins.Gate("admin", "10.0.0.2", "nonce-b"), LoginGate::kOpen) << "another known browser";
  EXPECT_EQ(logins.Gate("other", "10.0.0.2"), LoginGate::kOpen) << "the device's failures count nowhere else";
}

// A refusal names its bound and the minutes until the window lets the
// next attempt in, rounded up: each bound reached alone, the failures one
// minute apart, the probe 30 s after the last (windows of 15 minutes; the
// known browser's count at the per-name-and-address bound).
TEST(FailedLoginRefusal, NamesTheBoundAndWhenToTryAgain) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> failures;
    const char* device;  // of the failures and the probe
    LoginBound bound;
    int64_t minutes;
  };
  const Case cases[] = {
      {"name and address", Repeat(3, "admin", "10.0.0.1"), "", LoginBound::kNameAndAddress, 13},  // 12:30
      {"address", Repeat(5, "n", "10.0.0.1", true), "", LoginBound::kAddress, 11},                 // 10:30
      {"name", Repeat(8, "admin", "10.1.0.", false, true), "", LoginBound::kName, 8},              // 7:30
      {"browser", Repeat(3, "admin", "10.0.0.1"), "nonce-a", LoginBound::kDevice, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FailedLogins::Clock::time_point now{};
    FailedLogins logins(SmallLimits(false), 100, [&] { return now; });
    for (const auto& [name, address] : c.failures) {
      logins.Failed(name, address, c.device);
      now += 1min;
    }
    now += 30s - 1min;
    LoginRefusal refusal;
    ASSERT_EQ(logins.Gate(c.failures.front().first, "10.0.0.1", c.device, &refusal), LoginGate::kRefused);
    EXPECT_EQ(refusal.bound, c.bound);
    EXPECT_EQ(refusal.minutes, c.minutes);
  }
  // A wait of seconds is a minute; the bound that lets in last is named
  // when two refuse.
  FailedLogins::Clock::time_point now{};
  FailedLogins logins(SmallLimits(false), 100, [&] { return now; });
  for (int i = 0; i < 5; ++i) {
    logins.Failed(i < 2 ? "x" + std::to_string(i) : "admin", "10.0.0.1");
    now += 1min;
  }
  LoginRefusal refusal;
  ASSERT_EQ(logins.Gate("admin", "10.0.0.1", {}, &refusal), LoginGate::kRefused);
  EXPECT_EQ(refusal.bound, LoginBound::kNameAndAddress) << "its oldest counted failure is 2 minutes younger";
  EXPECT_EQ(refusal.minutes, 12);
  now = FailedLogins::Clock::time_point{} + 17min - 1s;
  ASSERT_EQ(logins.Gate("admin", "10.0.0.1", {}, &refusal), LoginGate::kRefused);
  EXPECT_EQ(refusal.minutes, 1);
}

// A setting of 0 refuses after the first failure; it never shuts the form
// to everyone.
TEST(FailedLoginBounds, ABoundOfZeroRefusesAfterOneFailure) {
  LoginLimits limits;
  limits.per_name_and_address = 0;
  limits.per_address = 0;
  limits.per_name = 0;
  FailedLogins logins(limits);
  EXPECT_EQ(logins.Gate("admin", "10.0.0.1"), LoginGate::kOpen);
  logins.Failed("admin", "10.0.0.1");
  EXPECT_EQ(logins.Gate("admin", "10.0.0.2"), LoginGate::kRefused);
  EXPECT_EQ(logins.Gate("other", "10.0.0.1"), LoginGate::kRefused);
  EXPECT_EQ(logins.Gate("other", "10.0.0.2"), LoginGate::kOpen);
}

// Each failure keeps a name, an address and their pair: a table of six keys
// holds two failures, and a third drops the stalest one's.
TEST(FailedLoginBounds, KeepsAtMostMaxKeysDroppingTheStalest) {
  FailedLogins::Clock::time_point now{};
  LoginLimits limits;
  limits.per_name_and_address = 1;
  limits.per_address = 1;
  limits.per_name = 1;
  FailedLogins logins(limits, 6, [&] { return now; });
  for (const char* name : {"a", "b", "c"}) {
    logins.Failed(name, std::string("10.0.0.") + name);
    now += 1min;
  }
  EXPECT_EQ(logins.Gate("a", "10.0.0.a"), LoginGate::kOpen);
  EXPECT_EQ(logins.Gate("b", "10.0.0.x"), LoginGate::kRefused);
  EXPECT_EQ(logins.Gate("x", "10.0.0.c"), LoginGate::kRefused);
}

}  // namespace
}  // namespace tarvenix

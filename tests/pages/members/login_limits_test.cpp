// Guessing passwords and recovery facts: the server counts failures per
// name and address, per address and per name (at a higher count), whatever
// the browser's cookie says; an unknown name costs a password check like a
// known one; a login that finds the password threads all taken is refused
// at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "includes/errdick.h"
#include "includes/member_login_attempts.h"
#include "includes/password_hash_pool.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::PageResult;

const std::string kWrong(ErrdickMessage(errdick_message::kNoSuchMemberOrWrongPassword));
constexpr std::string_view kRecoveryMiss = "你提交的信息不正确，无法找回密码！";
constexpr std::string_view kPasswordLabel = "您的密码：";

class LoginLimits : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    InsertMember("zhang", "secret1", {{"email", "z@example.com"}, {"idcard", "110101199001011234"}, {"name", "张三"}});
    InsertMember("li", "secret2");
  }
  PageResult Login(std::string_view name, std::string_view password, std::string_view address = "10.0.0.5") {
    // No cookie: dropping the browser's counter must not help.
    return Post("/loginchk.asp").Form("username", name).Form("password", password).RemoteAddress(address).Send();
  }
  PageResult Recover(std::string_view name, std::string_view idcard, std::string_view address = "10.0.0.5") {
    return Post("/getpwD2.asp").Form("username", name).Form("email", "z@example.com").Form("idcard", idcard)
        .Form("name", "张三").RemoteAddress(address).Send();
  }
};

struct LimitCase {
  const char* name;
  // The failed logins: `attempts` of them, each a wrong password for
  // `fail_name` (followed by the attempt's number when `many_names`), from
  // one address or each from its own.
  const char* fail_name;
  bool many_names;
  bool many_addresses;
  int attempts;
  // The right login afterwards, and the bound that refuses it ("": none).
  const char* login_address;
  const char* refused_by;
  friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

class LoginLimit : public LoginLimits, public ::testing::WithParamInterface<LimitCase> {};

// Small bounds, read from the settings: 3 failures of a name from one
// address, 5 from one address, 8 of a name from all.
TEST_P(LoginLimit, SlowsTheGuesserNotTheOwner) {
  const LimitCase& c = GetParam();
  SetInstallation("MemberLoginFailuresPerNameAndAddress", "3");
  SetInstallation("MemberLoginFailuresPerAddress", "5");
  SetInstallation("MemberLoginFailuresPerName", "8");
  for (int i = 0; i < c.attempts; ++i) {
    const std::string name = c.many_names ? c.fail_name + std::to_string(i) : c.fail_name;
    const std::string address = c.many_addresses ? "10.1.0." + std::to_string(i) : "10.0.0.5";
    const PageResult r = Login(name, "wrong", address);
    ASSERT_EQ(r.CookieKey("dick", "sig"), "") << i;
  }
  const PageResult r = Login("zhang", "secret1", c.login_address);
  if (*c.refused_by != '\0') {
    EXPECT_EQ(r.status, 200);
    EXPECT_NE(r.body.find(std::string(c.refused_by) + "，请15分钟后再试！"), std::string::npos) << r.body;
    EXPECT_EQ(r.CookieKey("dick", "errs"), "1");  // the page shows its count as before
    EXPECT_EQ(r.CookieKey("dick", "sig"), "");
    EXPECT_EQ(Count("SELECT dlcs FROM [user] WHERE username = 'zhang'"), 0);
  } else {
    EXPECT_EQ(r.status, 302);
    EXPECT_NE(r.CookieKey("dick", "sig"), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginLimit,
    ::testing::Values(
        // 30 tries, 3 counted: the rest are refused unchecked.
        LimitCase{"FloodFromOneAddressRefusesThatAddress", "zhang", false, false, 30, "10.0.0.5",
                  "这个用户名从这个地址登陆失败的次数太多"},
        LimitCase{"FloodFromOneAddressLeavesTheOwnersAddress", " ZHANG ", false, false, 30, "10.9.9.9", ""},
        LimitCase{"ManyNamesFromOneAddressRefuseThatAddress", "x", true, false, 5, "10.0.0.5",
                  "从这个地址登陆失败的次数太多"},
        LimitCase{"OtherNamesFromOneAddressLeaveOtherAddresses", "x", true, false, 5, "10.9.9.9", ""},
        LimitCase{"OneNameFromManyAddressesBelowItsCount", "Zhang", false, true, 7, "10.9.9.9", ""},
        LimitCase{"OneNameFromManyAddressesAtItsCount", "Zhang", false, true, 8, "10.9.9.9", "这个用户名登陆失败的次数太多"},
        LimitCase{"AnotherNameFromManyAddressesPasses", "nobody", false, true, 8, "10.9.9.9", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginLimits, NineFailuresLeaveTheRightPasswordWorking) {
  for (int i = 0; i < 9; ++i) Login("zhang", "wrong");
  EXPECT_EQ(Login("zhang", "secret1").status, 302);
}

TEST_F(LoginLimits, FullPasswordThreadsRefuseALoginAtOnce) {
  PasswordHashPool& pool = PasswordHashing();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::vector<std::thread> holders;
  const std::size_t capacity = 2 + 8;  // the default threads and queue
  for (std::size_t i = 0; i < capacity; ++i) holders.emplace_back([&] { pool.Run([&] { released.wait(); }); });
  while (pool.InFlight() < capacity) std::this_thread::yield();

  const PageResult r = Login("zhang", "secret1");
  release.set_value();
  for (auto& holder : holders) holder.join();

  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.body.find(kWrong), std::string::npos);
  EXPECT_EQ(r.CookieKey("dick", "sig"), "");
  EXPECT_EQ(Login("zhang", "secret1").status, 302);  // once free, the same login passes
}

TEST_F(LoginLimits, WrongRecoveriesFromOneAddressRefuseItButNotTheOwner) {
  for (int i = 0; i < 10; ++i) {
    ASSERT_NE(Recover("zhang", "11010119900101" + std::to_string(1000 + i), "10.1.0.1").body.find(kRecoveryMiss),
              std::string::npos);
  }
  const std::string stored = Scalar("SELECT password FROM [user] WHERE username = 'zhang'").Text();
  PageResult r = Recover("zhang", "110101199001011234", "10.1.0.1");
  EXPECT_NE(r.body.find("这个用户名从这个地址找回密码失败的次数太多，请15分钟后再试！"), std::string::npos);
  EXPECT_EQ(r.body.find(kPasswordLabel), std::string::npos);
  EXPECT_EQ(Scalar("SELECT password FROM [user] WHERE username = 'zhang'").Text(), stored);
  // Logins keep their own count.
  EXPECT_EQ(Login("zhang", "secret1", "10.1.0.1").status, 302);
  // The owner, from another address, recovers.
  r = Recover("zhang", "110101199001011234", "10.9.9.9");
  EXPECT_NE(r.body.find(kPasswordLabel), std::string::npos);
}

// An unknown name costs one password check, as a known one does: the pool
// runs one job for each (what the time of the answer follows).
TEST_F(LoginLimits, AnUnknownNameCostsOneCheckLikeAKnownOne) {
  PasswordHashPool& pool = PasswordHashing();
  struct Attempt {
    const char* page;
    const char* name;
  };
  for (const Attempt& a : {Attempt{"/loginchk.asp", "nobody"}, Attempt{"/loginchk.asp", "zhang"},
                           Attempt{"/admin/loginchk.asp", "nobody"}, Attempt{"/admin/loginchk.asp", "admin"}}) {
    SCOPED_TRACE(std::string(a.page) + " " + a.name);
    const std::size_t before = pool.Runs();
    const PageResult r = Post(a.page).Form("username", a.name).Form("password", "wrong").RemoteAddress("10.2.0.1").Send();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(pool.Runs() - before, 1u);
  }
}

TEST(PasswordHashPool, RunsTheWorkAndPassesItsFailureBack) {
  PasswordHashPool pool(1, 0);
  int value = 0;
  EXPECT_TRUE(pool.Run([&] { value = 7; }));
  EXPECT_EQ(value, 7);
  EXPECT_THROW(pool.Run([] { throw std::runtime_error("x"); }), std::runtime_error);
  EXPECT_EQ(pool.InFlight(), 0u);
}

TEST(PasswordHashPool, RefusesWorkBeyondItsThreadsAndQueue) {
  PasswordHashPool pool(1, 1);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::thread first([&] { pool.Run([&] { released.wait(); }); });
  std::thread second([&] { pool.Run([&] { released.wait(); }); });
  while (pool.InFlight() < 2) std::this_thread::yield();
  bool ran = false;
  EXPECT_FALSE(pool.Run([&] { ran = true; }));
  EXPECT_FALSE(ran);
  release.set_value();
  first.join();
  second.join();
  EXPECT_TRUE(pool.Run([&] { ran = true; }));
  EXPECT_TRUE(ran);
}

// New passwords take the threads and half the queue at most; checks take
// the rest, and a waiting check runs before every waiting new password.
TEST(PasswordHashPool, ChecksGoAheadOfNewPasswordsAndKeepTheirShare) {
  using Work = PasswordHashPool::Work;
  PasswordHashPool pool(1, 4);  // new passwords: 1 + 4 / 2 places
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::mutex order_mutex;
  std::vector<std::string> order;
  auto job = [&](std::string name) {
    return [&, name] {
      released.wait();
      std::lock_guard lock(order_mutex);
      order.push_back(name);
    };
  };
  std::vector<std::thread> callers;
  auto start = [&](std::string name, Work kind, std::size_t in_flight) {
    callers.emplace_back([&pool, work = job(name), kind] { EXPECT_TRUE(pool.Run(work, kind)); });
    while (pool.InFlight() < in_flight) std::this_thread::yield();
  };
  start("running", Work::kNewPassword, 1);
  start("new 1", Work::kNewPassword, 2);
  start("new 2", Work::kNewPassword, 3);
  // A refusal comes at once; a job taken would wait for the release.
  std::atomic<bool> ran = false;
  auto refused = [&](Work kind) {
    auto probe = std::async(std::launch::async, [&] { return pool.Run([&] { ran = true; }, kind); });
    const bool answered = probe.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!answered) callers.emplace_back([probe = std::move(probe)]() mutable { probe.get(); });
    return answered && !probe.get();
  };
  EXPECT_TRUE(refused(Work::kNewPassword));  // their share is taken
  start("check 1", Work::kCheck, 4);
  start("check 2", Work::kCheck, 5);
  EXPECT_TRUE(refused(Work::kCheck));  // the pool is full
  EXPECT_FALSE(ran);

  release.set_value();
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(order, (std::vector<std::string>{"running", "check 1", "check 2", "new 1", "new 2"}));
  EXPECT_EQ(pool.InFlight(), 0u);
}

}  // namespace
}  // namespace tarvenix

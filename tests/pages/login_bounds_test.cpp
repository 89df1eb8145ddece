// The bounds of the three forms that guess a secret (the administrators'
// login, the member login, the password recovery): a client is counted by
// its address key (an IPv6 client as its /64, the spellings of one IPv4
// address as one), and a refusal by a bound says which bound and when to
// try again, in the page's own frame, the same for a name with or without
// an account.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::PageResult;

// One form: a failure under the name number `i`, and the owner's right
// attempt, both from `address` (through the trusted proxy 10.0.0.100 when
// `forwarded`); `passed` tells the owner's answer from a refusal.
struct Form {
  const char* name;
  std::function<testing::PageCall(testing::SiteTest&, int i)> failure;
  std::function<testing::PageCall(testing::SiteTest&)> right;
  std::function<bool(const PageResult&)> passed;
};

testing::PageCall Recovery(testing::SiteTest& site, std::string_view name, std::string_view idcard) {
  return site.Post("/getpwD2.asp")
      .Form("username", name)
      .Form("email", "z@example.com")
      .Form("idcard", idcard)
      .Form("name", "张三");
}

const Form kForms[] = {
    {"admin_loginchk",
     [](testing::SiteTest& site, int i) {
       return site.Post("/admin/loginchk.asp").Form("username", "guess" + std::to_string(i)).Form("password", "x");
     },
     [](testing::SiteTest& site) {
       return site.Post("/admin/loginchk.asp").Form("username", "admin").Form("password", testing::kAdminPassword);
     },
     [](const PageResult& r) { return r.status == 302; }},
    {"loginchk",
     [](testing::SiteTest& site, int i) {
       return site.Post("/loginchk.asp").Form("username", "guess" + std::to_string(i)).Form("password", "x");
     },
     [](testing::SiteTest& site) { return site.Post("/loginchk.asp").Form("username", "zhang").Form("password", "secret1"); },
     [](const PageResult& r) { return r.status == 302; }},
    {"getpwD2",
     [](testing::SiteTest& site, int i) { return Recovery(site, "guess" + std::to_string(i), "110101199001011234"); },
     [](testing::SiteTest& site) { return Recovery(site, "zhang", "110101199001011234"); },
     [](const PageResult& r) { return r.body.find("您的密码：") != std::string::npos; }},
};

// Addresses of one client, the failures taking them in turn; the owner
// tries from the last.
struct OneClient {
  const char* name;
  bool forwarded;
  std::vector<std::string> addresses;
};

const OneClient kClients[] = {
    {"ipv6_slash_64", false,
     {"2001:db8:1:2::1", "2001:db8:1:2::a", "2001:db8:1:2:ffff::3", "2001:db8:1:2:1:2:3:4", "2001:db8:1:2::99"}},
    {"ipv4_spellings_forwarded", true,
     {"10.9.9.9", "010.009.009.009", "::ffff:10.9.9.9", "10.9.9.9:99", "[::ffff:10.9.9.9]:80"}},
};

struct BoundCase {
  const Form* form;
  const OneClient* client;
  friend void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.form->name << "/" << c.client->name; }
};

std::vector<BoundCase> AllCases() {
  std::vector<BoundCase> cases;
  for (const Form& form : kForms)
    for (const OneClient& client : kClients) cases.push_back({&form, &client});
  return cases;
}

class AddressKeyOfTheBounds : public testing::SiteTest, public ::testing::WithParamInterface<BoundCase> {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    InsertMember("zhang", "secret1", {{"email", "z@example.com"}, {"idcard", "110101199001011234"}, {"name", "张三"}});
    SetInstallation("AdminLoginFailuresPerAddress", "4");
    SetInstallation("MemberLoginFailuresPerAddress", "4");
    SetInstallation("TrustedProxies", "10.0.0.100");
  }
  testing::PageCall& From(testing::PageCall& call, const std::string& address) {
    if (GetParam().client->forwarded) return call.RemoteAddress("10.0.0.100").Header("X-Forwarded-For", address);
    return call.RemoteAddress(address);
  }
};

TEST_P(AddressKeyOfTheBounds, OneClientIsOneAddressHoweverItIsWritten) {
  const Form& form = *GetParam().form;
  const std::vector<std::string>& addresses = GetParam().client->addresses;
  // Below the bound the owner passes from that client; then four failures
  // under other names, each spelled anew, reach it.
  for (int i = 0; i < 4; ++i) {
    testing::PageCall failure = form.failure(*this, i);
    ASSERT_FALSE(form.passed(From(failure, addresses[i]).Send())) << i;
  }
  testing::PageCall right = form.right(*this);
  const PageResult r = From(right, addresses.back()).Send();
  EXPECT_FALSE(form.passed(r)) << r.body;
  // Another client is not held by it.
  testing::PageCall elsewhere = form.right(*this);
  EXPECT_TRUE(form.passed(From(elsewhere, GetParam().client->forwarded ? "10.9.9.10" : "2001:db8:1:3::1").Send()));
}

INSTANTIATE_TEST_SUITE_P(Forms, AddressKeyOfTheBounds, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return std::string(info.param.form->name) + "_" + info.param.client->name; });

// The owner's right secret refused by each bound: small bounds (2 for a
// name from an address or in a known browser, 3 from an address, 4 for a
// name) over a window of 7 minutes, reached just now.
struct Refusing {
  const char* name;
  // The account's name, its right and a wrong attempt from `browser`.
  const char* account;
  std::function<testing::PageCall(testing::Browser&, std::string_view name, bool right)> attempt;
  std::function<bool(const PageResult&)> passed;
  // The answer's words around the bound's reason.
  std::function<std::string(const std::string& reason)> answer;
};

testing::PageCall RecoveryBy(testing::Browser& b, std::string_view name, bool right) {
  return b.Post("/getpwD2.asp")
      .Form("username", name)
      .Form("email", "z@example.com")
      .Form("idcard", right ? "110101199001011234" : "110101199001019999")
      .Form("name", "张三");
}

const Refusing kRefusingForms[] = {
    {"admin_loginchk", "admin",
     [](testing::Browser& b, std::string_view name, bool right) {
       return b.Post("/admin/loginchk.asp").Form("username", name).Form("password", right ? testing::kAdminPassword : "x");
     },
     [](const PageResult& r) { return r.status == 302; },
     [](const std::string& reason) {
       return "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n <b>" + reason +
              "，请7分钟后<a href=login.asp><b><font color=#DB0000>重新登陆</font></b></a></b> ";
     }},
    {"loginchk", "zhang",
     [](testing::Browser& b, std::string_view name, bool right) {
       return b.Post("/loginchk.asp").Form("username", name).Form("password", right ? "secret1" : "x");
     },
     [](const PageResult& r) { return r.status == 302; },
     [](const std::string& reason) { return "<span class=\"STYLE1\">    <li>" + reason + "，请7分钟后再试！    </span>"; }},
    {"getpwD2", "zhang", RecoveryBy,
     [](const PageResult& r) { return r.body.find("您的密码：") != std::string::npos; },
     [](const std::string& reason) { return "·<font color=\"#db0000\">" + reason + "，请7分钟后再试！</font>"; }},
};

struct RefusalCase {
  const Refusing* form;
  const char* bound;
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.form->name << "/" << c.bound; }
};

std::vector<RefusalCase> AllRefusals() {
  std::vector<RefusalCase> cases;
  for (const Refusing& form : kRefusingForms)
    for (const char* bound : {"name_and_address", "address", "name", "browser", "unknown_name"})
      cases.push_back({&form, bound});
  return cases;
}

class RefusalByABound : public testing::SiteTest, public ::testing::WithParamInterface<RefusalCase> {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    InsertMember("zhang", "secret1", {{"email", "z@example.com"}, {"idcard", "110101199001011234"}, {"name", "张三"}});
    for (const char* form : {"Admin", "Member"}) {
      SetInstallation(std::string(form) + "LoginFailuresPerNameAndAddress", "2");
      SetInstallation(std::string(form) + "LoginFailuresPerAddress", "3");
      SetInstallation(std::string(form) + "LoginFailuresPerName", "4");
    }
    SetInstallation("AdminLoginCaptchaAfter", "10");
    SetInstallation("LoginFailureMinutes", "7");
  }
  PageResult Attempt(testing::Browser& b, std::string_view name, bool right, std::string_view address) {
    return GetParam().form->attempt(b, name, right).RemoteAddress(address).Send();
  }
  PageResult Fail(std::string_view name, std::string_view address) {
    testing::Browser b = NewBrowser();
    return Attempt(b, name, false, address);
  }
};

TEST_P(RefusalByABound, SaysWhichBoundAndWhenToTryAgain) {
  const Refusing& form = *GetParam().form;
  const std::string_view bound = GetParam().bound;
  const std::string attempts = std::string_view(form.name) == "getpwD2" ? "找回密码" : "登陆";
  std::string name = form.account;
  testing::Browser owner = NewBrowser();
  std::string reason;
  if (bound == "name_and_address" || bound == "unknown_name") {
    if (bound == "unknown_name") name = "nobody";
    for (int i = 0; i < 2; ++i) Fail(name, "10.0.0.5");
    reason = "这个用户名从这个地址" + attempts + "失败的次数太多";
  } else if (bound == "address") {
    for (int i = 0; i < 3; ++i) Fail("guess" + std::to_string(i), "10.0.0.5");
    reason = "从这个地址" + attempts + "失败的次数太多";
  } else if (bound == "name") {
    for (int i = 0; i < 4; ++i) Fail(name, "10.1.0." + std::to_string(i));
    reason = "这个用户名" + attempts + "失败的次数太多";
  } else {
    // The owner's browser logged in before, and failed twice itself.
    const bool admin = std::string_view(form.name) == "admin_loginchk";
    PageResult login = admin ? owner.Post("/admin/loginchk.asp").Form("username", "admin").Form("password", testing::kAdminPassword).RemoteAddress("10.0.0.9").Send()
                             : owner.Post("/loginchk.asp").Form("username", "zhang").Form("password", "secret1").RemoteAddress("10.0.0.9").Send();
    ASSERT_EQ(login.status, 302);
    for (int i = 0; i < 2; ++i) Attempt(owner, name, false, "10.0.0.9");
    reason = "这个用户名在本浏览器" + attempts + "失败的次数太多";
  }
  const PageResult r = Attempt(owner, name, true, "10.0.0.5");
  EXPECT_FALSE(form.passed(r));
  EXPECT_NE(r.body.find(form.answer(reason)), std::string::npos) << r.body;
  EXPECT_EQ(r.body.find("用户不存在或密码错误"), std::string::npos);
  EXPECT_EQ(r.body.find("身份确认失败"), std::string::npos);
  EXPECT_EQ(r.body.find("你提交的信息不正确"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Bounds, RefusalByABound, ::testing::ValuesIn(AllRefusals()),
                         [](const auto& info) { return std::string(info.param.form->name) + "_" + info.param.bound; });

}  // namespace
}  // namespace tarvenix

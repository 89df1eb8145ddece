// The per-address bounds of the three forms that guess a secret (the
// administrators' login, the member login, the password recovery) count a
// client by its address key: an IPv6 client as its /64, the spellings of
// one IPv4 address as one.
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

}  // namespace
}  // namespace tarvenix

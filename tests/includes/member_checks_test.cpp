// usercookies (the member check) and c (the referer check) in a page.
#include <gtest/gtest.h>

#include <ostream>

#include "includes/login_state.h"
#include "includes/member_checks.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Writes text on both sides of the check, so the body tells whether the page was stopped and
// whether the text written earlier was dropped.
class MemberPage : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    Response.Write("header written before the check");
    fragment::usercookies(*this);
    Response.Write("|member " + Request.Cookies("dick", "username"));
  }
};
TARVENIX_PAGE("test_member_page", MemberPage);

// Lets a request have the site write a login state for a name and id of its choice. The domain is
// the server name of that same request, which is what the member check later compares with.
class LoginWriter : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    WriteMemberLoginState(Response, {Request.QueryString("u"), Request.QueryString("id"),
                                     Request.ServerVariables("SERVER_NAME")});
  }
};
TARVENIX_PAGE("test_login_writer", LoginWriter);

struct MemberCase {
  const char* name;
  // Signing waits for the test body because the parameters are built before SetUp has inserted the
  // rows.
  testing::KeyValues keys;  // none: no cookie at all; a "sig" of "of:u,id,domain" is signed here
  const char* server_name;
  bool accepted;
  friend void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }
};

// The rows the signed states below name (the signature covers the row).
class WithMembers : public testing::SiteTest {
 protected:
  // The ids are fixed because the cases and cookies below name 7 and 12 literally.
  void SetUp() override {
    SiteTest::SetUp();
    Db().Execute("INSERT INTO [user] (id, username, password) VALUES (7, 'zhang', 'p1'), (12, '张三', 'p2')");
  }
};

class MemberCheck : public WithMembers, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(MemberCheck, RedirectsToLoginUnlessTheSignedStateBelongsToThisHost) {
  const MemberCase& c = GetParam();
  testing::KeyValues keys;
  for (auto [key, value] : c.keys) {
    if (key == "sig" && value.rfind("of:", 0) == 0) {
      // Splits at the first and the last comma. For "zhang,7,localhost" these are at 5 and 7,
      // giving "zhang", "7" and "localhost"; for "zhang,,localhost" they are at 5 and 6, and the
      // id comes out empty.
      auto rest = value.substr(3);
      auto c1 = rest.find(','), c2 = rest.rfind(',');
      value = SignMemberLoginState({rest.substr(0, c1), rest.substr(c1 + 1, c2 - c1 - 1), rest.substr(c2 + 1)});
    }
    keys.emplace_back(key, value);
  }
  auto call = Get("/test_member_page.asp").ServerName(c.server_name);
  // With no keys the cookie is left out altogether, which is not the same request as one with an
  // empty cookie.
  if (!keys.empty()) call.CookieKeys("dick", keys);
  auto r = call.Send();
  if (c.accepted) {
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "header written before the check|member zhang");
  } else {
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.location, "login.asp");
    // A redirect must also discard what the page wrote before the check; otherwise a refused
    // visitor would receive part of a member page.
    EXPECT_EQ(r.body.find("header written"), std::string::npos);
  }
  // A refusal is an ordinary outcome: malformed, empty or absent state must not leave an entry in
  // the error log.
  EXPECT_EQ(ErrorLog(), "");
}

// The two host cases send the very cookie that "valid" sends and change only the requested server
// name, so they show that the name must match exactly, letter case included. The two cases with an
// empty field are signed over that same empty value, so cookie and signature agree on the fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemberCheck,
    ::testing::Values(
        MemberCase{"valid",
                   {{"username", "zhang"}, {"id", "7"}, {"domain", "localhost"}, {"sig", "of:zhang,7,localhost"}},
                   "localhost", true},
        MemberCase{"no_cookie", {}, "localhost", false},
        MemberCase{"other_host_name",
                   {{"username", "zhang"}, {"id", "7"}, {"domain", "localhost"}, {"sig", "of:zhang,7,localhost"}},
                   "127.0.0.1", false},
        MemberCase{"host_name_in_other_case",
                   {{"username", "zhang"}, {"id", "7"}, {"domain", "localhost"}, {"sig", "of:zhang,7,localhost"}},
                   "LOCALHOST", false},
        MemberCase{"empty_id", {{"username", "zhang"}, {"id", ""}, {"domain", "localhost"}, {"sig", "of:zhang,,localhost"}},
                   "localhost", false},
        MemberCase{"empty_username", {{"username", ""}, {"id", "7"}, {"domain", "localhost"}, {"sig", "of:,7,localhost"}},
                   "localhost", false},
        MemberCase{"changed_username_old_signature",
                   {{"username", "zhang"}, {"id", "7"}, {"domain", "localhost"}, {"sig", "of:li,7,localhost"}},
                   "localhost", false},
        MemberCase{"missing_signature", {{"username", "zhang"}, {"id", "7"}, {"domain", "localhost"}}, "localhost",
                   false},
        MemberCase{"only_errs_after_a_failed_login", {{"errs", "1"}}, "localhost", false}),
    [](const auto& info) { return std::string(info.param.name); });

using MemberState = WithMembers;

// Joins both halves: the browser carries the cookie from the writing page to the checking page,
// with a Chinese name that must survive the trip unchanged.
TEST_F(MemberState, MemberStateWrittenByTheSiteIsAcceptedOnTheNextRequest) {
  testing::Browser browser = NewBrowser();
  auto written = browser.Get("/test_login_writer.asp").Query("u", "张三").Query("id", "12").Send();
  const testing::SetCookie* dick = written.Cookie("dick");
  ASSERT_NE(dick, nullptr);
  EXPECT_EQ(dick->Key("username"), "张三");
  EXPECT_EQ(dick->Key("domain"), "localhost");
  // Signing the same values here must give the cookie's signature, which holds only while row 12
  // keeps its password.
  EXPECT_EQ(dick->Key("sig"), SignMemberLoginState({"张三", "12", "localhost"}));

  EXPECT_EQ(browser.Get("/test_member_page.asp").Send().body, "header written before the check|member 张三");
  // A key written alone (as the guestbook does with reg1) replaces the state.
  browser.SetCookieKeys("dick", {{"reg1", "2024-01-01 10:00:00"}});
  EXPECT_EQ(browser.Get("/test_member_page.asp").Send().status, 302);
}

TEST_F(MemberState, UsercookiesAsAPageRedirectsAVisitorWithoutState) {
  auto r = Get("/usercookies.asp").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  // The login must name a row that exists, here zhang with id 7 from the fixture.
  EXPECT_EQ(Get("/usercookies.asp").MemberLogin("zhang", "7").Send().status, 200);
}

// ---- The referer check ----

struct RefererCase {
  const char* name;
  const char* referer;  // nullptr: none sent
  bool accepted;
  friend void PrintTo(const RefererCase& c, std::ostream* os) { *os << c.name; }
};

class RefererCheck : public testing::SiteTest, public ::testing::WithParamInterface<RefererCase> {};

// Seven characters is the length of the http scheme with its colon and slashes. What follows must
// begin with the server name, so a port after it does no harm. The https scheme is one character
// longer, which leaves a slash in front of the host and fails the comparison. Letter case counts.
TEST_P(RefererCheck, ComparesTheHostPartAfterTheFirstSevenCharacters) {
  const RefererCase& c = GetParam();
  auto call = Get("/c.asp");
  // Without this call the request has no referer at all, and that is refused like a foreign one.
  if (c.referer != nullptr) call.Referer(c.referer);
  auto r = call.Send();
  if (c.accepted) {
    EXPECT_EQ(r.body, "");
  } else {
    // Unlike the member check, a refusal here does not redirect: the page answers with a notice.
    EXPECT_EQ(r.body,
              "<br><br><center><table border=1 cellpadding=20 bordercolor=black bgcolor=#EEEEEE width=450>"
              "<tr><td style='font:9pt Verdana'>你提交的路径有误，禁止从站点外部提交数据请不要乱该参数！"
              "</td></tr></table></center>");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefererCheck,
                         ::testing::Values(RefererCase{"own_page", "http://localhost/addxinxi.asp?x=1", true},
                                           RefererCase{"own_host_with_port", "http://localhost:8080/", true},
                                           RefererCase{"none", nullptr, false},
                                           RefererCase{"https_on_own_host", "https://localhost/", false},
                                           RefererCase{"outside_site", "http://example.com/", false},
                                           RefererCase{"host_in_other_case", "http://LOCALHOST/", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvenix

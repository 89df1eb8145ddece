// Every login box takes a password as long as registration accepts: a
// member who chose the longest password registration allows can type it
// whole wherever the site offers a login.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "support/site_fixture.h"
#include "support/smtp_listener.h"

namespace tarvenix {
namespace {

using testing::PageResult;

// The maxlength of every <input> named password in `body`; "" for one
// without.
std::vector<std::string> PasswordLimits(const std::string& body) {
  std::vector<std::string> limits;
  // [^>]* keeps a match inside one tag, and the name may stand anywhere in it. Only double-quoted
  // attributes are recognised; a box written otherwise is left out and shows up as a wrong count.
  static const std::regex input(R"re(<input[^>]*name="password"[^>]*>)re", std::regex::icase);
  static const std::regex maxlength(R"re(maxlength="(\d+)")re", std::regex::icase);
  for (auto it = std::sregex_iterator(body.begin(), body.end(), input); it != std::sregex_iterator(); ++it) {
    // The tag needs a named copy, because the match results point into it and are read after the
    // search returns.
    const std::string tag = it->str();
    std::smatch m;
    // A box without a limit still adds an entry, so it is counted and then fails the comparison
    // with the registration limit.
    limits.push_back(std::regex_search(tag, m, maxlength) ? m[1].str() : "");
  }
  return limits;
}

class LoginBoxes : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    InsertMember("u1", "secret1");
    // Points the mail settings at this machine, so a page that sends mail does not reach an
    // outside server.
    Db().Execute("UPDATE mail SET mailsmtp = ?", {"127.0.0.1:" + std::to_string(testing::ClosedPort())});
  }
};

// Each request takes the fixture as an argument because the table is built before any test object
// exists. The number of boxes is stated so that a page that lost its box fails, rather than
// passing with nothing to compare.
struct BoxPage {
  const char* name;
  std::function<PageResult(LoginBoxes&)> request;
  std::size_t boxes;
  friend void PrintTo(const BoxPage& p, std::ostream* os) { *os << p.name; }
};

// The order matters: the last test picks the registration entry as kPages[4], so add new pages
// after it.
const BoxPage kPages[] = {
    {"login_page_and_header", [](LoginBoxes& s) { return s.Get("/login.asp").Send(); }, 2},
    {"home_header", [](LoginBoxes& s) { return s.Get("/index.asp").Send(); }, 1},
    {"side_column", [](LoginBoxes& s) { return s.Get("/gg.asp").Send(); }, 1},
    {"shop_frame", [](LoginBoxes& s) { return s.Get("/sdindex.asp").Query("username", "u1").Send(); }, 1},
    {"registration_done",
     [](LoginBoxes& s) {
       return s.Post("/regchk_2.asp").Form("username", "newman").Form("password", std::string(40, 'p'))
           .Form("name", "王小明").Form("idcard", "110101199001011234").Form("Sex", "0")
           .Form("dianhua", "0571-1234567").Form("youbian", "310000").Form("email", "newman@example.com")
           .Form("qq", "123456").Form("dizhi", "澄岭市人民路1号").Send();
     },
     1},
};

class LoginBox : public LoginBoxes, public ::testing::WithParamInterface<BoxPage> {};

TEST_P(LoginBox, TakesWhatRegistrationTakes) {
  const std::vector<std::string> registration = PasswordLimits(Get("/reg.asp").Send().body);
  ASSERT_FALSE(registration.empty());
  const std::string longest = registration.front();
  // The limit is read from the registration page but also pinned, since the 40-character passwords
  // in the table and in the last test are written out by hand. When registration changes its
  // limit, this line fails until they follow.
  ASSERT_EQ(longest, "40");

  const PageResult r = GetParam().request(*this);
  const std::vector<std::string> limits = PasswordLimits(r.body);
  // Checked before the loop, which would pass on an empty list.
  ASSERT_EQ(limits.size(), GetParam().boxes) << r.body;
  for (const std::string& limit : limits) EXPECT_EQ(limit, longest);
}

INSTANTIATE_TEST_SUITE_P(Pages, LoginBox, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

// The longest password registration takes logs in.
TEST_F(LoginBoxes, TheLongestRegisteredPasswordLogsIn) {
  const std::string password(40, 'p');
  ASSERT_EQ(kPages[4].request(*this).status, 200);
  // A status of 200 alone does not prove that the member was created, so the row is counted before
  // the login is tried.
  ASSERT_EQ(Count("SELECT COUNT(*) FROM [user] WHERE username = 'newman'"), 1);
  // The boxes above are judged by their HTML only; this sends all 40 characters to the server. The
  // password must equal the one the table entry registers.
  const PageResult r = Post("/loginchk.asp").Form("username", "newman").Form("password", password).Send();
  EXPECT_EQ(r.status, 302);
}

}  // namespace
}  // namespace tarvenix

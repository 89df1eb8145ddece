// The administration's changing links (delete, approve, lock) run only when
// the request names this site's own origin in Origin or Referer: another
// port or scheme is another origin, and a request naming none is refused
// too. The administrator's browser, clicking through the area, sends one.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::Browser;
using testing::PageCall;

class AdminChange : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    admin = std::make_unique<Browser>(NewBrowser());
    ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(*admin));
    // The ids are kept because the links have to name rows that exist; with an unknown id, a
    // refused request and one that ran would leave the same state.
    member = InsertMember("zhang", "secret1");
    Db().Execute(
        "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
        "dianhua, fbsj, dqsj, yz) VALUES ('zhang', 1, 1, '二手电脑', 1, 100, '19', '245', '九成新', '张三', "
        "'z@a.com', '138', '2024-03-05 09:07:02', '2024-04-04 09:07:02', 0)");
    // Has to be read before the next insert, which would replace the last id with that of the
    // guard row.
    notice = Db().LastInsertId();
    Db().Execute(
        "INSERT INTO SqlIn (Sqlin_IP, SqlIn_Web, SqlIn_FS, SqlIn_CS, SqlIn_SJ, Kill_ip) "
        "VALUES ('10.9.9.9', '/info.asp', 'GET', 'id', '1 and 1=1', 0)");
    guard_row = Db().LastInsertId();
    // No advertisement is inserted here: the link deletes the one with the lowest id already in
    // the table, so the site's starting data must hold at least one.
    ad = Scalar("SELECT MIN(id) FROM ad").Integer();
  }

 public:
  // Public for the lambdas in kLinks, which are not members of the class.
  std::unique_ptr<Browser> admin;
  int64_t member = 0, notice = 0, guard_row = 0, ad = 0;
};

struct ChangingLink {
  const char* name;
  std::function<PageCall(AdminChange&)> request;
  // A number that moves when the link takes effect: locking and approving raise it from 0 to 1,
  // deleting lowers it by one. The test compares it only for equality, so the direction does not
  // matter.
  std::function<int64_t(AdminChange&)> state;
};

// The cases keep pointers to these elements, which works because the array lives as long as the
// program.
const ChangingLink kLinks[] = {
    {"lock",
     [](AdminChange& s) {
       return s.admin->Get("/admin/sqladmin.asp").Query("action", "lock").Query("id", std::to_string(s.guard_row));
     },
     [](AdminChange& s) { return s.Count("SELECT COUNT(*) FROM SqlIn WHERE Kill_ip <> 0"); }},
    {"approve",
     [](AdminChange& s) { return s.admin->Get("/admin/xinxi_yz.asp").Query("selectedid", std::to_string(s.notice)); },
     [](AdminChange& s) { return s.Count("SELECT COUNT(*) FROM xinxi WHERE yz = 1"); }},
    {"delete_member",
     [](AdminChange& s) { return s.admin->Get("/admin/deluser.asp").Query("id", std::to_string(s.member)); },
     [](AdminChange& s) { return s.Count("SELECT COUNT(*) FROM [user]"); }},
    {"delete_ad", [](AdminChange& s) { return s.admin->Get("/ads/del.asp").Query("id", std::to_string(s.ad)); },
     [](AdminChange& s) { return s.Count("SELECT COUNT(*) FROM ad"); }},
};

struct Sender {
  const char* name;
  // Applied to a call that is already built. The browser supplies a Referer by itself, so a sender
  // that wants Origin judged alone, or no header at all, must take it away first.
  std::function<void(PageCall&)> headers;
  bool runs;
};

const Sender kSenders[] = {
    {"the_areas_own_page", [](PageCall&) {}, true},
    {"own_origin_alone", [](PageCall& c) { c.WithoutReferer().Header("Origin", "http://localhost"); }, true},
    {"own_origin_default_port", [](PageCall& c) { c.WithoutReferer().Header("Origin", "http://LOCALHOST:80"); }, true},
    {"neither_header", [](PageCall& c) { c.WithoutReferer(); }, false},
    {"another_port", [](PageCall& c) { c.WithoutReferer().Header("Origin", "http://localhost:8080"); }, false},
    {"another_scheme", [](PageCall& c) { c.Referer("https://localhost/admin/index.asp"); }, false},
    {"another_site", [](PageCall& c) { c.Referer("http://evil.example/"); }, false},
};

struct Case {
  const ChangingLink* link;
  const Sender* sender;
  // The slash is fine in a printed value but not in a test name, which is why the name generator
  // below joins the two parts with an underscore.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.link->name << "/" << c.sender->name; }
};

class AdminChangeOrigin : public AdminChange, public ::testing::WithParamInterface<Case> {};

TEST_P(AdminChangeOrigin, RunsOnlyFromTheSitesOwnOrigin) {
  const Case& c = GetParam();
  // Read anew for each case, since the number of advertisements depends on the starting data and
  // not on this fixture.
  const int64_t before = c.link->state(*this);
  PageCall call = c.link->request(*this);
  c.sender->headers(call);
  // The answer is not looked at; whether the link ran is judged by the database alone.
  call.Send();
  if (c.sender->runs) {
    EXPECT_NE(c.link->state(*this), before);
  } else {
    EXPECT_EQ(c.link->state(*this), before);
  }
}

// Pairs each of the 4 links with each of the 7 senders, 28 cases in all. Both loops must go by
// reference: with copies, the stored addresses would point at loop variables that are gone.
INSTANTIATE_TEST_SUITE_P(Links, AdminChangeOrigin, ::testing::ValuesIn([] {
                           std::vector<Case> cases;
                           for (const ChangingLink& link : kLinks)
                             for (const Sender& sender : kSenders) cases.push_back({&link, &sender});
                           return cases;
                         }()),
                         [](const auto& info) {
                           return std::string(info.param.link->name) + "_" + info.param.sender->name;
                         });

}  // namespace
}  // namespace tarvenix

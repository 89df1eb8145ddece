// Pages that write for a logged-in member refuse a request that another
// site's page made the member's browser send (its Origin, or failing that
// its Referer, names another origin: scheme, host or port), and change
// nothing; the same request
// from our own pages, or with neither header, does its work.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "pages/manage/manage_fixture.h"
#include "pages/member_writes.h"

namespace tarvenix {
namespace {

using testing::PageCall;
using testing::PageResult;

// Gives the member zhang full details and one notice, so that every page in the table has
// something it could change.
class CrossSite : public testing::ManageTest {
 protected:
  void SetUp() override {
    ManageTest::SetUp();
    // The name, email and idcard must equal those the getpwD2 request posts below. If they differ,
    // that page finds no matching member and its accepted cases fail.
    Db().Execute("UPDATE [user] SET name = '张三', email = 'z@a.com', idcard = '110101199001011234' WHERE id = ?",
                 {zhang_id});
    notice = std::to_string(InsertNotice("zhang"));
  }

 public:
  using ManageTest::zhang_id;
  std::string notice;
};

// A request that would change something, and a way to read that something. The test reads the
// state before and after, so the request must lead to a different text whenever it is accepted.
struct WritingPage {
  const char* name;
  std::function<PageCall(CrossSite&)> request;
  // What the page would change, read as text.
  std::function<std::string(CrossSite&)> state;
};

struct HeaderCase {
  const char* name;
  const char* origin;   // nullptr: not sent
  const char* referer;
  bool refused;
};

const HeaderCase kHeaderCases[] = {
    {"foreign_origin", "http://evil.example", nullptr, true},
    {"foreign_referer", nullptr, "http://evil.example/page.html", true},
    {"null_origin", "null", nullptr, true},
    {"foreign_origin_own_referer", "http://evil.example", "http://localhost/user.asp", true},
    {"other_port_origin", "http://localhost:8080", nullptr, true},
    {"other_scheme_referer", nullptr, "https://localhost/user.asp", true},
    {"own_origin_default_port", "http://localhost:80", nullptr, false},
    {"own_referer", nullptr, "http://LOCALHOST/user_xxgl.asp", false},
    {"neither_header", nullptr, nullptr, false},
};

// Logs the call in as zhang, with the id the fixture holds, so that a refusal cannot come from a
// missing login.
PageCall Member(PageCall call, CrossSite& site) { return std::move(call.MemberLogin("zhang", site.zhang_id)); }

// The state for deleting and for posting alike: an accepted delete lowers the number of zhang's
// notices and an accepted new one raises it, so both differ from before.
std::string NoticeRows(CrossSite& site) {
  return std::to_string(site.Count("SELECT COUNT(*) FROM xinxi WHERE username = 'zhang'"));
}

// Covers pages called by GET as well as by form, since a link on another site could trigger those
// too.
const WritingPage kWritingPages[] = {
    {"user_zlchk", [](CrossSite& s) { return Member(s.Get("/user_zlchk.asp").Query("selectedid", s.notice), s); },
     NoticeRows},
    {"xinxi_del", [](CrossSite& s) { return Member(s.Get("/xinxi_del.asp").Query("selectedid", s.notice), s); },
     NoticeRows},
    {"usereditzlchk",
     [](CrossSite& s) { return Member(testing::member_writes::EditDetails(s), s); },
     [](CrossSite& s) { return s.Scalar("SELECT email || idcard FROM [user] WHERE username = 'zhang'").Text(); }},
    {"user_passchk",
     [](CrossSite& s) { return Member(testing::member_writes::ChangePassword(s), s); },
     [](CrossSite& s) { return s.Scalar("SELECT password FROM [user] WHERE username = 'zhang'").Text(); }},
    {"edit_xinxichk",
     [](CrossSite& s) { return Member(testing::member_writes::EditNotice(s, s.notice), s); },
     [](CrossSite& s) { return s.Scalar("SELECT biaoti FROM xinxi WHERE id = ?", {s.notice}).Text(); }},
    {"addxinxichk",
     [](CrossSite& s) { return Member(testing::member_writes::PostNotice(s), s); },
     NoticeRows},
    {"getpwD2",
     [](CrossSite& s) {
       // The only request without a member login: the member is identified by the posted name,
       // email and card number, and the changed password shows that the page did its work.
       return s.Post("/getpwD2.asp").Form("username", "zhang").Form("email", "z@a.com")
           .Form("idcard", "110101199001011234").Form("name", "张三");
     },
     [](CrossSite& s) { return s.Scalar("SELECT password FROM [user] WHERE username = 'zhang'").Text(); }},
    {"userout", [](CrossSite& s) { return Member(s.Get("/userout.asp"), s); },
     [](CrossSite&) { return std::string(); }},
};

struct Case {
  const WritingPage* page;
  const HeaderCase* headers;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.page->name << "/" << c.headers->name; }
};

// Every page with every set of headers, 8 times 9 or 72 cases. The references keep the pointers
// aimed at the tables and not at loop copies.
std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const auto& page : kWritingPages)
    for (const auto& headers : kHeaderCases) cases.push_back({&page, &headers});
  return cases;
}

class CrossSiteWrite : public CrossSite, public ::testing::WithParamInterface<Case> {};

TEST_P(CrossSiteWrite, ForeignSenderChangesNothing) {
  const Case& c = GetParam();
  // Must be read before the request is sent, as it is the only record of the old state.
  const std::string before = c.page->state(*this);
  PageCall call = c.page->request(*this);
  if (c.headers->origin) call.Header("Origin", c.headers->origin);
  if (c.headers->referer) call.Referer(c.headers->referer);
  const PageResult r = call.Send();
  // Checked before the branches below, so it holds for refused and accepted requests and for the
  // logout as well.
  EXPECT_EQ(ErrorLog(), "");

  // Logging out changes no row, and its state callback returns the same text each time, so the
  // cookie is examined instead. The name is made a std::string because comparing two char pointers
  // would compare addresses.
  if (std::string(c.page->name) == "userout") {
    // Logging out empties the cookie; refused, the cookie is left alone.
    const bool emptied = r.Cookie("dick") != nullptr;
    EXPECT_EQ(emptied, !c.headers->refused);
    return;
  }
  if (c.headers->refused) {
    // The complete text must be as before, so a refused edit that changed only one of the joined
    // columns would be noticed too.
    EXPECT_EQ(c.page->state(*this), before);
  } else {
    // Without this half, a page that never did anything would pass all the refusals.
    EXPECT_NE(c.page->state(*this), before) << r.body;
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, CrossSiteWrite, ::testing::ValuesIn(AllCases()), [](const auto& info) {
  return std::string(info.param.page->name) + "_" + info.param.headers->name;
});

}  // namespace
}  // namespace tarvenix
